// SPDX-License-Identifier: MIT
// 40 000 clicks alternating "Sinus" and "UvodPokus" on the form, with a stand-in screen reader
// attached that reads the picture's description at every change or announcement it is told of.
// Prints, per 10 000 clicks, the time per click, the resident set size, the events the reader got
// and the longest text it read, which must all stay flat, and how long closing the form takes.
#include "ProcStatus.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

long eventsToReader = 0;
qsizetype longestTextRead = 0;

void Reader(QAccessibleEvent* event) {
    if (event->type() == QAccessible::DescriptionChanged ||
        event->type() == QAccessible::NameChanged) {
        ++eventsToReader;
        if (QAccessibleInterface* picture = event->accessibleInterface()) {
            longestTextRead =
                std::max(longestTextRead, picture->text(QAccessible::Description).size());
        }
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        ++eventsToReader;
        longestTextRead = std::max(
            longestTextRead, static_cast<QAccessibleAnnouncementEvent*>(event)->message().size());
    }
#endif
}

} // namespace

int main(int argc, char** argv) {
    // Qt's accessibility is active only with its AT-SPI bridge, which waits for the
    // accessibility bus to have been started in the session.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    kreslitko::TApplication::Prepare();
    kreslitko::TApplication application(argc, argv);
    QDeadlineTimer bridge(10000);
    while (!QAccessible::isActive() && !bridge.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!QAccessible::isActive()) {
        std::fprintf(
            stderr,
            "no accessibility bridge: run in an X session with the accessibility bus started\n");
        return 1;
    }
    // Events go to the stand-in reader instead of the bridge.
    QAccessible::installUpdateHandler(Reader);
    auto form = std::make_unique<kreslitko::TForm1>();
    form->show();
    QPushButton* const buttons[] = {form->Button1, form->Button2};
    constexpr int kClicks = 40000;
    constexpr int kBlock = 10000;
    QElapsedTimer block;
    block.start();
    for (int click = 1; click <= kClicks; ++click) {
        QTest::mouseClick(buttons[click % 2], Qt::LeftButton);
        QCoreApplication::processEvents();
        if (click % kBlock == 0) {
            const double microsecondsPerClick =
                static_cast<double>(block.nsecsElapsed()) / 1e3 / kBlock;
            std::printf("%6d clicks: %7.1f us per click, RSS %ld kB, %ld events to the reader, "
                        "longest text %lld characters\n",
                        click, microsecondsPerClick, ProcStatusKilobytes("VmRSS"), eventsToReader,
                        static_cast<long long>(longestTextRead));
            std::fflush(stdout);
            block.restart();
        }
    }
    QElapsedTimer closing;
    closing.start();
    form.reset();
    std::printf("closing the form: %.1f ms\n", static_cast<double>(closing.nsecsElapsed()) / 1e6);
    return 0;
}
