// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include <QTest>

using namespace kreslitko;

// Checks which accessibility bus address is picked from two findings, one on the root window and
// one in the session bus's answer. Each row holds the two FoundBus values and the override
// expected of AccessibilityBusOverride. The rows fix the ranking: a UsersOwn bus goes before a
// UsersAbstract one, the root window goes before the answer when both are UsersOwn, and no row
// expects a foreign address back. The addresses serve only as values to compare, so no bus has to
// run.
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
        const FoundBus rootAbstract{FoundBus::Kind::UsersAbstract, "unix:abstract=/tmp/dbus-a"};
        const FoundBus answerAbstract{FoundBus::Kind::UsersAbstract, "unix:abstract=/tmp/dbus-b"};
        const FoundBus foreign{FoundBus::Kind::Foreign, "unixexec:path=/usr/bin/touch"};
        // An optional without a value leaves the search to Qt, which is expected only when both
        // places hold nothing.
        const std::optional<QByteArray> qtsOwnSearch;
        const std::optional<QByteArray> refuse = QByteArray("unix:path=/dev/null");
        QTest::newRow("nothing anywhere") << none << none << qtsOwnSearch;
        QTest::newRow("the session bus's own answer")
            << none << answerOwn << std::optional(answerOwn.address);
        QTest::newRow("the user's on the root window")
            << rootOwn << none << std::optional(rootOwn.address);
        QTest::newRow("the root window before the answer")
            << rootOwn << answerOwn << std::optional(rootOwn.address);
        QTest::newRow("the user's root window despite a foreign answer")
            << rootOwn << foreign << std::optional(rootOwn.address);
        QTest::newRow("foreign root window, the answer instead")
            << foreign << answerOwn << std::optional(answerOwn.address);
        // One foreign finding is enough to refuse when nothing of the user's was found, since
        // without an override Qt would go on to search by itself.
        QTest::newRow("foreign root window, no answer") << foreign << none << refuse;
        QTest::newRow("foreign everywhere") << foreign << foreign << refuse;
        QTest::newRow("foreign answer") << none << foreign << refuse;
        // The kind outweighs the place: the answer wins here although the root window has a usable
        // bus too.
        QTest::newRow("a socket file before an abstract name")
            << rootAbstract << answerOwn << std::optional(answerOwn.address);
        QTest::newRow("only an abstract name, on the root window")
            << rootAbstract << none << std::optional(rootAbstract.address);
        QTest::newRow("only an abstract name, despite a foreign answer")
            << rootAbstract << foreign << std::optional(rootAbstract.address);
        QTest::newRow("only an abstract name, in the answer")
            << foreign << answerAbstract << std::optional(answerAbstract.address);
    }
    void onlyTheUsersOwnBusReachesQt() {
        QFETCH(FoundBus, rootWindow);
        QFETCH(FoundBus, answer);
        QFETCH(std::optional<QByteArray>, override);
        QCOMPARE(AccessibilityBusOverride(rootWindow, answer), override);
    }
};

QTEST_APPLESS_MAIN(AccessibilityBusTest)
#include "AccessibilityBusTest.moc"
