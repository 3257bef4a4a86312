// SPDX-License-Identifier: MIT
#include "ApplicationWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <commctrl.h>

namespace kreslitko {

namespace {

// What the program was launched with: a shortcut's "Run" setting, start /min, start /max.
enum class ShowRequest { Normal, Minimized, Maximized };

ShowRequest LaunchShowRequest() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return ShowRequest::Normal;
    }
    switch (startup.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return ShowRequest::Minimized;
    case SW_SHOWMAXIMIZED:
        return ShowRequest::Maximized;
    default:
        return ShowRequest::Normal;
    }
}

HWND Handle(const QWindow& window) {
    return reinterpret_cast<HWND>(window.winId());
}

// Where Windows keeps minimised windows: off every screen.
constexpr int kOffScreen = -32000;

// The shell gives a task-bar button to a visible top-level window that has no owner and is no
// tool window. This one is visible with an empty frame off every screen, so it shows nothing; Qt
// makes it the owner of the main window at every show, as the main window's transient parent.
// A child of the main window's native window, it goes when that goes.
class ApplicationWindow : public QWindow {
public:
    explicit ApplicationWindow(QWidget& mainWindow) : mainWindow(mainWindow) {
        mainWindow.winId();
        QObject::setParent(mainWindow.windowHandle());
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        // The main window's icon text is the application title.
        setTitle(mainWindow.windowIconText());
        create();
        // The task bar's menu minimises and restores through the system menu.
        const HWND handle = Handle(*this);
        SetWindowLongPtrW(handle, GWL_STYLE,
                          GetWindowLongPtrW(handle, GWL_STYLE) | WS_SYSMENU | WS_MINIMIZEBOX);
        SetWindowPos(handle, nullptr, kOffScreen, kOffScreen, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        mainWindow.windowHandle()->setTransientParent(this);
        mainWindow.installEventFilter(this);
        SetWindowSubclass(Handle(*mainWindow.windowHandle()), MinimizeApplication, 0,
                          reinterpret_cast<DWORD_PTR>(this));
        connect(this, &QWindow::windowStateChanged, this, &ApplicationWindow::FollowState);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &ApplicationWindow::PassActivation);
    }

protected:
    // A close from the task bar closes the main window.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            mainWindow.close();
            return true;
        }
        return QWindow::event(event);
    }

    // Once the main window has closed, the application ends, as it would with no window of
    // its own: Qt ends it only when a window without a transient parent closes, and the main
    // window has this one as its transient parent.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &mainWindow && event->type() == QEvent::Close) {
            QMetaObject::invokeMethod(this, &ApplicationWindow::EndWithMainWindow,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    // The main window's minimise box, its system menu and the keyboard minimise the
    // application instead. Qt's native event filters see only the posted request, not the one
    // that the minimise box sends.
    static LRESULT CALLBACK MinimizeApplication(HWND window, UINT message, WPARAM request,
                                                LPARAM parameter, UINT_PTR, DWORD_PTR self) {
        if (message == WM_SYSCOMMAND && (request & 0xFFF0) == SC_MINIMIZE) {
            reinterpret_cast<ApplicationWindow*>(self)->showMinimized();
            return 0;
        }
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, MinimizeApplication, 0);
        }
        return DefSubclassProc(window, message, request, parameter);
    }

    void EndWithMainWindow() {
        if (!mainWindow.isVisible()) {
            hide();
            if (QGuiApplication::quitOnLastWindowClosed()) {
                QCoreApplication::quit();
            }
        }
    }

    void FollowState(Qt::WindowState state) {
        if (state == Qt::WindowMinimized) {
            mainWindowMaximized = mainWindow.isMaximized();
            mainWindow.hide();
        } else if (!mainWindow.isVisible()) {
            if (mainWindowMaximized) {
                mainWindow.showMaximized();
            } else {
                mainWindow.show();
            }
            mainWindow.activateWindow();
        }
    }

    // The task-bar button activates this window; the main window takes the activation.
    void PassActivation(QWindow* focused) {
        if (focused == this && mainWindow.isVisible()) {
            mainWindow.activateWindow();
        }
    }

    QWidget& mainWindow;
    bool mainWindowMaximized = false;
};

} // namespace

void ShowMainWindow(QWidget& window) {
    auto* application = new ApplicationWindow(window);
    switch (LaunchShowRequest()) {
    case ShowRequest::Minimized:
        application->showMinimized();
        break;
    case ShowRequest::Maximized:
        application->show();
        window.showMaximized();
        break;
    case ShowRequest::Normal:
        application->show();
        window.show();
        break;
    }
}

} // namespace kreslitko
