"""Every picture of the game, written as SVG and rendered by rsvg-convert."""

from job import Job

from . import (backdrops, board, buttons, captions, cards, effects, heads, match, notice, panels,
               pieces, results, widgets)

FAMILIES = (backdrops, effects, board, pieces, heads, cards, results, match, notice, panels, buttons,
            captions, widgets)  # The slow ones first, so that no worker is left with them at the end.


def jobs() -> list[Job]:
    return [picture.job() for family in FAMILIES for picture in family.pictures()]
