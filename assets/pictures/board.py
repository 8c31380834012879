"""The board, and the marks that lie on it."""

from typing import Callable

from .lettering import BRUSH, spaced
from .materials import HONEY, JADE, blur
from .picture import drawable
from .pieces import CELL
from .shapes import RIM_LIGHT, in_corners
from .svg import Point, across, circle, ellipse, group, line, pen, radial, rect, through

WIDTH, HEIGHT = 1016, 1080
FIRST_POINT = (92, 70)  # With the picture at x 472, the centre of the top left cell.
LINE_COLOUR = "#4f2a0d"

_MARKED_POINTS = [(file, rank) for rank in (2, 7) for file in (1, 7)] + \
                 [(file, rank) for rank in (3, 6) for file in range(0, 9, 2)]


def _point_marks() -> list[list[Point]]:
    """The little angles round the cannons' and pawns' points; none lies outside the grid."""
    near, far = 0.075, 0.24
    return [[(file + dx * near, rank + dy * far), (file + dx * near, rank + dy * near),
             (file + dx * far, rank + dy * near)]
            for file, rank in _MARKED_POINTS for dx in (-1, 1) for dy in (-1, 1)
            if 0 <= file + dx <= 8]


def grid(project: Callable[[float, float], Point]) -> tuple[str, str]:
    """The outlines of the lines and of the border; `project` maps (file, rank) to the picture."""
    ranks = [[(0, rank), (8, rank)] for rank in range(10)]
    edges = [[(file, 0), (file, 9)] for file in (0, 8)]
    files = [[(file, top), (file, top + 4)] for file in range(1, 8) for top in (0, 5)]
    palaces = [[(file, top), (8 - file, top + 2)] for file in (3, 5) for top in (0, 7)]
    border = [(-0.1, -0.1), (8.1, -0.1), (8.1, 9.1), (-0.1, 9.1)]

    def outline(points: list[Point]) -> str:
        return through(project(*point) for point in points)

    return "".join(map(outline, ranks + edges + files + palaces + _point_marks())), outline(border) + "Z"


def _from_above(file: float, rank: float) -> Point:
    return FIRST_POINT[0] + file * CELL, FIRST_POINT[1] + rank * CELL


def _engraving(colour: str) -> str:
    lines, border = grid(_from_above)
    river = (spaced(words, *_from_above(file, 4.5), 70, colour, BRUSH, pitch=1.7, weight=0.022)
             for words, file in (("楚河", 2), ("漢界", 6)))
    return line(lines, colour, 2.4) + line(border, colour, 5) + "".join(river)


def _board() -> str:
    def slab(drop: float = 0, **style) -> str:
        return rect(22, 4 + drop, WIDTH - 44, HEIGHT - 16, 18, **style)

    return "".join([
        slab(8, opacity=0.9, filter=blur(8, 0.03)),
        slab(9, fill=across("#5d3512", "#8a5725", "#55300f")),
        slab(filter=HONEY),
        slab(fill=radial("#fff2cc30", (0.6, "#fff2cc00"), "#6b350848", cx=0.46, cy=0.42, r=0.8)),
        rect(24, 6, WIDTH - 48, HEIGHT - 20, 16, **pen(RIM_LIGHT, 3)),
        group(_engraving("#ffe9bd"), transform="translate(1 1.5)", opacity=0.6),
        _engraving(LINE_COLOUR),
    ])


def _brackets(colour: str) -> str:
    """Corners, because they stay in sight round a piece that stands on them."""
    corner = "M6 29V12Q6 6 12 6H29"
    return (in_corners(CELL, CELL, line(corner, "#fffdf2", 10) + line(corner, colour, 6))
            + circle(52, 52, 9, fill=colour, stroke="#fffdf2", stroke_width=3))


def _halo(colour: str) -> str:
    return (circle(52, 52, 50.5, fill=colour, opacity=0.45) + circle(52, 52, 51, **pen("#fffdf2", 1.6))
            + circle(52, 52, 48.2, **pen(colour, 4.5)))


def _hint_dot() -> str:
    return (circle(19, 21, 14, opacity=0.5, filter=blur(1.6))
            + circle(19, 19, 13.5, fill=JADE, stroke="#f2fff6", stroke_width=2.5)
            + ellipse(17, 13.5, 6, 3.5, fill="#fff", opacity=0.55))


def pictures():
    yield drawable("board_bg", WIDTH, HEIGHT, _board())
    yield drawable("chesshint", 40, 40, _hint_dot())
    for prefix, colour in (("b", "#1467c8"), ("r", "#d8281c")):
        yield drawable(f"{prefix}chess_hint", CELL, CELL, _brackets(colour))
        yield drawable(f"{prefix}chess_bg", CELL, CELL, _halo(colour))
