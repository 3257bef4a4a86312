# SPDX-License-Identifier: MIT
"""Run as a program: owns org.a11y.Bus on the bus whose address is the first argument and answers
GetAddress with the second, as any client of a bus could; prints "ready" once it owns the name,
then "asked" for every question. Run under the suite's own python3, which has GObject's
bindings (pyatspi needs them)."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.a11y.Bus">
  <method name="GetAddress"><arg type="s" direction="out"/></method>
</interface></node>"""


def serve(address, answer):
    connection = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(_connection, _sender, _path, _interface, _method, _parameters, invocation):
        print("asked", flush=True)
        invocation.return_value(GLib.Variant("(s)", (answer,)))

    connection.register_object("/org/a11y/bus", Gio.DBusNodeInfo.new_for_xml(INTERFACE)
                               .interfaces[0], call, None, None)
    do_not_queue = 4
    connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", do_not_queue)),
                         None, Gio.DBusCallFlags.NONE, 10000, None)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    serve(sys.argv[1], sys.argv[2])
