// SPDX-License-Identifier: MIT
#include "AccessibilityBridge.h"

#include "AccessibilityBus.h"

#include <QDBusConnection>
#include <QMetaObject>
#include <QObject>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace kreslitko {

namespace {

// The name under which Qt's bridge keeps its connection to the accessibility bus.
const char* const kBridgeConnectionName = "a11y";

} // namespace

// Reaches the bridge through Qt's private platform integration: the public API has no way to
// it. The bridge's slot for the enabled state is the one its connection would have called.
bool CatchUpTheAccessibilityBridge() {
    // The bridge is made below, and takes its bus as it is made.
    SettleTheAccessibilityBus();
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* bridge =
        integration == nullptr ? nullptr : integration->accessibility();
    auto* bridgeObject = dynamic_cast<QObject*>(bridge);
    if (bridgeObject == nullptr || bridge->isActive()) {
        return false;
    }
    // Before the event loop has turned, a connected bridge can only have been enabled: Qt
    // connects this early only to a bus it was given outright, and then always enables it
    // (6.4 told the bridge before it listened, 6.8 tells it on the first turn of the loop).
    if (!QDBusConnection(QLatin1String(kBridgeConnectionName)).isConnected()) {
        return false;
    }
    return QMetaObject::invokeMethod(bridgeObject, "enabledChanged", Qt::DirectConnection,
                                     Q_ARG(bool, true));
}

} // namespace kreslitko
