"""The few shapes that every button, panel and frame is made of."""

from dataclasses import dataclass
from functools import partial
from typing import Callable

from .lettering import carved, gilded
from .materials import (ASH, BRASS, EBONY, GOLD, INK, LACQUER, MAPLE, NIGHT, OLD_GOLD, ROSEWOOD,
                        SEPIA, SLATE, blur)
from .svg import (across, circle, downward, group, inset, line, mirrored, path, pen, place, polar,
                  radial, rect, through)


@dataclass(frozen=True)
class Finish:
    """What a plaque is made of, and how words and signs are put on it."""

    surface: str
    side: str
    inlay: str
    paint: str
    write: Callable[..., str]


RED = Finish(LACQUER, "#570a07", BRASS, "#f5d583", partial(gilded, edge="#5c0a06"))
LIGHT = Finish(MAPLE, "#7a4a1e", "#8a5420", SEPIA, partial(carved, colour=SEPIA))
GREY = Finish(ASH, "#6d624f", "#85775e", INK, partial(carved, colour=INK))
DARK = Finish(ROSEWOOD, "#220e05", BRASS, "#f5d583", gilded)
DULL = Finish(SLATE, "#171412", "#7b7266", "#b5ab9b", partial(gilded, fill="#b5ab9b", edge="#171412"))

GLOSS = downward("#ffffff38", (0.45, "#ffffff08"), (0.55, "#00000000"), "#00000038")
RIM_LIGHT = downward("#fffbe8c0", (0.35, "#fffbe818"), "#00000040")


def notched(x: float, y: float, width: float, height: float, notch: float) -> str:
    """The outline of a rectangle whose corners are bitten in, as on a name board."""
    arc = f"a{notch} {notch} 0 0 0"
    wide, high = width - 2 * notch, height - 2 * notch
    return (f"M{x + notch} {y}h{wide}{arc} {notch} {notch}v{high}{arc} {-notch} {notch}"
            f"h{-wide}{arc} {-notch} {-notch}v{-high}{arc} {notch} {-notch}z")


def plaque(width: float, height: float, finish: Finish) -> str:
    """A button's body. Its face is centred `PLAQUE_LIFT` above the picture's middle."""
    radius = min(18, height / 6)
    margin = min(9, height / 13)
    wide, high = width - 8, height - 14

    def face(drop: float = 0, **style) -> str:
        return rect(4, 3 + drop, wide, high, radius, **style)

    return "".join([
        face(7, opacity=0.65, filter=blur(1.8)),
        face(5, fill=finish.side),
        face(filter=finish.surface),
        face(fill=GLOSS),
        rect(5, 4, wide - 2, high - 2, radius - 1, **pen(RIM_LIGHT, 2)),
        line(notched(4 + margin, 3 + margin, wide - 2 * margin, high - 2 * margin, margin),
             finish.inlay, 2, opacity=0.85),
    ])


PLAQUE_LIFT = 4


def medallion(radius: float, finish: Finish) -> str:
    """A round plaque about the origin."""
    return "".join([
        circle(0, radius / 10, radius, opacity=0.65, filter=blur(radius / 26)),
        circle(0, 0, radius, fill=BRASS),
        circle(0, 0, radius * 0.9, filter=finish.surface),
        circle(0, 0, radius * 0.9, fill=GLOSS, stroke=finish.side, stroke_width=radius / 30),
    ])


def in_corners(width: float, height: float, ornament: str) -> str:
    """An ornament drawn for the top left corner, mirrored into all four."""
    top = mirrored(width / 2, ornament)
    return top + group(top, transform=f"matrix(1 0 0 -1 0 {height})")


def framed(width: float, height: float) -> str:
    """The frame of a panel. Its corners stay within 30 px, the smallest nine-grid margin in use."""
    bracket = path("M3 29V15Q3 3 15 3H29L25 8H29L24 14H18Q14 14 14 18V24L8 29V25Z", BRASS,
                   stroke="#4a2a08", stroke_width=0.8) + circle(9.5, 9.5, 2, fill="#6b4312")
    return "".join([
        inset(width, height, 8.5, 7, **pen("#5d3118", 10)),
        inset(width, height, 4, 11, **pen("#96602f", 1.5)),
        inset(width, height, 14, 3, **pen(OLD_GOLD, 2)),
        in_corners(width, height, bracket),
    ])


def panel(width: float, height: float, *under_frame: str) -> str:
    """A dialog's dark board."""
    return "".join([
        inset(width, height, 2, 14, opacity=0.7, filter=blur(1.2, 0.02)),
        inset(width, height, 8, 8, filter=EBONY),
        inset(width, height, 8, 8, fill=radial("#b8702c26", "#00000030", cy=0.25, r=0.85)),
        *under_frame,
        framed(width, height),
    ])


def tray(width: float, height: float, radius: float = 14, opacity: float = 0.6) -> str:
    """A dark recess that groups things and carries light text."""
    return (inset(width, height, 1, radius, fill=NIGHT, opacity=opacity)
            + inset(width, height, 1.5, radius, **pen(downward("#8a6431", "#b98f4a"), 1.5),
                    opacity=0.7))


def field(width: float, height: float) -> str:
    """A light recess for black text."""
    return (inset(width, height, 1.5, 10, fill="#f7eed8", stroke="#b98f4a", stroke_width=3)
            + rect(4, 3, width - 8, 9, 4, fill=downward("#5a3a1450", "#5a3a1400")))


def rule(x: float, y: float, width: float, height: float = 2) -> str:
    """A gold line that fades at both ends."""
    return rect(x, y, width, height,
                fill=across("#d9b06200", (0.12, "#d9b062a0"), (0.88, "#d9b062a0"), "#d9b06200"))


def _curl(x: float, y: float, radius: float, start: float) -> str:
    turns = (polar(radius * (1 - step / 46), start + step * 13) for step in range(40))
    return through((x + dx, y + dy) for dx, dy in turns)


def cloud(fill: str = GOLD, outline: str = "#6b4312") -> str:
    """A lucky cloud some 150 wide, its head at the origin and its tail to the right."""
    body = ("M-22 20C-46 22-50-10-26-12C-24-38 14-40 20-16C38-22 50-8 48 4"
            "C66 14 84 4 108 0C90 16 70 28 44 24C30 32 14 28 8 22C0 30-16 30-22 20Z")
    curls = _curl(-3, -8, 19, 200) + _curl(-28, 4, 11, 80) + _curl(31, 5, 13, 250)
    return path(body, fill, stroke=outline, stroke_width=2) + line(curls, outline, 2)


def cloud_pair(x: float, y: float, gap: float, scale: float, **style) -> str:
    """Two clouds that flank something `gap` wide and trail away from it."""
    return group(mirrored(x, place(x + gap / 2 + 46 * scale, y, cloud(), scale=scale)), **style)
