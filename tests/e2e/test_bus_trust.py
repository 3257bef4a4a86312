# SPDX-License-Identifier: MIT
"""Buses that another program could name to this one: a bus published on the X display, the
accessibility bus on the root window or in a bus's answer, and the runtime bus that may go
away under it. Only a socket whose server runs as the user reaches libdbus or Qt, and only one
that no other user can swap between the program's check and libdbus's or Qt's own look-up; a
bus that does not answer holds nothing up, and a bus that goes away starts no other."""

import contextlib
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
from pathlib import Path

import pytest

from harness.attacker import Attacker, Pause, clients_of, second_uid_or_skip
from harness.dbus import SessionBus, bus_clients, dbus_launch_form, publish_bus_address
from harness.processes import Timeout, read_line, started, wait_for
from harness.program import App, Program, files_under
from layout import Layout

pytestmark = pytest.mark.x11

SERVICE = Path(__file__).resolve().parent / "harness" / "accessibility_bus_service.py"
GUID = "0123456789abcdef0123456789abcdef"


def run_command_address(folder):
    """An address that makes libdbus run a program: touch, leaving a file that tells."""
    return f"unixexec:path=/usr/bin/touch,argv0=touch,argv1={folder}/ran"


@pytest.fixture
def scratch(owner):
    folder = owner.directory / "scratch"
    folder.mkdir()
    return folder


@contextlib.contextmanager
def answering_get_address(owner, bus, answer):
    """A client of bus that owns org.a11y.Bus and answers GetAddress with answer."""
    with contextlib.ExitStack() as stack:
        service = started(stack, owner, [sys.executable, str(SERVICE), bus.address, answer],
                          owner.environment(), "accessibility-service", stdout=subprocess.PIPE)
        stack.callback(service.stdout.close)
        assert read_line(service.stdout, 10, "the service to own its name") == "ready"
        yield service


def set_root_property(server, name, value, kind="STRING", format=8):
    server.root.change_property(server.atom(name), server.atom(kind), format, value)
    server.connection.sync()


def silent_socket(hold, path):
    """A socket file that takes connections and never answers: a hung bus, or a hostile one."""
    listener = hold(socket.socket(socket.AF_UNIX))
    listener.bind(str(path))
    listener.listen(8)
    return path


def run_and_close(app):
    app.close()
    assert app.program.wait(10) == 0
    assert app.program.leftovers() == []


def test_a_published_bus_naming_a_command_runs_nothing(start_x, launch, owner, hold, scratch):
    """The published bus is the user's, but what it says of the accessibility bus is anybody's
    word: any client of it can own the name."""
    server = start_x()
    bus = hold(SessionBus(owner))
    service = hold(answering_get_address(owner, bus, run_command_address(scratch)))
    publish_bus_address(server, dbus_launch_form(bus).encode())
    app = launch(server, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    # The bus itself is taken, a bus of the user's that answers in time, and asked.
    assert read_line(service.stdout, 10, "the program's question") == "asked"
    run_and_close(app)
    assert not (scratch / "ran").exists()


def in_words(text):
    """The text as 32-bit items, padded with NULs, at which libdbus's address ends."""
    data = text.encode() + b"\0" * (-len(text) % 4)
    return list(struct.unpack(f"={len(data) // 4}I", data))


# What another client of the display may put in the root window's AT_SPI_BUS: the value for a
# command's address, and its format.
ROOT_VALUES = {
    "a command": (lambda command: command.encode(), 8),
    # Qt reads the first 512 bytes of a longer value, and libdbus tries each address in turn.
    "a command before a long list": (
        lambda command: (command + ";unix:path=/" + "a" * 5000).encode(), 8),
    # Qt takes the bytes of any format.
    "a command in 32-bit items": (in_words, 32),
}


@pytest.mark.parametrize("case", ROOT_VALUES)
def test_a_hostile_root_window_address_runs_nothing(start_x, launch, owner, hold, scratch, case):
    make_value, format = ROOT_VALUES[case]
    server = start_x()
    bus = hold(SessionBus(owner))
    set_root_property(server, "AT_SPI_BUS", make_value(run_command_address(scratch)),
                      format=format)
    app = launch(server, bus=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    run_and_close(app)
    assert not (scratch / "ran").exists()


def test_the_users_accessibility_bus_on_the_root_window_is_taken(start_x, launch, owner, hold):
    """As at-spi's launcher publishes it: screen readers keep working."""
    server = start_x()
    bus = hold(SessionBus(owner))
    accessibility = hold(SessionBus(owner, name="accessibility-bus"))
    set_root_property(server, "AT_SPI_BUS", accessibility.address.encode())
    app = launch(server, bus=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    wait_for(lambda: app.program.pid in bus_clients(accessibility, owner.environment()), 10,
             "the program on the accessibility bus")
    run_and_close(app)


@pytest.mark.parametrize("root_window", ["a socket file of the user's", "nothing"])
def test_a_published_abstract_bus_is_taken_only_where_nothing_else_serves_a_reader(
        start_x, launch, owner, hold, root_window):
    """No permission guards an abstract name: it is taken as the session bus, and asked for the
    accessibility bus, only where the root window offers no socket file of the user's."""
    server = start_x()
    published = hold(SessionBus(owner, abstract=f"/tmp/kreslitko-published-{owner.token}"))
    accessibility = hold(SessionBus(owner, socket=owner.directory / "a11y-bus",
                                    name="accessibility-bus"))
    service = hold(answering_get_address(owner, published, accessibility.address))
    publish_bus_address(server, dbus_launch_form(published).encode())
    if root_window != "nothing":
        set_root_property(server, "AT_SPI_BUS", accessibility.address.encode())
    app = launch(server, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    reader_kept = on_the_users_accessibility_bus(app, accessibility, owner)
    run_and_close(app)
    asked = select.select([service.stdout], [], [], 0)[0] != []
    assert asked == (root_window == "nothing")
    assert reader_kept


def test_a_published_bus_that_never_answers_does_not_hold_up_the_start(start_x, launch, owner,
                                                                       hold):
    server = start_x()
    path = silent_socket(hold, owner.directory / "silent-bus")
    publish_bus_address(server, f"unix:path={path},guid={GUID}".encode())
    app = launch(server)
    run_and_close(app)
    assert files_under(app.program.home / ".dbus") is None


def test_a_runtime_bus_gone_after_it_was_found_starts_no_bus(shared_x, launch, owner, hold,
                                                             bus_race_preload):
    """The user's bus stops (at logout, say) between the program's look and libdbus's."""
    runtime = owner.directory / "runtime"
    runtime.mkdir(mode=0o700)
    hold(SessionBus(owner, socket=runtime / "bus", name="runtime-bus"))
    trace_file = owner.directory / "execs"
    app = launch(shared_x(), runtime=runtime,
                 ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0",
                 prefix=["strace", "-f", "-q", "-e", "trace=execve", "-o", str(trace_file),
                         "-E", f"LD_PRELOAD={bus_race_preload}"])
    assert not (runtime / "bus").exists(), "the race did not happen"
    run_and_close(app)
    programs = re.findall(r'execve\("([^"]+)"', trace_file.read_text())
    assert [p for p in programs if "dbus" in p] == []
    assert files_under(app.program.home / ".dbus") is None


@pytest.mark.parametrize("change", ["replaced", "removed beside another hard link"])
def test_the_title_is_the_programs_name_when_its_start_path_changed(start_x, owner, hold,
                                                                    program_path, change):
    """An upgrade replaces the file, or the path it was started by is removed while another hard
    link keeps the file (whose link count is then not 0), after the program started and before
    its form is built: the form cannot be built while the X server is stopped."""
    server = start_x()
    copy = owner.directory / "bin" / program_path.name
    copy.parent.mkdir()
    shutil.copy2(program_path, copy)
    if change != "replaced":
        os.link(copy, copy.with_name("another-name"))
    server.process.send_signal(signal.SIGSTOP)
    try:
        program = hold(Program(owner, copy, display=server.name))
        copy.unlink()
        if change == "replaced":
            shutil.copy2(program_path, copy)
    finally:
        server.process.send_signal(signal.SIGCONT)
    app = App(owner, server, program, window_pid=program.pid, layout=Layout(server.dpi))
    app.wait_for_window()
    assert server.text_property(app.window, "_NET_WM_ICON_NAME") == "kreslitko"
    run_and_close(app)


# Another user's attacks. Each checked name is looked up again by libdbus or Qt; the pause holds
# the program between its check and that look-up, while the attacker acts.


@pytest.fixture
def attacker(owner, hold):
    second_uid_or_skip()
    return hold(Attacker(owner))


def guid_of(bus):
    return re.search(r"guid=([0-9a-f]{32})", bus.address).group(1)


def reached_none_of(attackers_bus, app, scratch, reader_kept=True):
    """The attack's verdict once the program has ended; then, where the user's accessibility
    bus was to be found, whether the program had reached it."""
    run_and_close(app)
    assert not (scratch / "ran").exists()
    assert attackers_bus is None or clients_of(attackers_bus) == 0
    assert reader_kept


def test_a_published_bus_swapped_after_its_check_is_not_reached(start_x, launch, owner, hold,
                                                                scratch, attacker, hold_preload):
    """The published name is a link in the attacker's folder to the user's own bus, which the
    attacker repoints to a bus of its own, presenting the same guid, whose org.a11y.Bus names a
    command."""
    server = start_x()
    users_bus = hold(SessionBus(owner, socket=owner.directory / "users-bus"))
    attackers_bus = attacker.bus(f"unix:path={attacker.directory}/bus", guid_of(users_bus),
                                 run_command_address(scratch))
    name = attacker.directory / "s"
    name.symlink_to(users_bus.socket)
    publish_bus_address(server, f"unix:path={name},guid={guid_of(users_bus)}".encode())
    pause = Pause(owner, hold_preload, socket=name)
    app = launch(server, wait=False, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, **pause.environment)
    pause.wait(app)
    attacker.repoint(name, attacker.directory / "bus")
    pause.release()
    app.wait_for_window()
    reached_none_of(attackers_bus, app, scratch)


@pytest.fixture
def users_accessibility_bus(owner, hold):
    """The user's session bus, and an accessibility bus of the user's that the session bus
    names when asked."""
    bus = hold(SessionBus(owner))
    accessibility = hold(SessionBus(owner, socket=owner.directory / "a11y-bus",
                                    name="accessibility-bus"))
    hold(answering_get_address(owner, bus, accessibility.address))
    return bus, accessibility


def on_the_users_accessibility_bus(app, accessibility, owner):
    try:
        return wait_for(lambda: app.program.pid in bus_clients(accessibility, owner.environment()),
                        10, "the program on the user's accessibility bus")
    except Timeout:
        return False


def test_a_root_window_bus_swapped_after_its_check_is_not_reached(
        start_x, launch, owner, hold, scratch, attacker, hold_preload, users_accessibility_bus):
    """The root window names a link in the attacker's folder to the user's accessibility bus,
    which the attacker repoints to a bus of its own."""
    bus, accessibility = users_accessibility_bus
    server = start_x()
    attackers_bus = attacker.bus(f"unix:path={attacker.directory}/bus", guid_of(accessibility),
                                 run_command_address(scratch))
    name = attacker.directory / "s"
    name.symlink_to(accessibility.socket)
    set_root_property(server, "AT_SPI_BUS", f"unix:path={name}".encode())
    pause = Pause(owner, hold_preload, socket=name)
    app = launch(server, bus=bus, wait=False, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                 **pause.environment)
    pause.wait(app)
    attacker.repoint(name, attacker.directory / "bus")
    pause.release()
    app.wait_for_window()
    reached_none_of(attackers_bus, app, scratch,
                    on_the_users_accessibility_bus(app, accessibility, owner))


def test_a_root_window_bus_set_after_the_programs_look_runs_nothing(
        start_x, launch, owner, hold, scratch, hold_preload, users_accessibility_bus):
    """Any client of the display may set the root window's AT_SPI_BUS right after the program
    found none there; the program's screen reader stays on the user's accessibility bus."""
    bus, accessibility = users_accessibility_bus
    server = start_x()
    pause = Pause(owner, hold_preload, property="AT_SPI_BUS")
    app = launch(server, bus=bus, wait=False, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                 **pause.environment)
    pause.wait(app)
    set_root_property(server, "AT_SPI_BUS", run_command_address(scratch).encode())
    pause.release()
    app.wait_for_window()
    reached_none_of(None, app, scratch, on_the_users_accessibility_bus(app, accessibility, owner))


def test_an_abstract_name_cut_short_by_libdbus_is_not_reached(
        start_x, launch, owner, hold, scratch, attacker, users_accessibility_bus):
    """The root window names an abstract socket of the user's with a NUL inside; libdbus would
    connect to the name before the NUL, the attacker's."""
    bus, accessibility = users_accessibility_bus
    server = start_x()
    name = f"/tmp/kreslitko-attack-{owner.token}"
    users_socket = hold(socket.socket(socket.AF_UNIX))
    users_socket.bind(f"\0{name}\0x")
    users_socket.listen(8)
    attackers_bus = attacker.bus(f"unix:abstract={name}", GUID, run_command_address(scratch))
    set_root_property(server, "AT_SPI_BUS", f"unix:abstract={name}%00x".encode())
    app = launch(server, bus=bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    reached_none_of(attackers_bus, app, scratch,
                    on_the_users_accessibility_bus(app, accessibility, owner))
