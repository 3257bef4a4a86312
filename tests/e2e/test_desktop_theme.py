# SPDX-License-Identifier: MIT
"""The form follows the desktop's palette: under a GNOME session set to a dark colour scheme its
background is dark, while the picture and the plot stay exactly as they are anywhere."""

import pytest

from layout import BLACK, PLOT_POINTS, WHITE

pytestmark = pytest.mark.x11

DARK_SETTINGS = """[Settings]
gtk-application-prefer-dark-theme=1
"""


def seed_dark_gtk_settings(home):
    folder = home / ".config" / "gtk-3.0"
    folder.mkdir(parents=True)
    (folder / "settings.ini").write_text(DARK_SETTINGS)


# How the session says it is dark: the theme it names, or the user's GTK settings.
DARK_SESSIONS = {
    "GTK_THEME=Adwaita:dark": {"GTK_THEME": "Adwaita:dark"},
    "dark GTK settings in the home": {},
}


def is_dark(colour):
    red, green, blue = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    return max(red, green, blue) < 0x60


def plot_picture(app):
    app.key("Return")
    app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS))
    return app.picture()


@pytest.mark.parametrize("session", DARK_SESSIONS)
def test_under_a_dark_gnome_the_form_is_dark_and_the_picture_white(shared_x, launch, owner,
                                                                    session_bus, session):
    server = shared_x()
    home = owner.directory / "dark-home"
    for folder in (".config", ".cache"):
        (home / folder).mkdir(parents=True)
    if session == "dark GTK settings in the home":
        seed_dark_gtk_settings(home)
    dark = launch(server, bus=session_bus, home=home, XDG_CURRENT_DESKTOP="GNOME",
                  **DARK_SESSIONS[session])
    background = dark.background()
    assert is_dark(background), f"the form's background is {background}"
    assert dark.colours([(0, 0), (160, 140)]) == [background] * 2
    dark_plot = plot_picture(dark)
    assert dark_plot.colours([(300, 20), (320, 280), (0, 0)]) == [WHITE] * 3
    dark.close()
    assert dark.program.wait(10) == 0

    plain = launch(server, bus=session_bus)
    assert not is_dark(plain.background())
    assert plot_picture(plain) == dark_plot, "the plot's pixels are those of a plain session"
