# SPDX-License-Identifier: MIT
"""What a screen reader is told of the picture, read from tests/support/picture_texts.tsv, the
table that the program's own tests read too."""

from pathlib import Path

TABLE = Path(__file__).resolve().parents[2] / "support" / "picture_texts.tsv"
LANGUAGES = ("en", "cs", "de")


def read_table(path=TABLE):
    texts = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            state, *columns = line.split("\t")
            texts[state] = dict(zip(LANGUAGES, columns, strict=True))
    return texts


TEXTS = read_table()


def picture_text(state, language="en"):
    """The text for a state ("name", "nothing drawn", "black/white figure over black curve")
    in a language."""
    return TEXTS[state][language]
