// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include <QTest>

using namespace kreslitko;

// Lets the test table store this type in a column and QFETCH read it back.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void aRunningBusIsUsedAndNoneIsStarted_data() {
        QTest::addColumn<QByteArray>("environmentAddress");
        QTest::addColumn<bool>("userBusSocketExists");
        QTest::addColumn<QByteArray>("publishedAddress");
        QTest::addColumn<std::optional<QByteArray>>("override");
        const QByteArray session = "unix:path=/tmp/dbus-session";
        const QByteArray published = "unix:path=/tmp/dbus-published,guid=0123";
        // An empty optional means no override: the address is left to be found in the usual way.
        const std::optional<QByteArray> keep;
        // Not a socket, so a connection to it fails and no bus is reached.
        const std::optional<QByteArray> refuse = QByteArray("unix:path=/dev/null");
        QTest::newRow("address in the environment") << session << false << QByteArray() << keep;
        QTest::newRow("address and user bus") << session << true << QByteArray() << keep;
        QTest::newRow("user bus socket") << QByteArray() << true << QByteArray() << keep;
        // Order of preference: a bus in the environment or a user bus socket leaves the address
        // alone, even when the display publishes another.
        QTest::newRow("user bus before the display's") << QByteArray() << true << published << keep;
        QTest::newRow("environment before the display's") << session << false << published << keep;
        // The only case where the published address is used, and it must come back whole,
        // including the part after the comma.
        QTest::newRow("published on the display, named outright")
            << QByteArray() << false << published << std::optional<QByteArray>(published);
        // With no bus to be found, an override is still needed, so that none gets started.
        QTest::newRow("no bus anywhere") << QByteArray() << false << QByteArray() << refuse;
    }
    void aRunningBusIsUsedAndNoneIsStarted() {
        QFETCH(QByteArray, environmentAddress);
        QFETCH(bool, userBusSocketExists);
        QFETCH(QByteArray, publishedAddress);
        QFETCH(std::optional<QByteArray>, override);
        QCOMPARE(
            SessionBusAddressOverride({environmentAddress, userBusSocketExists, publishedAddress}),
            override);
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "SessionBusTest.moc"
