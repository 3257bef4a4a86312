// SPDX-License-Identifier: MIT
#include "BusProbe.h"

#include "SocketPeer.h"

#include <dbus/dbus.h>

#include <memory>

#include <unistd.h>

namespace kreslitko {

namespace {

// Greets a bus over a private libdbus connection, which is not shared with other code in the
// process and so can be closed here. ProbeBus opens it, has ServerIsThisUser compare the server's
// user with this process's, and only then registers. Error and Connection release what libdbus
// allocated on each way out.
class Error {
public:
    Error() { dbus_error_init(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { dbus_error_free(&error); }
    DBusError* get() { return &error; }

private:
    DBusError error;
};

struct CloseAndUnref {
    void operator()(DBusConnection* connection) const {
        // A private connection must be closed before its last reference goes.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

using Connection = std::unique_ptr<DBusConnection, CloseAndUnref>;

bool ServerIsThisUser(DBusConnection* connection) {
    int socket = -1;
    return dbus_connection_get_socket(connection, &socket) && PeerRunsAs(socket, getuid());
}

} // namespace

bool ProbeBus(const QByteArray& address) {
    Error error;
    const Connection connection(dbus_connection_open_private(address.constData(), error.get()));
    return connection && ServerIsThisUser(connection.get()) &&
           dbus_bus_register(connection.get(), error.get());
}

} // namespace kreslitko
