"""The flip-books: a brush word that lands, holds and fades, and the burst of a capture."""

from dataclasses import dataclass
from functools import cache
from random import Random

from .lettering import BRUSH, spaced
from .materials import GOLD, blur, ragged, shadow
from .picture import drawable
from .svg import circle, downward, ellipse, group, line, path, pen, place, polar, radial, through

SIZE = 644


@dataclass(frozen=True)
class Word:
    name: str
    frames: int
    characters: str
    blot: str
    stroke: str
    letters: str


_PALE = downward("#ffffff", (0.55, "#f3ecd9"), "#cfc4a8")
WORDS = (
    Word("check", 12, "将军", "#16100e", "#c9281c", GOLD),
    Word("kill", 14, "绝杀", "#8f130e", "#16100e", GOLD),
    Word("stuck", 12, "困毙", "#121a24", "#2f6aa3", _PALE),
    Word("timeout", 10, "超时", "#1c1410", "#d9701a", _PALE),
)

# (scale, opacity) of the word in its first frames, and opacity in its last ones.
_LANDING = ((1.42, 0.4), (1.2, 0.85), (0.94, 1), (1.03, 1))
_FADING = (0.8, 0.5, 0.18)
_IMPACT = 2


@cache
def _brush_circle(colour: str, progress: float) -> str:
    """One round stroke, drawn hair by hair: the brush lands full and runs dry."""
    random = Random(5)
    hairs = []
    for index in range(34):
        offset = index / 33 - 0.5
        start = 118 + 60 * offset ** 2 + random.uniform(0, 5)
        sweep = min(random.uniform(250, 345) - 120 * offset ** 2, 345 * progress * random.uniform(0.9, 1))
        points = (polar(232 + offset * (66 - sweep * step / 480) + step / 6, start + sweep * step / 48)
                  for step in range(49))
        hairs.append(line(through(points), colour, random.uniform(1.4, 4.6)))
    return group(*hairs, filter=ragged(5))


def _splashes(colour: str, spread: float) -> str:
    random = Random(11)
    drops = (place(0, 0, ellipse(200 + random.uniform(40, 104) * spread, 0, size * 1.5, size, fill=colour),
                   turn=random.uniform(0, 360))
             for size in (random.uniform(1.3, 2.7) ** 2 for _ in range(38)))
    return group(*drops, filter=ragged(5))


def _word_frame(word: Word, frame: int) -> str:
    scale, strength = _LANDING[frame] if frame < len(_LANDING) else (1 + (frame - 4) * 0.008, 1)
    into_fade = frame - (word.frames - len(_FADING))
    opacity = _FADING[into_fade] if into_fade >= 0 else 1
    since_impact = frame - _IMPACT
    layers = [
        circle(0, 0, 218 * min(1, 0.62 + frame * 0.19), fill=word.blot, opacity=0.92 * strength,
               filter=ragged(34, 0.022)),
        circle(0, 0, 200, fill=radial("#ffd9a050", "#ffd9a000"),
               opacity=strength * (1 - frame / word.frames)),
        place(0, 0, _brush_circle(word.stroke, min(1, (frame + 1) / 4)), turn=frame * 2.5),
    ]
    if since_impact >= 0:
        layers.append(_splashes(word.blot, 1 - 0.4 / (1 + since_impact)))
    if 0 <= since_impact < 3:
        layers.append(circle(0, 0, 240 + since_impact * 30, **pen("#fff0b8", 14 - since_impact * 4),
                             opacity=0.8 - since_impact * 0.27, filter=blur(4, 0.1)))
    letters = group(spaced(word.characters, 0, 0, 212, "#1b0703", BRUSH, pitch=0.98, weight=0.1),
                    spaced(word.characters, 0, -3, 212, word.letters, BRUSH, pitch=0.98, weight=0.05),
                    filter=ragged(4, 0.09))
    glow = shadow(16, 0, "#ffe9a0") if since_impact == 0 else shadow(6, 7)
    layers.append(place(0, 0, letters, scale=scale + max(0, into_fade + 1) * 0.04, turn=-5,
                        opacity=strength, filter=glow))
    return place(SIZE / 2, SIZE / 2, *layers, opacity=opacity)


def _burst(frame: int) -> str:
    """A flash that breaks up into sparks."""
    random = Random(3)
    flash_size, spark_start = ((44, 0), (62, 22), (40, 38), (14, 50))[frame]
    points = [polar(flash_size * (random.uniform(0.7, 1) if index % 2 else 0.36),
                    index * 20 + random.uniform(-5, 5))
              for index in range(18)]
    flash = path(through(points) + "Z", radial("#ffffff", (0.45, "#fff0a0"), "#ff8a1e"), stroke="#c9281c",
                 stroke_width=2, opacity=(1, 1, 0.55, 0.3)[frame])
    sparks = (place(0, 0, ellipse((spark_start + 9) * random.uniform(0.75, 1), 0, random.uniform(3, 6), 2,
                                  fill=random.choice(("#fff6cf", "#d8281c", "#5d3512"))),
                    turn=angle + random.uniform(-9, 9)) for angle in range(0, 360, 20))
    glow = circle(0, 0, 64, fill=radial("#fff6cf", (0.5, "#ffb02ea0"), "#ff6a1a00"), opacity=1 - frame * 0.25)
    return group(glow, *sparks, flash)


def _capture_frame(frame: int) -> str:
    """The word is stamped on the taken piece, whose centre is at (65, 253).

    Anything higher would lie under the focus pointer, and on the top rows off the screen.
    """
    word = place(65, 270,
                 spaced("吃", 0, 0, 88, "#fff3d6", BRUSH, weight=0.2),
                 spaced("吃", 0, 0, 88, "#c01d14", BRUSH, weight=0.06),
                 scale=(0.6, 1.1, 1, 1)[frame], turn=-6, filter=shadow(3, 3))
    return group(place(65, 253, _burst(frame)), word, opacity=(1, 1, 0.9, 0.5)[frame])


def pictures():
    for word in WORDS:
        for frame in range(word.frames):
            yield drawable(f"anim_{word.name}_{frame + 1}", SIZE, SIZE, _word_frame(word, frame))
    for frame in range(4):
        yield drawable(f"animate_eatchess_{frame + 1}", 130, 340, _capture_frame(frame))
