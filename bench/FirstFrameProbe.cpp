// SPDX-License-Identifier: MIT
// Linked into a program beside its own main: once the first window has been painted
// and put on the screen, prints the wall-clock time and the peak resident set size, then quits.
// The program itself is unchanged; its start-up runs exactly as it would.
#include "ProcStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Widgets are painted and flushed to the screen together, window by window.
        if (event->type() == QEvent::Paint && qobject_cast<QWidget*>(watched) != nullptr) {
            qApp->removeEventFilter(this);
            // Runs once the paint that is under way has been flushed to the screen.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first_frame_us=%lld peak_rss_kb=%ld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                            ProcStatusKilobytes("VmHWM"));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallFirstFrameProbe() {
    qApp->installEventFilter(new FirstFrameProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
