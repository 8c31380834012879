"""Words: plain, cut into wood, gilded, or written with a brush."""

from job import Font

from .materials import CREAM, GOLD, VERMILION, ragged, shadow
from .svg import group, pen, place, rect, tag

KAI = Font("LXGW WenKai", "fonts-lxgw-wenkai")
BRUSH = Font("AR PL UKai CN", "fonts-arphic-ukai")
SANS = Font("Noto Sans CJK SC", "fonts-noto-cjk")
FONTS = (KAI, BRUSH, SANS)

_BASELINE = 0.36  # How far it lies below a character's middle, in em.


def text(words: str, x: float, y: float, size: float, fill: str, font: Font = KAI,
         anchor: str = "middle", **style) -> str:
    """One run of text whose middle is at height y."""
    return tag("text", words, x=x, y=y + size * _BASELINE, font_family=font.family, font_size=size,
               font_weight=None if font is BRUSH else "bold", text_anchor=anchor, fill=fill, **style)


def spaced(words: str, x: float, y: float, size: float, fill: str, font: Font = KAI,
           pitch: float = 1.1, weight: float = 0, **style) -> str:
    """Chinese characters `pitch` em apart, centred on (x, y), thickened by `weight` em."""
    # Set from the left edge: librsvg misplaces centred text under a squashing transform.
    left = x - ((len(words) - 1) * pitch + 1) * size / 2
    characters = (text(character, left + index * pitch * size, y, size, fill, font, "start")
                  for index, character in enumerate(words))
    return group(*characters, stroke=fill, stroke_width=weight * size, **style)


def carved(words: str, x: float, y: float, size: float, colour: str, weight: float = 0.016,
           **setting) -> str:
    """Cut into a light surface and filled with paint; the light comes from the upper left."""
    depth = size / 55
    layers = ((0.6, 1.1, "#fff9e6"), (-0.4, -0.6, "#2a0800"), (0, 0, colour))
    return "".join(spaced(words, x + dx * depth, y + dy * depth, size, fill, weight=weight, **setting)
                   for dx, dy, fill in layers)


def gilded(words: str, x: float, y: float, size: float, fill: str = GOLD, edge: str = "#2b0f04",
           weight: float = 0.014, **setting) -> str:
    """Raised metal letters for a dark surface."""
    return group(spaced(words, x, y + size / 60, size, edge, weight=weight + 0.055, **setting),
                 spaced(words, x, y, size, fill, weight=weight, **setting),
                 filter=shadow(size / 36, size / 36))


def brushed(words: str, x: float, y: float, size: float, **setting) -> str:
    """A title: gilded, in the brush hand."""
    return gilded(words, x, y, size, font=BRUSH, weight=0.034, **setting)


def seal(words: str, x: float, y: float, size: float) -> str:
    """A name chop: characters one under the other on vermilion."""
    width, height = size * 1.45, size * (len(words) + 0.5)
    characters = (spaced(character, 0, (index + 0.75) * size - height / 2, size, CREAM, weight=0.02)
                  for index, character in enumerate(words))
    border = size / 9
    return place(x, y, rect(-width / 2, -height / 2, width, height, size / 5, fill=VERMILION),
                 rect(border - width / 2, border - height / 2, width - 2 * border,
                      height - 2 * border, size / 8, **pen(CREAM, size / 26)),
                 *characters, filter=ragged(size / 22, 0.2))
