// SPDX-License-Identifier: MIT
#include "DesktopSession.h"

#include "AccessibilityBus.h"
#include "BusAddress.h"
#include "SessionBus.h"

#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace kreslitko {

namespace {

// Qt's first font loads fontconfig's configuration in any case; loaded while the display is
// asked, it takes longer than the display's answer, which then costs no time of its own.
// fontconfig may be started on any thread.
void LoadFontConfiguration() {
    static_cast<void>(FcInit());
}

// Must run before anything of Qt connects to a bus. Gives whether the session bus is the one
// found on the display.
bool UseOnlyARunningSessionBus() {
    const SessionBusClues clues = LookForSessionBus(LoadFontConfiguration);
    const auto address = SessionBusAddressOverride(clues);
    if (!address) {
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", *address);
    if (*address == kRefusingBusAddress) {
        // No desktop portal can answer then. Qt 6.8 would still ask one for its screenshot
        // interface's version, and keep the unanswered call's watcher until exit.
        qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    }
    return *address == clues.publishedAddress;
}

// Under GNOME and its kin Qt's GTK theme starts GTK only to read its settings, from which the
// palette follows; no GTK window is ever shown (Qt's own dialogs are used). GTK's own
// screen-reader bridge would put a second, empty application of this name on the
// accessibility bus beside Qt's, and GDK's OpenGL probe, made by the first GTK client of an
// X server, would load the GL driver (+45 ms, +53 MB) for windows that never exist.
void KeepGtkToItsSettings() {
    qputenv("NO_AT_BRIDGE", "1");
    qputenv("GDK_GL", "disable");
}

} // namespace

void PrepareDesktopSession() {
    SettleTheAccessibilityBusAtStart(UseOnlyARunningSessionBus());
    KeepGtkToItsSettings();
    // Wayland's app id, which compositors match with the desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRESLITKO_APP_ID));
}

} // namespace kreslitko
