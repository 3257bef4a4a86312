# SPDX-License-Identifier: MIT
"""The colour chooser under Wine: OK takes the colour, Cancel changes nothing, the chooser opens
on the colour last taken, and what it keeps is written neither to the registry nor the disk."""

from harness.processes import wait_for
from harness.wine import stop_wineserver
from layout import RED

GREEN = "00C800"
# Inside UvodPokus's square and circle, where the fill colour shows, and the square's red edge.
FILLED = [(200, 200), (110, 250), (105, 105)]
EDGE = (100, 150)


def open_chooser(app):
    app.click("Barva vyplne")
    app.wait_for_chooser(30)


def leave_chooser(app, key):
    app.key(key)
    app.wait_for_chooser_to_close()
    wait_for(lambda: app.server.active_window() == app.window.id, 10,
             "the form to have the focus back")


def type_colour(app, colour):
    """Into the chooser's HTML field, which Alt+H reaches."""
    app.key("alt+h", "ctrl+a")
    app.input.type(f"#{colour.lower()}")


def fill_after_uvodpokus(app, expected):
    app.click("UvodPokus")
    return app.wait_for_colours([*FILLED, EDGE], [*expected, RED])


def test_ok_takes_the_colour_and_the_next_chooser_opens_on_it(app):
    open_chooser(app)
    type_colour(app, GREEN)
    leave_chooser(app, "Return")
    assert fill_after_uvodpokus(app, [GREEN] * 3) == [GREEN] * 3 + [RED]
    app.click("Smazat")
    # Enter at once confirms the colour the chooser opened on.
    open_chooser(app)
    leave_chooser(app, "Return")
    assert fill_after_uvodpokus(app, [GREEN] * 3) == [GREEN] * 3 + [RED]


def test_cancel_changes_nothing(app):
    app.click("UvodPokus")
    before = app.wait_for_colours([*FILLED, EDGE], [])
    open_chooser(app)
    type_colour(app, GREEN)
    leave_chooser(app, "Escape")
    app.click("Smazat")
    assert fill_after_uvodpokus(app, before[:3]) == before


def test_nothing_is_written_into_the_prefix(app):
    prefix = app.prefix
    keys, files = prefix.registry_keys(), prefix.files()
    # Custom colours too: Qt's dialog would keep those in the user's settings.
    open_chooser(app)
    type_colour(app, GREEN)
    app.key("alt+a")
    leave_chooser(app, "Return")
    app.close()
    assert app.program.wait(20) == 0
    stop_wineserver(prefix.environment())
    new_keys = {k: v - keys.get(k, set()) for k, v in prefix.registry_keys().items()}
    assert {k: v for k, v in new_keys.items() if v} == {}
    assert prefix.files() == files
