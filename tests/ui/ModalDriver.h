#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kreslitko::testing {

// Runs handle on the modal window that opens next, from inside its own event loop; a command
// that opens a modal box would otherwise block the test.
inline void WhenModalOpens(std::function<void(QWidget&)> handle) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle = std::move(handle)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            handle(*modal);
        }
    });
    poll->start();
}

} // namespace kreslitko::testing
