"""The announcement scroll: its paper, its roller, and the tag that closes it."""

from .lettering import gilded, seal
from .materials import BRASS, LACQUER, OLD_GOLD, PAPER, ROSEWOOD, VERMILION, shadow
from .picture import drawable
from .scenery import mountains, waves
from .shapes import GLOSS, cloud, notched
from .svg import circle, clip, downward, group, line, mirrored, path, pen, place, rect

# The roller stands 2 px in and is wider than the paper's picture, so the sheet is off centre in it.
LEFT, RIGHT, HEIGHT = 50, 1680, 875
_ROUNDING = downward("#00000070", (0.28, "#ffffff50"), (0.5, "#ffffff00"), "#000000a0")
_SILK = "#5e1510"


def _paper() -> str:
    mount = (LEFT, 0, RIGHT - LEFT, HEIGHT)
    sheet = (LEFT + 36, 48, RIGHT - LEFT - 72, HEIGHT - 48)
    hills = (mountains([(1180, 130, 110), (1400, 250, 90), (1590, 330, 90)], 820, "#6f7a70", "#4a4a40", 2)
             + mountains([(150, 130, 100), (360, 80, 110), (1300, 110, 100), (1520, 170, 90)], 860,
                         "#3f4a44", "#22272a", 8))
    return "".join([
        rect(*mount, fill=_SILK),
        group(waves(RIGHT, 0, HEIGHT, 18, OLD_GOLD, _SILK), clip_path=clip(rect(*mount)), opacity=0.35),
        rect(*sheet, filter=PAPER),
        group(hills, opacity=0.2, clip_path=clip(rect(*sheet))),
        rect(*sheet, **pen(OLD_GOLD, 3)),
        mirrored(875, place(1050, 140, cloud("#f3e7c9", "#a8703a"), scale=0.75)),
        rect(120, 204, 1490, 3, fill=VERMILION, opacity=0.75), rect(120, 211, 1490, 1, fill=VERMILION),
        seal("岫澜", 1572, 128, 34),
    ])


def _roller() -> str:
    def turned(*box: float, **style) -> str:
        return rect(*box, **style) + rect(*box, fill=_ROUNDING)

    knob = turned(2, 6, 30, 66, 13, filter=ROSEWOOD) + turned(30, 14, 18, 50, 3, fill="#d9a94f")
    return group(mirrored(862.5, knob), turned(46, 8, 1633, 62, 5, fill="#7c1c14"), filter=shadow(3, 5))


def _tag() -> str:
    threads = "".join(f"M{65 + step * 1.6} 222L{65 + step * 3.4} 257" for step in range(-4, 5))
    return group(
        line("M65 40V222", VERMILION, 5), circle(65, 98, 9, fill=BRASS), line(threads, "#cf3524", 3),
        rect(56, 210, 18, 14, 4, fill=BRASS),
        rect(8, 116, 115, 82, 14, filter=LACQUER), rect(8, 116, 115, 82, 14, fill=GLOSS),
        path(notched(14, 122, 103, 70, 7), "none", stroke=BRASS, stroke_width=2),
        gilded("关闭", 65.5, 160, 40), filter=shadow(2, 2))


def pictures():
    yield drawable("notice_view", 1692, HEIGHT, _paper())
    yield drawable("notice_stick", 1725, 84, _roller())
    yield drawable("notice_close_btn", 131, 263, _tag())
