// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include "BusAddress.h"
#include "BusProbe.h"
#include "SocketPeer.h"
#include "WithinBound.h"
#include "XcbAtom.h"

#include <QGuiApplication>

#include <cstdlib>

#include <unistd.h>

namespace kreslitko {

namespace {

// Set before the application object exists and read by a pre-routine, which takes no argument.
std::optional<FoundBus>& PublishedBusAnswer() {
    static std::optional<FoundBus> answer;
    return answer;
}

// The accessibility bus the session bus names, where the session bus is a socket of the
// user's that answers in time; only asked where the root window's address is refused, to keep
// screen readers working.
FoundBus SessionBusAnswer() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!DaemonSocket(address, Guid::Optional)) {
        return {};
    }
    const auto probe = WithinBound([address] { return ProbeBus(address); }, kLocalServerBound);
    return probe && probe->usersOwn ? CheckedBusAddress(probe->accessibilityBusAddress)
                                    : FoundBus{};
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    // The screen that DISPLAY names, which is the one Qt takes for its root window.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    std::free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 0 && screen > 0; --screen) {
        xcb_screen_next(&roots);
    }
    return roots.rem > 0 ? roots.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// What Qt's bridge would read on the X root window; nothing off X11. The bridge reads it on
// the xcb platform alone, and other platforms may give an X11 interface without a connection.
FoundBus RootWindowsBus() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb"))) {
        return {};
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
    const xcb_window_t root =
        connection == nullptr ? xcb_window_t{XCB_WINDOW_NONE} : RootWindow(connection);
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
    return CheckedBusAddress(value.text);
}

void SettleTheAccessibilityBus() {
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        return;
    }
    const FoundBus root = RootWindowsBus();
    const FoundBus answer = PublishedBusAnswer()                   ? *PublishedBusAnswer()
                            : root.kind == FoundBus::Kind::Foreign ? SessionBusAnswer()
                                                                   : FoundBus{};
    if (const auto address = AccessibilityBusOverride(root, answer)) {
        qputenv("AT_SPI_BUS_ADDRESS", *address);
    }
}

} // namespace

FoundBus CheckedBusAddress(const QByteArray& address) {
    if (address.isEmpty()) {
        return {};
    }
    const auto socket = DaemonSocket(address, Guid::Optional);
    const bool usersOwn = socket && ServerRunsAs(*socket, getuid());
    return {usersOwn ? FoundBus::Kind::UsersOwn : FoundBus::Kind::Foreign, address};
}

std::optional<QByteArray> AccessibilityBusOverride(const FoundBus& rootWindow,
                                                   const FoundBus& sessionBusAnswer) {
    switch (rootWindow.kind) {
    case FoundBus::Kind::UsersOwn:
        return rootWindow.address;
    case FoundBus::Kind::Foreign:
        return sessionBusAnswer.kind == FoundBus::Kind::UsersOwn ? sessionBusAnswer.address
                                                                 : QByteArray(kRefusingBusAddress);
    case FoundBus::Kind::None:
        break;
    }
    if (sessionBusAnswer.kind == FoundBus::Kind::Foreign) {
        return QByteArray(kRefusingBusAddress);
    }
    return std::nullopt;
}

void SettleTheAccessibilityBusAtStart(std::optional<QByteArray> publishedBusAnswer) {
    if (publishedBusAnswer) {
        PublishedBusAnswer() = CheckedBusAddress(*publishedBusAnswer);
    }
    // Pre-routines run as soon as the application object has its platform, before Qt's
    // accessibility bridge exists; the bridge reads AT_SPI_BUS_ADDRESS first.
    qAddPreRoutine(SettleTheAccessibilityBus);
}

} // namespace kreslitko
