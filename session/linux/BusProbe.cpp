// SPDX-License-Identifier: MIT
#include "BusProbe.h"

#include "SocketPeer.h"

#include <dbus/dbus.h>

#include <memory>

#include <unistd.h>

namespace kreslitko {

namespace {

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
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

struct Unref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};

using Connection = std::unique_ptr<DBusConnection, CloseAndUnref>;
using Message = std::unique_ptr<DBusMessage, Unref>;

bool ServerIsThisUser(DBusConnection* connection) {
    int socket = -1;
    return dbus_connection_get_socket(connection, &socket) && PeerRunsAs(socket, getuid());
}

QByteArray AccessibilityBusAddress(DBusConnection* connection) {
    const Message call(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                                    "GetAddress"));
    if (!call) {
        return {};
    }
    // Where no accessibility bus runs, none is started for the question.
    dbus_message_set_auto_start(call.get(), FALSE);
    constexpr int kReplyBoundMs = 1000;
    Error error;
    const Message reply(dbus_connection_send_with_reply_and_block(connection, call.get(),
                                                                  kReplyBoundMs, error.get()));
    const char* address = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), error.get(), DBUS_TYPE_STRING, &address,
                                         DBUS_TYPE_INVALID)) {
        return {};
    }
    return QByteArray(address);
}

} // namespace

BusProbe ProbeBus(const QByteArray& address) {
    Error error;
    const Connection connection(dbus_connection_open_private(address.constData(), error.get()));
    if (!connection || !ServerIsThisUser(connection.get()) ||
        !dbus_bus_register(connection.get(), error.get())) {
        return {};
    }
    return {true, AccessibilityBusAddress(connection.get())};
}

} // namespace kreslitko
