// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "XcbAtom.h"

#include <QFile>

#include <cstdlib>
#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// Finds out where the session bus can be reached and decides whether its address must be given
// explicitly. LookForSessionBus gathers the clues, the local ones first and the X display only
// when those two are missing. SessionBusAddressOverride then decides from these clues alone,
// without asking the system again.
bool UserBusSocketExists() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty()) {
        return false;
    }
    struct stat status = {};
    const QByteArray socket = runtimeDir + "/bus";
    // A plain file or another user's socket does not count; when stat fails, status is not
    // consulted.
    return stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

QByteArray MachineId() {
    // The first file with a non-blank first line wins; an unreadable or blank one passes the
    // search on.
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
    // getpwuid gives null for a user without an entry, and its record may be overwritten by later
    // calls, hence the copy.
    return user ? QByteArray(user->pw_name) : QByteArray();
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// dbus-launch makes a window own a selection named after the user and the machine and puts
// the bus address in a property of that window.
QByteArray AddressPublishedOnDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    const QByteArray user = UserName();
    const QByteArray machine = MachineId();
    if (user.isEmpty() || machine.isEmpty()) {
        return {};
    }
    // xcb_connect returns an object even on failure, and that too must be disconnected, so it gets
    // its owner before the error check.
    const XcbConnection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return {};
    }
    // User "eva" on machine "4f2a" gives _DBUS_SESSION_BUS_SELECTION_eva_4f2a.
    const xcb_atom_t selection =
        InternAtom(connection.get(),
                   ("_DBUS_SESSION_BUS_SELECTION_" + user + '_' + machine).toStdString(), true);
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
    // The X protocol counts this length in 4-byte units, so at most 4096 bytes are read.
    constexpr uint32_t kLongestAddressInWords = 1024;
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, owner->owner, addressProperty,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                kLongestAddressInWords),
                               nullptr),
        &std::free);
    // A property that the window lacks comes back with format 0, so this rejects it as well.
    if (!property || property->format != 8) {
        return {};
    }
    // Property data has no terminating zero, so the length is passed; the copy outlives the reply.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

} // namespace

std::optional<QByteArray> SessionBusAddressOverride(const SessionBusClues& clues) {
    if (!clues.environmentAddress.isEmpty() || clues.userBusSocketExists) {
        return std::nullopt;
    }
    // Named outright, so that libdbus need not run dbus-launch to find it.
    if (!clues.publishedAddress.isEmpty()) {
        return clues.publishedAddress;
    }
    // No clue at all still yields an address; nullopt is kept for the case above.
    return QByteArray(kRefusingBusAddress);
}

SessionBusClues LookForSessionBus() {
    SessionBusClues clues{qgetenv("DBUS_SESSION_BUS_ADDRESS"), UserBusSocketExists(), {}};
    // An empty publishedAddress may therefore mean that the display was not asked.
    if (clues.environmentAddress.isEmpty() && !clues.userBusSocketExists) {
        clues.publishedAddress = AddressPublishedOnDisplay();
    }
    return clues;
}

} // namespace kreslitko
