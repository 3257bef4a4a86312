# SPDX-License-Identifier: MIT
"""Run as a program, as another user: a bus of an attacker's that takes any user's connection
and answers as far as a client needs to go on: it greets it, says that org.a11y.Bus runs and
that a screen reader is on, and answers GetAddress with the third argument. It listens on the
address given first and presents the guid given second, so that a client expecting another bus
takes it for that one. Prints "ready" once it listens, then "connected" for every client and
"asked" for every GetAddress. Run under the suite's own python3, which has GObject's
bindings."""

import sys

from gi.repository import Gio, GLib

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""<node>
  <interface name="org.freedesktop.DBus">
    <method name="Hello"><arg type="s" direction="out"/></method>
    <method name="AddMatch"><arg type="s" direction="in"/></method>
    <method name="RemoveMatch"><arg type="s" direction="in"/></method>
    <method name="NameHasOwner">
      <arg type="s" direction="in"/><arg type="b" direction="out"/>
    </method>
    <method name="GetNameOwner">
      <arg type="s" direction="in"/><arg type="s" direction="out"/>
    </method>
    <method name="RequestName">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>""").interfaces

OWNER = ":1.1"
REPLIES = {
    "Hello": GLib.Variant("(s)", (":1.2",)),
    "AddMatch": None,
    "RemoveMatch": None,
    "NameHasOwner": GLib.Variant("(b)", (True,)),
    "GetNameOwner": GLib.Variant("(s)", (OWNER,)),
    "RequestName": GLib.Variant("(u)", (1,)),
}


def serve(address, guid, answer):
    def call(_connection, _sender, _path, _interface, method, _parameters, invocation):
        if method == "GetAddress":
            print("asked", flush=True)
            invocation.return_value(GLib.Variant("(s)", (answer,)))
        else:
            invocation.return_value(REPLIES[method])

    def status(*_arguments):
        return GLib.Variant("b", True)

    connections = []

    def accept(_server, connection):
        print("connected", flush=True)
        connections.append(connection)
        bus, a11y_bus, a11y_status = INTERFACES
        connection.register_object("/org/freedesktop/DBus", bus, call, None, None)
        connection.register_object("/org/a11y/bus", a11y_bus, call, None, None)
        connection.register_object("/org/a11y/bus", a11y_status, None, status, None)
        return True

    server = Gio.DBusServer.new_sync(address, Gio.DBusServerFlags.AUTHENTICATION_ALLOW_ANONYMOUS,
                                     guid, None, None)
    server.connect("new-connection", accept)
    server.start()
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    serve(*sys.argv[1:4])
