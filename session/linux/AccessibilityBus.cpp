// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include "BusAddress.h"
#include "WithinBound.h"
#include "XcbAtom.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>

namespace kreslitko {

namespace {

// What the start found and asked, kept from the pre-routine, which takes no argument, until the
// bridge is made.
struct StartClues {
    bool sessionBusIsPublished = false;
    FoundBus rootWindow;
    std::optional<QDBusPendingCall> sessionBusQuestion;
};

StartClues& AtStart() {
    static StartClues clues;
    return clues;
}

// Where the session bus in use says the accessibility bus is, asked on Qt's own connection to
// it, which Qt's bridge would make next in any case. Nothing is started for the question; it is
// answered while the application object is being made.
std::optional<QDBusPendingCall> AskTheSessionBus() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    call.setAutoStartService(false);
    return bus.asyncCall(call, static_cast<int>(kLocalServerBound.count()));
}

FoundBus SessionBusAnswer(QDBusPendingCall& question) {
    question.waitForFinished();
    const QDBusMessage reply = question.reply();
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

void HandQtTheAccessibilityBus(const FoundBus& rootWindow, const FoundBus& sessionBusAnswer) {
    if (const auto address = AccessibilityBusOverride(rootWindow, sessionBusAnswer)) {
        qputenv("AT_SPI_BUS_ADDRESS", *address);
    } else {
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }
}

// Qt reads the root window only on X11, and only where AT_SPI_BUS_ADDRESS is empty: there the
// session bus is asked too, unless the root window has a socket file of the user's, so that
// Qt is handed what was checked rather than read the root window a moment later. So is a
// session bus found on the display, on any platform: it is not one the user named.
void LookForTheAccessibilityBus() {
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        return;
    }
    StartClues& clues = AtStart();
    clues.rootWindow = RootWindowsBus();
    if (clues.rootWindow.kind != FoundBus::Kind::UsersOwn &&
        (OnX11() || clues.sessionBusIsPublished)) {
        clues.sessionBusQuestion = AskTheSessionBus();
        if (clues.sessionBusQuestion) {
            // Until the answer is in, a bridge made early could be led nowhere else.
            qputenv("AT_SPI_BUS_ADDRESS", kRefusingBusAddress);
            return;
        }
    }
    HandQtTheAccessibilityBus(clues.rootWindow, {});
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

void SettleTheAccessibilityBusAtStart(bool sessionBusIsPublished) {
    AtStart().sessionBusIsPublished = sessionBusIsPublished;
    // Pre-routines run as soon as the application object has its platform, before Qt's
    // accessibility bridge exists; the bridge reads AT_SPI_BUS_ADDRESS first.
    qAddPreRoutine(LookForTheAccessibilityBus);
}

void SettleTheAccessibilityBus() {
    StartClues& clues = AtStart();
    if (!clues.sessionBusQuestion) {
        return;
    }
    const FoundBus answer = SessionBusAnswer(*clues.sessionBusQuestion);
    clues.sessionBusQuestion.reset();
    HandQtTheAccessibilityBus(clues.rootWindow, answer);
}

} // namespace kreslitko
