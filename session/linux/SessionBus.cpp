// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "BusAddress.h"
#include "BusProbe.h"
#include "FoundBus.h"
#include "WithinBound.h"
#include "XcbAtom.h"

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// As libdbus checks it: the file itself, not what a symbolic link points to.
QByteArray RuntimeBusAddress() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty()) {
        return {};
    }
    struct stat status = {};
    const QByteArray socket = runtimeDir + "/bus";
    const bool usersSocket = lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
                             status.st_uid == getuid();
    return usersSocket ? UnixSocketAddress({socket, false}) : QByteArray();
}

// No QObject here: one made on a thread that Qt did not start would tie the thread to Qt.
QByteArray MachineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream file(path);
        std::string line;
        std::getline(file, line);
        const QByteArray id = QByteArray::fromStdString(line).trimmed();
        if (!id.isEmpty()) {
            return id;
        }
    }
    return {};
}

// Reentrant, as it runs beside other threads.
QByteArray UserName() {
    std::array<char, 16384> buffer{};
    passwd entry = {};
    passwd* user = nullptr;
    const bool found =
        getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user) == 0 && user != nullptr;
    return found ? QByteArray(user->pw_name) : QByteArray();
}

// dbus-launch names its selection after the user and the machine.
QByteArray SelectionName() {
    const QByteArray user = UserName();
    const QByteArray machine = MachineId();
    if (user.isEmpty() || machine.isEmpty()) {
        return {};
    }
    return "_DBUS_SESSION_BUS_SELECTION_" + user + '_' + machine;
}

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// What the display says of the buses: the session bus that dbus-launch published, and the
// accessibility bus on the root window.
struct DisplayClues {
    QByteArray publishedBus;
    QByteArray rootWindowsAccessibilityBus;
};

// dbus-launch makes a window own the selection and puts the bus address in a property of that
// window.
DisplayClues CluesOnTheDisplay(const QByteArray& selectionName) {
    const XcbConnection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return {};
    }
    const xcb_atom_t selection = InternAtom(connection.get(), selectionName.toStdString(), true);
    if (selection == XCB_ATOM_NONE) {
        return {};
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    const StringValue published =
        StringProperty(connection.get(), owner->owner, "_DBUS_SESSION_BUS_ADDRESS");
    const xcb_window_t root = DisplaysRootWindow(connection.get());
    const StringValue accessibility = root == XCB_WINDOW_NONE
                                          ? StringValue{}
                                          : StringProperty(connection.get(), root, "AT_SPI_BUS");
    const auto text = [](const StringValue& value) {
        return value.kind == StringValue::Kind::Text ? value.text : QByteArray();
    };
    return {text(published), text(accessibility)};
}

struct PublishedBus {
    QByteArray address;
    bool usersOwn = false;
};

// Reads the display and greets the bus it names, which is not yet trusted: it must be a socket of
// the user's, and it must answer as a bus does. A name in the abstract namespace is taken only
// where the root window offers no socket file of the user's for the accessibility bus: without
// a session bus, that bus could not be found at all.
PublishedBus LookUpPublishedBus() {
    const QByteArray selection = SelectionName();
    if (selection.isEmpty()) {
        return {};
    }
    const DisplayClues clues = CluesOnTheDisplay(selection);
    const FoundBus bus = CheckedBusAddress(clues.publishedBus, Guid::Required);
    const bool taken = bus.kind == FoundBus::Kind::UsersOwn ||
                       (bus.kind == FoundBus::Kind::UsersAbstract &&
                        CheckedBusAddress(clues.rootWindowsAccessibilityBus, Guid::Optional).kind !=
                            FoundBus::Kind::UsersOwn);
    return taken ? PublishedBus{bus.address, ProbeBus(bus.address)} : PublishedBus{};
}

PublishedBus PublishedBusOfTheDisplay(const std::function<void()>& meanwhile) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return {};
    }
    // On a thread of its own while this one waits: beside a running thread, the look-up's
    // thread would wait for it at each answer.
    const std::jthread beside(meanwhile);
    // The user's name may come from a network service, bounded with the rest.
    return WithinBound(LookUpPublishedBus, kLocalServerBound).value_or(PublishedBus{});
}

} // namespace

std::optional<QByteArray> SessionBusAddressOverride(const SessionBusClues& clues) {
    if (!clues.environmentAddress.isEmpty()) {
        return std::nullopt;
    }
    if (!clues.runtimeBusAddress.isEmpty()) {
        return clues.runtimeBusAddress;
    }
    if (!clues.publishedAddress.isEmpty() && clues.publishedIsUsersOwn) {
        return clues.publishedAddress;
    }
    return QByteArray(kRefusingBusAddress);
}

SessionBusClues LookForSessionBus(const std::function<void()>& meanwhile) {
    SessionBusClues clues{qgetenv("DBUS_SESSION_BUS_ADDRESS"), RuntimeBusAddress(), {}, {}};
    if (clues.environmentAddress.isEmpty() && clues.runtimeBusAddress.isEmpty()) {
        const PublishedBus published = PublishedBusOfTheDisplay(meanwhile);
        clues.publishedAddress = published.address;
        clues.publishedIsUsersOwn = published.usersOwn;
    }
    return clues;
}

} // namespace kreslitko
