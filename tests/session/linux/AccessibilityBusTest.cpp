// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include <QTest>

using namespace kreslitko;

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class AccessibilityBusTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheUsersOwnBusReachesQt_data() {
        QTest::addColumn<FoundBus>("rootWindow");
        QTest::addColumn<FoundBus>("answer");
        QTest::addColumn<std::optional<QByteArray>>("override");
        const FoundBus none;
        const FoundBus rootOwn{FoundBus::Kind::UsersOwn, "unix:path=/run/user/1/at-spi/bus_0"};
        const FoundBus answerOwn{FoundBus::Kind::UsersOwn, "unix:path=/run/user/1/at-spi/bus"};
        const FoundBus foreign{FoundBus::Kind::Foreign, "unixexec:path=/usr/bin/touch"};
        const std::optional<QByteArray> qtsOwnSearch;
        const std::optional<QByteArray> refuse = QByteArray("unix:path=/dev/null");
        QTest::newRow("nothing anywhere") << none << none << qtsOwnSearch;
        QTest::newRow("the session bus's own answer") << none << answerOwn << qtsOwnSearch;
        QTest::newRow("the user's on the root window")
            << rootOwn << none << std::optional(rootOwn.address);
        QTest::newRow("the root window before the answer")
            << rootOwn << answerOwn << std::optional(rootOwn.address);
        QTest::newRow("the user's root window despite a foreign answer")
            << rootOwn << foreign << std::optional(rootOwn.address);
        QTest::newRow("foreign root window, the answer instead")
            << foreign << answerOwn << std::optional(answerOwn.address);
        QTest::newRow("foreign root window, no answer") << foreign << none << refuse;
        QTest::newRow("foreign everywhere") << foreign << foreign << refuse;
        QTest::newRow("foreign answer") << none << foreign << refuse;
    }
    void onlyTheUsersOwnBusReachesQt() {
        QFETCH(FoundBus, rootWindow);
        QFETCH(FoundBus, answer);
        QFETCH(std::optional<QByteArray>, override);
        QCOMPARE(AccessibilityBusOverride(rootWindow, answer), override);
    }

    // Without a server behind it even a well-formed address is not the user's.
    void anAddressIsCheckedByWhatIsBehindIt_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<FoundBus::Kind>("kind");
        QTest::newRow("empty") << QByteArray() << FoundBus::Kind::None;
        QTest::newRow("unixexec") << QByteArray("unixexec:path=/usr/bin/touch")
                                  << FoundBus::Kind::Foreign;
        QTest::newRow("tcp") << QByteArray("tcp:host=127.0.0.1,port=9") << FoundBus::Kind::Foreign;
        QTest::newRow("no server")
            << QByteArray("unix:path=/nonexistent/bus") << FoundBus::Kind::Foreign;
    }
    void anAddressIsCheckedByWhatIsBehindIt() {
        QFETCH(QByteArray, address);
        QFETCH(FoundBus::Kind, kind);
        QCOMPARE(CheckedBusAddress(address).kind, kind);
    }
};

QTEST_APPLESS_MAIN(AccessibilityBusTest)
#include "AccessibilityBusTest.moc"
