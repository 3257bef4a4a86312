// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include "BusAddress.h"
#include "WithinBound.h"
#include "XcbAtom.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

namespace kreslitko {

namespace {

// Set before the application object exists and read by a pre-routine, which takes no argument.
std::optional<FoundBus>& PublishedBusAnswer() {
    static std::optional<FoundBus> answer;
    return answer;
}

// The accessibility bus that the session bus in use names, asked on Qt's own connection to it,
// which Qt's bridge would make next in any case. Nothing is started for the question.
FoundBus SessionBusAnswer() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    call.setAutoStartService(false);
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, static_cast<int>(kLocalServerBound.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return {};
    }
    return CheckedBusAddress(reply.arguments().constFirst().toString().toUtf8(), Guid::Optional);
}

// Qt's bridge reads the root window on the xcb platform alone, and other platforms may give an
// X11 interface without a connection.
bool OnX11() {
    return QGuiApplication::platformName().startsWith(QLatin1String("xcb"));
}

// What Qt's bridge would read on the X root window; nothing off X11.
FoundBus RootWindowsBus() {
    if (!OnX11()) {
        return {};
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
    const xcb_window_t root =
        connection == nullptr ? xcb_window_t{XCB_WINDOW_NONE} : DisplaysRootWindow(connection);
    if (root == XCB_WINDOW_NONE) {
        return {};
    }
    const StringValue value = StringProperty(connection, root, "AT_SPI_BUS");
    switch (value.kind) {
    case StringValue::Kind::Absent:
        return {};
    case StringValue::Kind::Unusable:
        // Qt reads such a value in its own way, and may find an address in it.
        return {FoundBus::Kind::Foreign, {}};
    case StringValue::Kind::Text:
        break;
    }
    return CheckedBusAddress(value.text, Guid::Optional);
}

// Qt reads the root window only on X11, and only where AT_SPI_BUS_ADDRESS is empty: there the
// session bus is asked too, unless the root window has a socket file of the user's, so that
// Qt is handed what was checked rather than read the root window a moment later.
void SettleTheAccessibilityBus() {
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        return;
    }
    const FoundBus root = RootWindowsBus();
    const FoundBus answer = PublishedBusAnswer() ? *PublishedBusAnswer()
                            : OnX11() && root.kind != FoundBus::Kind::UsersOwn ? SessionBusAnswer()
                                                                               : FoundBus{};
    if (const auto address = AccessibilityBusOverride(root, answer)) {
        qputenv("AT_SPI_BUS_ADDRESS", *address);
    }
}

} // namespace

std::optional<QByteArray> AccessibilityBusOverride(const FoundBus& rootWindow,
                                                   const FoundBus& sessionBusAnswer) {
    for (const FoundBus::Kind kind : {FoundBus::Kind::UsersOwn, FoundBus::Kind::UsersAbstract}) {
        for (const FoundBus* found : {&rootWindow, &sessionBusAnswer}) {
            if (found->kind == kind) {
                return found->address;
            }
        }
    }
    if (rootWindow.kind == FoundBus::Kind::Foreign ||
        sessionBusAnswer.kind == FoundBus::Kind::Foreign) {
        return QByteArray(kRefusingBusAddress);
    }
    return std::nullopt;
}

void SettleTheAccessibilityBusAtStart(std::optional<QByteArray> publishedBusAnswer) {
    if (publishedBusAnswer) {
        PublishedBusAnswer() = CheckedBusAddress(*publishedBusAnswer, Guid::Optional);
    }
    // Pre-routines run as soon as the application object has its platform, before Qt's
    // accessibility bridge exists; the bridge reads AT_SPI_BUS_ADDRESS first.
    qAddPreRoutine(SettleTheAccessibilityBus);
}

} // namespace kreslitko
