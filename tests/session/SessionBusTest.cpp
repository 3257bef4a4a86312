// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include <QTest>

using namespace kreslitko;

// Checks two decisions about the session bus: whether the bus address has to be overridden, and
// whether an address has the form that dbus-launch publishes. Both tests are tables of inputs with
// the expected result, and only return values are compared, so no application object is made. In
// the first table an optional without a value means no override, and one with a value holds the
// address to use instead. The declaration here lets that optional be a column of test data.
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
        const std::optional<QByteArray> keep;
        // Nothing listens at /dev/null, so a connection fails there, whereas libdbus left without
        // an address may try to launch a bus.
        const std::optional<QByteArray> refuse = QByteArray("unix:path=/dev/null");
        QTest::newRow("address in the environment") << session << false << QByteArray() << keep;
        QTest::newRow("address and user bus") << session << true << QByteArray() << keep;
        // No override is needed here, as libdbus looks for the user bus socket by itself before it
        // tries to launch one.
        QTest::newRow("user bus socket") << QByteArray() << true << QByteArray() << keep;
        QTest::newRow("user bus before the display's") << QByteArray() << true << published << keep;
        QTest::newRow("environment before the display's") << session << false << published << keep;
        // Only with neither an address in the environment nor a user bus does the published
        // address count, and it is then returned unchanged.
        QTest::newRow("published on the display, named outright")
            << QByteArray() << false << published << std::optional<QByteArray>(published);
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

    void onlyTheFormDbusLaunchPublishesIsTaken_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("taken");
        // The guid is 32 hex digits, here in both cases. The leading comma lets it be appended to
        // an address, and mid(1) drops the comma where the guid comes first.
        const QByteArray guid = ",guid=0123456789abcdef0123456789ABCDEF";
        QTest::newRow("path") << "unix:path=/tmp/dbus-AbC123" + guid << true;
        QTest::newRow("abstract") << "unix:abstract=/tmp/dbus-AbC123" + guid << true;
        QTest::newRow("no transport") << guid.mid(1) + ",path=/tmp/dbus-x" << false;
        // The order of the keys is free; what counts is one socket and a full guid.
        QTest::newRow("guid before socket") << "unix:" + guid.mid(1) + ",path=/tmp/dbus-x" << true;
        QTest::newRow("escaped") << "unix:path=/tmp/dbus%2dx" + guid << true;
        QTest::newRow("no guid") << QByteArray("unix:path=/tmp/dbus-x") << false;
        QTest::newRow("short guid") << QByteArray("unix:path=/tmp/dbus-x,guid=0123") << false;
        QTest::newRow("no socket") << "unix:" + guid.mid(1) << false;
        QTest::newRow("path and abstract") << "unix:path=/tmp/a,abstract=/tmp/b" + guid << false;
        QTest::newRow("two paths") << "unix:path=/tmp/a,path=/tmp/b" + guid << false;
        QTest::newRow("relative path") << "unix:path=dbus-x" + guid << false;
        QTest::newRow("tmpdir") << "unix:tmpdir=/tmp" + guid << false;
        QTest::newRow("runtime") << "unix:runtime=yes" + guid << false;
        // With this transport libdbus would run the named program instead of connecting to a
        // socket.
        QTest::newRow("unixexec") << "unixexec:path=/usr/bin/touch,argv0=touch,argv1=/tmp/x" + guid
                                  << false;
        QTest::newRow("autolaunch") << QByteArray("autolaunch:") << false;
        QTest::newRow("tcp") << "tcp:host=127.0.0.1,port=9" + guid << false;
        // A semicolon separates addresses that a client tries in turn, so a good first one must
        // not let the second through.
        QTest::newRow("second address") << "unix:path=/tmp/a" + guid + ";autolaunch:" << false;
        QTest::newRow("empty value") << "unix:path=" + guid << false;
        // An escape needs two hex digits, but after "%4" comes the comma of the guid.
        QTest::newRow("broken escape") << "unix:path=/tmp/a%4" + guid << false;
        // The length is given because the literal alone would end at its NUL: 16 bytes up to "a",
        // then the NUL and "b", make 18.
        QTest::newRow("NUL inside") << QByteArray("unix:path=/tmp/a\0b", 18) + guid << false;
        QTest::newRow("newline") << "unix:path=/tmp/a\n" + guid << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void onlyTheFormDbusLaunchPublishesIsTaken() {
        QFETCH(QByteArray, address);
        QFETCH(bool, taken);
        QCOMPARE(IsDbusLaunchAddress(address), taken);
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "SessionBusTest.moc"
