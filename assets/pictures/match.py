"""The dial shown while an opponent is sought: jade drains away from over vermilion."""

from .lettering import brushed, spaced
from .materials import BRASS, ROSEWOOD, shadow
from .picture import drawable
from .scenery import waves
from .shapes import GLOSS, cloud_pair
from .svg import circle, clip, group, pen, place, radial

WINDOW = 106  # The radius of the frame's opening.


def _filling(bright: str, deep: str) -> str:
    return "".join([
        circle(122, 110, WINDOW + 3, fill=radial(bright, deep, cy=0.35, r=0.65)),
        group(waves(244, 0, 220, 22, "#fff", deep), opacity=0.16, clip_path=clip(circle(122, 110, WINDOW))),
        brushed("弈", 122, 108, 140),
    ])


def _frame() -> str:
    outer, middle = WINDOW + 58, WINDOW + 29
    ring = circle(0, 0, middle, **pen("#000", 58))
    names = (place(0, 0, spaced(character, 0, -middle, 32, "#f0cd82"), turn=index * 360 / 14)
             for index, character in enumerate("帥仕相傌俥炮兵將士象馬車砲卒"))
    # A filter's region is that of the geometry without the stroke: the unseen disc widens it.
    wood = group(circle(0, 0, outer, opacity=0), ring, filter=ROSEWOOD)
    return place(212, 190, group(wood, filter=shadow(6, 4)), circle(0, 0, middle, **pen(GLOSS, 58)),
                 circle(0, 0, outer, **pen(BRASS, 6)), circle(0, 0, WINDOW + 2, **pen(BRASS, 7)), *names,
                 cloud_pair(0, 136, 130, 0.9, filter=shadow(3, 3)))


def pictures():
    yield drawable("match_red_bg", 244, 220, _filling("#d8402a", "#6e0e0a"))
    yield drawable("match_front", 244, 220, _filling("#2fb785", "#08503a"))
    yield drawable("match_middle", 424, 380, _frame())
