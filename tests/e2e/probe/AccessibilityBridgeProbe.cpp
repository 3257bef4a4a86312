// SPDX-License-Identifier: MIT
// A bare Qt window that tells how Qt's screen-reader bridge meets the accessibility bus it is
// given: whether the bridge had to be caught up right after the application object was made,
// and whether it then serves the bus (within 10 s). Prints "caught-up yes|no" and
// "serving yes|no"; with --plain it leaves the bridge as Qt made it.
#include "AccessibilityBridge.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRasterWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain") == 0;
    QGuiApplication application(argc, argv);
    const bool caughtUp = !plain && kreslitko::CatchUpTheAccessibilityBridge();
    QRasterWindow window;
    window.show();
    const QDeadlineTimer bound(10000);
    while (!QAccessible::isActive() && !bound.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("caught-up %s\nserving %s\n", caughtUp ? "yes" : "no",
                QAccessible::isActive() ? "yes" : "no");
    return 0;
}
