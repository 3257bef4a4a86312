// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "XcbAtom.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// As libdbus checks it: the file itself, not what a symbolic link points to.
bool UserBusSocketExists() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty()) {
        return false;
    }
    struct stat status = {};
    const QByteArray socket = runtimeDir + "/bus";
    return lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

QByteArray MachineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (!id.isEmpty()) {
                return id;
            }
        }
    }
    return {};
}

QByteArray UserName() {
    const passwd* user = getpwuid(getuid());
    return user ? QByteArray(user->pw_name) : QByteArray();
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// dbus-launch makes a window own a selection named after the user and the machine and puts
// the bus address in a property of that window, a STRING of 8-bit characters. libdbus reads at
// most this much of it, and so does this.
QByteArray PropertyPublishedOnDisplay(const QByteArray& selectionName) {
    const XcbConnection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return {};
    }
    const xcb_atom_t selection = InternAtom(connection.get(), selectionName.toStdString(), true);
    const xcb_atom_t addressProperty =
        InternAtom(connection.get(), "_DBUS_SESSION_BUS_ADDRESS", true);
    if (selection == XCB_ATOM_NONE || addressProperty == XCB_ATOM_NONE) {
        return {};
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    constexpr uint32_t kLongestAddressInWords = 1024;
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, owner->owner, addressProperty,
                                                XCB_ATOM_STRING, 0, kLongestAddressInWords),
                               nullptr),
        &std::free);
    // A longer value is refused whole rather than cut to a different address.
    if (!property || property->type != XCB_ATOM_STRING || property->format != 8 ||
        property->bytes_after != 0) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

// The X lookup runs on a thread of its own: an X server that accepts and never answers would
// block libxcb for good, inside its connect as in any reply, and libxcb has no timeout. Once
// the bound has passed the thread is left to its wait, which holds up nothing else, and the
// display counts as one on which nothing is published.
QByteArray PropertyPublishedOnDisplayWithin(const QByteArray& selectionName,
                                            std::chrono::milliseconds bound) {
    struct Outcome {
        std::mutex mutex;
        std::condition_variable found;
        std::optional<QByteArray> value;
    };
    const auto outcome = std::make_shared<Outcome>();
    std::thread lookup([outcome, selectionName] {
        QByteArray value = PropertyPublishedOnDisplay(selectionName);
        const std::scoped_lock lock(outcome->mutex);
        outcome->value = std::move(value);
        outcome->found.notify_one();
    });
    std::unique_lock lock(outcome->mutex);
    if (!outcome->found.wait_for(lock, bound, [&outcome] { return outcome->value.has_value(); })) {
        lookup.detach();
        return {};
    }
    lock.unlock();
    lookup.join();
    return *outcome->value;
}

QByteArray AddressPublishedOnDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    const QByteArray user = UserName();
    const QByteArray machine = MachineId();
    if (user.isEmpty() || machine.isEmpty()) {
        return {};
    }
    // A local X server answers within a millisecond or two.
    constexpr std::chrono::milliseconds kDisplayBound{1000};
    QByteArray address = PropertyPublishedOnDisplayWithin(
        "_DBUS_SESSION_BUS_SELECTION_" + user + '_' + machine, kDisplayBound);
    return IsDbusLaunchAddress(address) ? address : QByteArray();
}

bool IsHexDigits(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// A value in D-Bus's address syntax: the characters that need no escaping, and %XX escapes.
bool IsAddressValue(QByteArrayView value) {
    constexpr std::string_view kUnescaped = "-_/.\\*"
                                            "0123456789"
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "abcdefghijklmnopqrstuvwxyz";
    if (value.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '%') {
            if (i + 2 >= value.size() || !IsHexDigits(value.sliced(i + 1, 2))) {
                return false;
            }
            i += 2;
        } else if (kUnescaped.find(value[i]) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsDbusLaunchAddress(const QByteArray& address) {
    const QByteArray transport = "unix:";
    if (!address.startsWith(transport)) {
        return false;
    }
    bool socket = false;
    bool guid = false;
    for (const QByteArray& pair : address.mid(transport.size()).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const QByteArray value = pair.mid(equals + 1);
        if (equals <= 0 || !IsAddressValue(value)) {
            return false;
        }
        if (key == "path" && !socket && value.startsWith('/')) {
            socket = true;
        } else if (key == "abstract" && !socket) {
            socket = true;
        } else if (key == "guid" && !guid && value.size() == 32 && IsHexDigits(value)) {
            guid = true;
        } else {
            return false;
        }
    }
    return socket && guid;
}

std::optional<QByteArray> SessionBusAddressOverride(const SessionBusClues& clues) {
    if (!clues.environmentAddress.isEmpty() || clues.userBusSocketExists) {
        return std::nullopt;
    }
    // Named outright, so that libdbus need not run dbus-launch to find it.
    if (!clues.publishedAddress.isEmpty()) {
        return clues.publishedAddress;
    }
    return QByteArray(kRefusingBusAddress);
}

SessionBusClues LookForSessionBus() {
    SessionBusClues clues{qgetenv("DBUS_SESSION_BUS_ADDRESS"), UserBusSocketExists(), {}};
    if (clues.environmentAddress.isEmpty() && !clues.userBusSocketExists) {
        clues.publishedAddress = AddressPublishedOnDisplay();
    }
    return clues;
}

} // namespace kreslitko
