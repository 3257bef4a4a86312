// SPDX-License-Identifier: MIT
#include "ModalDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <set>

namespace kreslitko::testing {

namespace {

// The polls whose handler has not run yet, owned by the application object.
std::set<QTimer*>& Waiting() {
    static std::set<QTimer*> waiting;
    return waiting;
}

// Gives the class name and the title, and for a message box its text too, so a failure can be
// understood without seeing the screen.
QString Describe(const QWidget& modal) {
    QString description =
        QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(modal.metaObject()->className()), modal.windowTitle());
    if (const auto* box = qobject_cast<const QMessageBox*>(&modal)) {
        description += QStringLiteral(" saying \"%1\"").arg(box->text());
    }
    return description;
}

void Close(QWidget& modal) {
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
        dialog->reject();
    } else {
        modal.close();
    }
}

void FailOnUnexpectedModal(QWidget& modal) {
    // The description goes in last, so a "%1" within a window's title or text is not taken for a
    // place marker.
    const QString message =
        QStringLiteral("a modal window that no test expected stayed open for %1 s: %2")
            .arg(kUnexpectedModalLimit.count())
            .arg(Describe(modal));
    // Without a running Qt Test function there is no test to fail, so the message goes to the log
    // instead.
    if (QTest::currentTestFunction() != nullptr) {
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    } else {
        qCritical("%s", qPrintable(message));
    }
    Close(modal);
}

// Watches the modal window on top: the same one open past the limit is closed as unexpected,
// whatever fault opened it. Called while the application object is being made, so whether it
// has widgets is asked at the first tick.
void WatchModals() {
    // The application object owns the timer and deletes it with its other children.
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(100);
    QObject::connect(watch, &QTimer::timeout, watch,
                     [watch, seen = QPointer<QWidget>(), since = QDeadlineTimer()]() mutable {
                         if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
                             watch->stop();
                             return;
                         }
                         QWidget* modal = QApplication::activeModalWidget();
                         // A different window on top restarts the limit. The guarded pointer turns
                         // null when its window is destroyed, so a later window at the same
                         // address is still taken as a new one.
                         if (modal != seen) {
                             seen = modal;
                             since = QDeadlineTimer(kUnexpectedModalLimit);
                         } else if (modal != nullptr && since.hasExpired()) {
                             // Forgotten before it is closed: a window that stays open regardless
                             // gets a whole new limit from the next tick, rather than a failure
                             // every 100 ms.
                             seen = nullptr;
                             FailOnUnexpectedModal(*modal);
                         }
                     });
    watch->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchModals)

void WhenModalOpens(std::function<void(QWidget&)> handle, std::chrono::milliseconds deadline) {
    auto* poll = new QTimer(qApp);
    // A zero interval fires on each pass of whichever event loop is running, including the one a
    // modal window starts; this is how the handler gets to run while the command that opened the
    // window is still blocked.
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
                         // All of this precedes the handler, which may start an event loop of its
                         // own: a poll still active there would fire again and run the handler
                         // twice. The timer is inside its own signal here, so its deletion is
                         // deferred.
                         poll->stop();
                         Waiting().erase(poll);
                         poll->deleteLater();
                         handle(*modal);
                     });
    poll->start();
}

bool EveryModalHandled() {
    const bool handled = Waiting().empty();
    for (QTimer* poll : Waiting()) {
        // Deferred deletion waits for an event loop, so the poll is stopped at once to keep it
        // from catching a window in the meantime.
        poll->stop();
        poll->deleteLater();
    }
    Waiting().clear();
    return handled;
}

} // namespace kreslitko::testing
