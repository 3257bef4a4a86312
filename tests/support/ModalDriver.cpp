// SPDX-License-Identifier: MIT
#include "ModalDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <set>

namespace kreslitko::testing {

namespace {

// The polls whose handler has not run yet, owned by the application object.
std::set<QTimer*>& Waiting() {
    static std::set<QTimer*> waiting;
    return waiting;
}

} // namespace

void WhenModalOpens(std::function<void(QWidget&)> handle, std::chrono::milliseconds deadline) {
    auto* poll = new QTimer(qApp);
    // An interval of 0 fires on each pass of whichever event loop runs, the modal window's own
    // included, so handle runs while the command that opened the window still waits.
    poll->setInterval(0);
    Waiting().insert(poll);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, expiry = QDeadlineTimer(deadline), handle = std::move(handle)] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal == nullptr) {
                             if (expiry.hasExpired()) {
                                 poll->stop(); // stays waiting, for EveryModalHandled to report
                             }
                             return;
                         }
                         // Done before handle runs, which may run an event loop itself, where the
                         // timer would otherwise fire again. deleteLater, since the lambda running
                         // here belongs to the timer's connection.
                         poll->stop();
                         Waiting().erase(poll);
                         poll->deleteLater();
                         handle(*modal);
                     });
    poll->start();
}

bool EveryModalHandled() {
    const bool handled = Waiting().empty();
    // Those not yet expired would otherwise go on polling into the next test.
    for (QTimer* poll : Waiting()) {
        poll->stop();
        poll->deleteLater();
    }
    Waiting().clear();
    return handled;
}

} // namespace kreslitko::testing
