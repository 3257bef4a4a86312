# SPDX-License-Identifier: MIT
"""What a blind user hears of the program with Orca, in an ordinary X11 session: at-spi's
accessibility bus published on the root window, a window manager, the screen reader switched
on. The buttons are heard by their names and roles in the user's language on every release;
where Qt announces (6.8 and later), each command that changes the picture is heard once, in
the program's language, and on every release the picture is read on request in flat review."""

import subprocess

import pytest

from harness.atspi_bus import switch_screen_reader_on, x11_desktop
from harness.orca import Orca
from harness.picture_texts import picture_text
from layout import BLACK, PLOT_POINTS

pytestmark = [pytest.mark.x11, pytest.mark.atspi, pytest.mark.orca]


# What Orca calls a button in each language; at-spi2-core 2.56 renamed "push button" to
# "button".
BUTTON_ROLE = {"en": ("push button", "button"), "cs": ("tlačítko",)}


def czech_locale(owner):
    """A Czech user's locale, made here: a minimal system has only C, and in C.UTF-8 the C
    library, whose catalogues give Orca its role names, ignores LANGUAGE on Debian 13."""
    folder = owner.directory / "locales"
    folder.mkdir()
    subprocess.run(["localedef", "-i", "cs_CZ", "-f", "UTF-8", str(folder / "cs_CZ.UTF-8")],
                   check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LANG": "cs_CZ.UTF-8", "LOCPATH": folder}


@pytest.fixture(params=BUTTON_ROLE)
def listening(request, start_x, start_openbox, launch, owner, hold):
    """Orca on an ordinary X11 desktop, then the program on it, both in the user's language;
    the language's code."""
    locale = czech_locale(owner) if request.param == "cs" else {}
    server, bus, _ = x11_desktop(start_x, start_openbox, hold, owner)
    switch_screen_reader_on(bus, owner.environment())
    orca = hold(Orca(owner, server, bus, **locale))
    app = launch(server, bus=bus, **locale)
    return orca, app, request.param


def button_heard(orca, code, name):
    """Waits until Orca has said the button's name and role."""
    heard = {f"{name} {role}" for role in BUTTON_ROLE[code]}
    orca.wait_for(lambda said: heard & set(said), 30, f"Orca to say {' or '.join(heard)}")


def test_orca_says_the_buttons_names_and_roles(listening):
    orca, app, code = listening
    button_heard(orca, code, "Sinus")
    app.key("Tab")
    button_heard(orca, code, "UvodPokus")


def test_orca_hears_each_change_of_the_picture_once_in_the_programs_language(listening,
                                                                            qt_version):
    """Each key is pressed once Orca has presented what the last one did, as a user would, so
    that no announcement meets a focus change still on its way."""
    orca, app, code = listening
    if qt_version < (6, 8):
        pytest.skip("Qt before 6.8 has no announcements: the description is read on request")
    plot = picture_text("black curve", code)
    figure_over_plot = picture_text("black/white figure over black curve", code)
    button_heard(orca, code, "Sinus")
    app.key("Return")
    orca.wait_for(lambda said: plot in said, 30, repr(plot))
    # "Sinus" again leaves the picture as it was.
    app.key("Return")
    app.key("Tab")
    button_heard(orca, code, "UvodPokus")
    app.key("Return")
    said = orca.wait_for(lambda said: figure_over_plot in said, 30, repr(figure_over_plot))
    assert said.count(plot) == 1 and said.count(figure_over_plot) == 1, said
    # The picture as the window opened is no change.
    assert picture_text("nothing drawn", code) not in said, said


def test_orca_reads_the_picture_on_request_in_flat_review(listening, qt_version):
    """What a user of Orca 43 presses to hear what a command drew, since no change of the
    picture reaches that Orca by itself: flat review to the top left, where the picture is
    (Orca+KP_7), then the object under review (Orca+KP_5), in the desktop layout with Insert as
    the Orca key."""
    orca, app, code = listening
    button_heard(orca, code, "Sinus")
    description = picture_text("black curve", code)
    app.key("Return")
    if qt_version >= (6, 8):
        orca.wait_for(lambda said: description in said, 30, "the announcement")
    else:
        assert app.wait_for_colours(PLOT_POINTS[:3], [BLACK] * 3) == [BLACK] * 3
    heard_before = len(orca.said())
    app.key("Insert+KP_Home")
    app.key("Insert+KP_Begin")
    # Orca 43 says the name and role, then the description; Orca 48 says all three at once.
    said = orca.wait_for(lambda said: any(description in text for text in said[heard_before:]),
                         30, repr(description))
    assert any(picture_text("name", code) in text for text in said[heard_before:]), said
