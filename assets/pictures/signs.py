"""Small line signs, each drawn in a square of 48 about the origin."""

from .svg import line, place, polar, through


def _ring(x: float, y: float, radius: float) -> str:
    return f"M{x - radius} {y}a{radius} {radius} 0 1 0 {2 * radius} 0a{radius} {radius} 0 1 0 {-2 * radius} 0"


_COG = through(polar(radius, tooth * 45 + angle) for tooth in range(8)
               for radius, angle in ((15, -14), (21, -8), (21, 8), (15, 14))) + "Z"

SIGNS = {
    "back": "M-4-17L-20-3L-4 11M-19-3H6Q20-3 20 9Q20 19 8 19",
    "bolt": "M6-22L-14 4H-1L-6 22L14-5H1Z",
    "camera": "M-21-11H-11L-7-17H7L11-11H21V17H-21Z" + _ring(0, 2, 8),
    "chat": "M-14-17H14Q21-17 21-10V4Q21 11 14 11H0L-11 20V11H-14Q-21 11-21 4V-10Q-21-17-14-17Z"
            "M-10-3h.1M0-3h.1M10-3h.1",
    "cog": _COG + _ring(0, 0, 6),
    "computer": "M-21-17H21V10H-21ZM0 10V19M-11 19H11M-8-7V-2M8-7V-2",
    "cross": "M-14-14L14 14M14-14L-14 14",
    "door": "M4-10V-19H-18V19H4V10M-5 0H21M13-8L21 0L13 8",
    "equal": _ring(0, 0, 20) + "M-9-5H9M-9 5H9",
    "flag": "M-15 21V-20M-15-17Q-6-22 1-17T18-17V3Q9 8 1 3T-15 3",
    "globe": _ring(0, 0, 20) + "M-20 0H20M0-20Q-17 0 0 20Q17 0 0-20",
    "hourglass": "M-15-20H15M-15 20H15M-11-20Q-11-6-2 0Q-11 6-11 20M11-20Q11-6 2 0Q11 6 11 20M-4 14H4",
    "letter": "M-21-15H21V15H-21ZM-20-14L0 3L20-14",
    "lock": "M-16-3H16V20H-16ZM-10-3V-10A10 10 0 0 1 10-10V-3M0 6V11",
    "note": "M-7 13V-15L17-20V8M-7-6L17-11" + _ring(-13, 14, 6) + _ring(11, 9, 6),
    "play": "M-11-17L18 0L-11 17Z",
    "question": _ring(0, 0, 20) + "M-7-6C-7-15 7-15 7-6C7-1 0-1 0 4M0 12v.1",
    "speaker": "M-21-7H-12L0-17V17L-12 7H-21ZM8-7Q13 0 8 7M14-14Q25 0 14 14",
    "tick": "M-16 1L-5 13L17-13",
    "undo": "M-17-7A18 18 0 1 1-16 11M-19-20V-6H-5",
}


def sign(name: str, x: float, y: float, size: float, colour: str, weight: float = 4, **style) -> str:
    return place(x, y, line(SIGNS[name], colour, weight), scale=size / 48, **style)
