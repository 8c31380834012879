"""Peaks and waves, the two things that the game's name speaks of."""

import math
from random import Random

from .materials import OLD_GOLD
from .svg import circle, clip, define, downward, group, inset, line, path, pen, radial, rect, through

# A peak is (x, height, half its width).
Peak = tuple[float, float, float]


def _ridge(peaks: list[Peak], left: float, right: float, seed: int) -> list[tuple[float, float]]:
    """The skyline as (x, height): steep rounded hills, roughened by a few ripples."""
    random = Random(seed)
    ripples = [(random.uniform(0, 6.3), length * random.uniform(0.8, 1.2)) for length in (23, 11, 5)]

    def height(x: float) -> float:
        hills = (high * math.exp(-abs((x - at) / wide) ** 1.9) for at, high, wide in peaks)
        smooth = sum(hill ** 3 for hill in hills) ** (1 / 3)  # The highest, with rounded valleys.
        rough = sum(math.sin(x / length + phase) * length for phase, length in ripples)
        return smooth + rough * min(smooth, 160) / 640

    return [(x, height(x)) for x in range(int(left), int(right) + 5, 5)]


def mountains(peaks: list[Peak], foot: float, colour: str, vein: str, seed: int) -> str:
    """A range that rises out of mist at height `foot`, veined like gilded lacquer work."""
    left = min(at - 2.2 * wide for at, _, wide in peaks)
    right = max(at + 2.2 * wide for at, _, wide in peaks)

    def contour(share: float, ripple_seed: int) -> str:
        return through((x, foot - high * share) for x, high in _ridge(peaks, left, right, ripple_seed))

    fading_vein = downward(vein, (0.6, vein + "80"), (0.95, vein + "00"))
    veins = (line(contour(1 - 0.13 * step, seed + step), fading_vein, 1.2, opacity=0.6 - 0.11 * step)
             for step in range(1, 5))
    skyline = contour(1, seed)
    return (path(skyline + "Z", downward(colour, (0.6, colour + "f0"), colour + "00"))
            + "".join(veins) + line(skyline, fading_vein, 2.2))


def distant_hills(width: int, height: int) -> str:
    """Faint ranges in the lower corners of a panel; they bear stretching."""
    shares = ((0.04, 200, 0.09), (0.22, 110, 0.1), (0.76, 120, 0.1), (0.95, 220, 0.09))
    peaks = [(at * width, high, wide * width) for at, high, wide in shares]
    return group(mountains(peaks, height + 10, "#120a06", OLD_GOLD, 4), opacity=0.4,
                 clip_path=clip(inset(width, height, 10)))


def waves(width: float, top: float, bottom: float, radius: float, colour: str, ground: str) -> str:
    """A band of the fish-scale wave pattern."""
    def crest(x: float, y: float) -> str:
        return circle(x, y, radius, fill=ground) + "".join(
            circle(x, y, radius * share, **pen(colour, radius / 22)) for share in (0.98, 0.74, 0.5, 0.26))

    rows = (crest(x * radius, row * radius / 2)
            for row in range(-1, 5) for x in ((0, 2) if row % 2 == 0 else (1,)))
    pattern = define("pattern", *rows, width=2 * radius, height=radius, patternUnits="userSpaceOnUse")
    return rect(0, top, width, bottom - top, fill=pattern)


def moon(x: float, y: float, radius: float, colour: str, **style) -> str:
    return group(circle(x, y, radius * 2.4, fill=radial(colour + "90", (0.5, colour + "28"), colour + "00")),
                 circle(x, y, radius, fill=downward(colour, colour + "70")), **style)
