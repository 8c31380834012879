"""The pieces: one turned disc, fourteen faces, and the small marks of captured pieces."""

from .lettering import SANS, carved, spaced, text
from .materials import BOXWOOD, INK, LACQUER, VERMILION, blur
from .picture import Picture, drawable
from .svg import across, circle, downward, group, inset, path, pen, place, radial

CELL = 104
RADIUS = 45
FACE = (52, 48.5)  # The top's centre; the disc's side and shadow fill the cell below it.

KINDS = ("king", "bishop", "elephant", "horse", "rook", "cannon", "pawn")
SIDES = (("r", "帥仕相傌俥炮兵", VERMILION), ("b", "將士象馬車砲卒", INK))
COLOURS = {character: colour for _, characters, colour in SIDES for character in characters}

_SIDE = across("#7a4a1e", (0.35, "#c08b4c"), "#5d3512")
_DOME = radial("#ffffff48", (0.72, "#ffffff00"), (0.86, "#8a4d1428"), "#5a2c0590",
               cx=0.46, cy=0.42, r=0.58)


def disc(thickness: float = 5.5) -> str:
    """A blank piece with its shadow, the centre of its top at the origin."""
    bulge = thickness / 14  # A piece seen from the side is a drum, not a cylinder.
    side = (f"M-45 0q{-bulge} {thickness / 2} 0 {thickness}a45 45 0 0 0 90 0"
            f"q{bulge} {-thickness / 2} 0 {-thickness}z")
    return "".join([
        circle(1 + thickness / 6, thickness * 1.2, 44, opacity=0.6, filter=blur(1.4 + thickness / 14)),
        path(side, _SIDE),
        circle(0, 0, RADIUS, filter=BOXWOOD),
        circle(0, 0, RADIUS, fill=_DOME),
        circle(0, 0, 43, **pen(downward("#fffbe8f0", (0.6, "#fffbe800")), 2)),
    ])


def face(character: str) -> str:
    colour = COLOURS[character]
    return (circle(0.4, 1, 37, **pen("#fff6dc", 1.6))
            + circle(0, 0, 37, **pen(colour, 1.6), opacity=0.85)
            + carved(character, 0, -0.5, 55, colour))


def piece(character: str, thickness: float = 5.5) -> str:
    return disc(thickness) + face(character)


def _lifted_disc() -> str:
    return "".join([
        circle(0, 3, 48, fill="#ffe36b", filter=blur(1.6)),
        disc(),
        circle(0, 0, RADIUS, fill="#fffbe0", opacity=0.4),
        circle(0, 0, 44, **pen("#ffcf33", 3.5)),
    ])


def _captured(character: str) -> str:
    """At half size the ring would crowd the character, so it is left out."""
    return place(25, 23.5, disc(), spaced(character, 0, -1, 66, COLOURS[character], weight=0.02),
                 scale=0.5)


def _count(digit: int) -> str:
    return group(inset(22, 28, 1, 8, filter=LACQUER), inset(22, 28, 1, 8, **pen("#ffe9b0", 1.5)),
                 text(str(digit), 11, 14, 22, "#fff", SANS))


def _icon() -> str:
    return place(128, 120, piece("帥", 7), scale=2.5)


def pictures():
    yield drawable("chess_bg", CELL, CELL, place(*FACE, disc()))
    yield drawable("selected", CELL, CELL, place(*FACE, _lifted_disc()))
    for prefix, characters, _ in SIDES:
        for kind, character in zip(KINDS, characters):
            yield drawable(prefix + kind, CELL, CELL, place(*FACE, face(character)))
            yield drawable(f"{prefix}{kind}_dead", 50, 50, _captured(character))
    for digit in range(2, 6):
        yield drawable(f"num_{digit}", 22, 28, _count(digit))
    yield Picture("icon.png", 256, 256, _icon())
