// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include <QTest>

using namespace kreslitko;

// Checks which session bus address is named from the clues in SessionBusClues: the environment,
// the runtime bus, the address published on the display and whether that bus is the user's own.
// The rows fix the order in which they count. An address in the environment needs no override, a
// runtime bus comes next and then a published one of the user's, and with none of these the result
// is an address where nothing listens.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void aRunningBusIsNamedAndNoneIsStarted_data() {
        QTest::addColumn<QByteArray>("environmentAddress");
        QTest::addColumn<QByteArray>("runtimeBusAddress");
        QTest::addColumn<QByteArray>("publishedAddress");
        QTest::addColumn<bool>("publishedBusIsUsersOwn");
        QTest::addColumn<std::optional<QByteArray>>("override");
        const QByteArray session = "unix:path=/tmp/dbus-session";
        const QByteArray runtime = "unix:path=/run/user/1000/bus";
        const QByteArray published = "unix:path=/tmp/dbus-published,guid=0123";
        const QByteArray none;
        // No value means that the environment stays as it is.
        const std::optional<QByteArray> keep;
        const std::optional<QByteArray> refuse = QByteArray("unix:path=/dev/null");
        QTest::newRow("address in the environment") << session << none << none << false << keep;
        QTest::newRow("environment before the runtime bus")
            << session << runtime << none << false << keep;
        QTest::newRow("environment before the display's")
            << session << none << published << true << keep;
        // Unlike an address already in the environment, a runtime bus is returned as the override,
        // so that it is named and not left to be found.
        QTest::newRow("runtime bus, named outright")
            << none << runtime << none << false << std::optional(runtime);
        QTest::newRow("runtime bus before the display's")
            << none << runtime << published << true << std::optional(runtime);
        QTest::newRow("published, of the user's, named outright")
            << none << none << published << true << std::optional(published);
        // An address that was published but not confirmed as the user's counts the same as none at
        // all.
        QTest::newRow("published, of another user or silent")
            << none << none << published << false << refuse;
        QTest::newRow("no bus anywhere") << none << none << none << false << refuse;
    }
    void aRunningBusIsNamedAndNoneIsStarted() {
        QFETCH(QByteArray, environmentAddress);
        QFETCH(QByteArray, runtimeBusAddress);
        QFETCH(QByteArray, publishedAddress);
        QFETCH(bool, publishedBusIsUsersOwn);
        QFETCH(std::optional<QByteArray>, override);
        // The clues are filled by position and three of them are byte arrays, so a swapped pair
        // would still compile and test the wrong case.
        const SessionBusClues clues{environmentAddress, runtimeBusAddress, publishedAddress,
                                    publishedBusIsUsersOwn};
        QCOMPARE(SessionBusAddressOverride(clues), override);
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "SessionBusTest.moc"
