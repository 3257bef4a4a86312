// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "XcbAtom.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// A socket file cannot live at a character device, so connecting fails at once, and quietly.
constexpr char kRefusingAddress[] = "unix:path=/dev/null";

// As libdbus checks it: the file itself, not what a symbolic link points to.
bool UserBusSocketExists() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty()) {
        return false;
    }
    struct stat status {};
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

bool WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR) {
            return false;
        }
        written += std::max<ssize_t>(count, 0);
    }
    return true;
}

// What the child has written by the time it ends, or nothing once the bound has passed.
std::optional<QByteArray> ReadUntilEnd(int fd, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    QByteArray bytes;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        std::array<char, 4096> chunk{};
        const ssize_t count = read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(chunk.data(), count);
    }
}

// The X lookup runs in a child process: an X server that accepts and never answers would
// block libxcb for good, inside its connect as in any reply, and a child can be ended.
QByteArray PropertyPublishedOnDisplayWithin(const QByteArray& selectionName,
                                            std::chrono::milliseconds bound) {
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        _exit(WriteAll(pipe[1], PropertyPublishedOnDisplay(selectionName)) ? 0 : 1);
    }
    close(pipe[1]);
    const std::optional<QByteArray> value = child > 0 ? ReadUntilEnd(pipe[0], bound) : std::nullopt;
    close(pipe[0]);
    if (child < 0) {
        return {};
    }
    if (!value) {
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return value && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? *value : QByteArray();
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
    return QByteArray(kRefusingAddress);
}

SessionBusClues LookForSessionBus() {
    SessionBusClues clues{qgetenv("DBUS_SESSION_BUS_ADDRESS"), UserBusSocketExists(), {}};
    if (clues.environmentAddress.isEmpty() && !clues.userBusSocketExists) {
        clues.publishedAddress = AddressPublishedOnDisplay();
    }
    return clues;
}

} // namespace kreslitko
