// SPDX-License-Identifier: MIT
#include "WindowCaption.h"

#include "XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>

namespace kreslitko {

// The caption goes into the properties that X11 window managers show. Elsewhere (Wayland,
// offscreen) Qt's substitute stays.
void ShowEmptyCaption(QWidget& window) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME", false);
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING", false);
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
}

} // namespace kreslitko
