// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "XcbAtom.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <exception>

namespace kreslitko {

namespace {

// Qt gives a window without a title the application's name instead (".hidden" for an
// executable named so); on X11 the empty caption is written straight into the properties
// that window managers show. Elsewhere Qt's substitute stays.
void ShowEmptyCaption(QWidget& box) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(box.winId());
    const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME", false);
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING", false);
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmName, utf8, 8, 0,
                            nullptr);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}

} // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(QWidget* owner, const QString& message) {
    QMessageBox box(QMessageBox::Critical, CurrentApplicationTitle(), ErrorBoxText(message),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    if (box.windowTitle().isEmpty()) {
        ShowEmptyCaption(box);
    }
    box.exec();
}

void ShowErrorBoxForCurrentException(QWidget* owner) {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(owner, QString());
    }
}

} // namespace kreslitko
