"""The two background pieces.

Each ends on a bar in which its last chord dies away, and starts again from that silence: the
loop is clean even where a decoder pads the file, as MP3 decoders do.
"""

from . import audio
from .score import FLUTE, HARP, STRINGS, ZITHER, Line, Score

_FADE_SECONDS = 1.2


def _bars(figures: dict[str, str], roots: str) -> str:
    """An accompaniment: for each root, the bar that `figures` gives it."""
    return " | ".join(figures[root] for root in roots.split())


_HELD = {
    "1": "1 - - -",
    "2": "2 - - -",
    "5": "5, - - -",
    "6": "6, - - -",
    "3": "3 - - -",
    "rest": "0 - - -",
}

_FLOWING = {
    "1": "1,_ 5,_ 1_ 2_ 3 5,",
    "2": "2,_ 6,_ 2_ 3_ 6 2",
    "5": "5,,_ 2,_ 5,_ 6,_ 2 5,",
    "6": "6,,_ 3,_ 6,_ 1_ 3 6,",
    "end": "1,__ 5,__ 1__ 3__ 5 - -",
}

# Outside the rooms: bright, in the mode on 1. The zither's tune, the flute's answer, then both.
COURTYARD = Score(
    key=62,
    tempo=76,
    lines=(
        Line(
            ZITHER,
            """
            5, 2 /3. 5_     | 2_ 3_ 1 6,~ - | 1 5 /6. 1'_  | 5_ 6_ 3 2~ -           |
            3 6 5_ 3_ 2'    | 1'. 6_ 3~ -   | 2_ 5_ 3 6,_ 2_ 5, | 1~ - - 2__ 3__ 5__ 1'__ |
            6 - - -         | 0 5_ 3_ 5 -   | 2~ - - -     | 0 2'__ 1'__ 6__ 5__ 2 - |
            3~ - - -        | 0 6,_ 2_ 6 -  | 1 - - -      | 0 6__ 5__ 3__ 2__ 1 6,  |
            5, 2 /3. 5_     | 2_ 3_ 1 6,~ - | 1 5 /6. 1'_  | 5_ 6_ 3 2~ -           |
            6 2' 1'_ 6_ /3' | 2'. 6_ 5~ -   | 3_ 5_ 2 6, 2 | 1~ - - -               |
            """,
            velocity=92,
        ),
        Line(
            FLUTE,
            "0 - - - | " * 8
            + """
            6 - 1' 2'     | 3' - - 2'_ 1'_  | 2' - 6 1' | 5 - - 0  |
            6. 1'_ 3' 5'  | 2' - 3'_ 2'_ 1' | 6 - 3 6   | 5 - - 0  |
            0 - - -       | 0 - 6 1'        | 3' - - -  | 2' - - 0 |
            1' - - 6      | 6 - 2' -        | 5 - 6 5   | 1' - 0 - |
            """,
            velocity=56,
        ),
        Line(
            HARP,
            _bars(_FLOWING, "1 6 1 5 6 6 5 1  6 1 2 5 6 2 6 5  1 6 1 5 6 2 5 end"),
            velocity=46,
        ),
        Line(
            STRINGS,
            _bars(_HELD, "rest " * 4 + "6 6 5 1  6 1 2 5 6 2 6 5  1 6 1 5 6 2 5 rest"),
            velocity=36,
            octave=-1,
        ),
    ),
)

_STILL = {
    "1": "1, 5, 2 -",
    "2": "2, 6, 3 -",
    "3": "3,, 3, 6, -",
    "5": "5,, 2, 6, -",
    "6": "6,, 3, 1 -",
    "end": "6,,__ 3,__ 6,_ 0 - -",
}

# At the board: slow and sparse, in the mode on 6, so as to leave room for thought.
LAMPLIGHT = Score(
    key=60,
    tempo=58,
    lines=(
        Line(
            ZITHER,
            """
            6, - /3 -      | 2_ 1_ 2~ - -  | 5, 1 /3. 2_  | 6,~ - - -    |
            3 - /6 -       | 5_ 2_ 3~ - -  | 1 5 2. 1_    | 2~ - - -     |
            0 - - 1'_ 6_   | 3~ - - -      | 0 - - 3_ 2_  | 5,~ - - -    |
            6 - 1'_ 2'_ 6  | 5. 3_ /6 -    | 2 5 3_ 2_ 1  | 3~ - - 2__ 1__ 6,__ 5,__ |
            6, - /3 -      | 2_ 1_ 2~ - -  | 3, 1 2 5,    | 6,~ - - -    |
            """,
            velocity=86,
        ),
        Line(
            FLUTE,
            "0 - - - | " * 8
            + """
            3 - 5 6 | 1' - - 6_ 5_ | 6 - 2 - | 2 - - 0 |
            0 - - - | 0 - - -      | 0 - - - | 0 - - - |
            0 - 6 - | 5 - 6 -      | 3 - - - | 3 - 0 - |
            """,
            velocity=52,
        ),
        Line(
            HARP,
            _bars(_STILL, "6 2 1 6  6 1 1 5  6 1 2 5  6 1 5 3  6 2 3 end"),
            velocity=45,
        ),
        Line(
            STRINGS,
            _bars(_HELD, "rest " * 4 + "6 1 1 5  6 1 2 5  6 1 5 3  6 2 3 rest"),
            velocity=32,
            octave=-1,
        ),
    ),
)

PIECES = {"audio_game_back": COURTYARD, "audio_room_back": LAMPLIGHT}


def render(score: Score) -> audio.Samples:
    """The piece in stereo, cut to its bars so that the beat carries over the loop."""
    cut = f"highpass 45 fade h 0.004 {score.seconds:.4f} {_FADE_SECONDS}"
    return audio.process(audio.perform(score), cut, channels=2)
