"""The fifteen effects: wood for the pieces, drum and gong for the drama, zither for results.

Each is a mix of (start in seconds, gain, sound).
"""

from . import audio
from .audio import Samples, mix
from .percussion import bell, block, board, drum, gong, piece, swish
from .score import FLUTE, HARP, ZITHER, Line, Score


def _tune(tempo: int, *lines: Line) -> Samples:
    """A few notes in the key of the hall's music, about as loud as one stroke."""
    stereo = audio.perform(Score(key=62, tempo=tempo, lines=lines))
    return audio.levelled(audio.to_mono(stereo), -12)


def _button_click():
    return block(1175)


def _chess_select():
    return mix((0, 0.55, piece(1750)), (0.055, 1, piece(2250)))


def _move_chess():
    # One edge lands first, and the piece settles flat a moment later.
    return mix((0, 1, piece(1080)), (0.001, 1, board()), (0.017, 0.35, piece(1190)))


def _move_eat():
    rattle = ((0.17 + 0.045 * n**0.8, 0.4 * 0.65**n, piece(1500)) for n in range(4))
    return mix((0, 0.8, piece(1550)), (0.08, 1, piece(940)), (0.08, 1.2, board()),
               (0.08, 0.4, drum(130)), *rattle)


def _move_check():
    return mix((0, 0.8, block(880)), (0.11, 0.8, block(880)), (0.24, 1, gong(520, 0.25, 0.12)))


def _move_kill():
    return mix((0, 0.7, drum(120)), (0.14, 0.8, drum(120)), (0.34, 1, drum(88)),
               (0.34, 1.2, gong(215, 0.6, -0.1)))


def _move_jam():
    # Knocks that slow down and sink, as of something running out of room.
    knocks = ((0.08 * n**1.35, 0.8, block(700 * 0.87**n)) for n in range(4))
    return mix(*knocks, (0.56, 0.8, drum(100)), (0.56, 0.7, gong(165, 0.25, 0)))


def _move_timeout():
    ticks = ((0.14 * n, 0.7, block(hertz)) for n, hertz in enumerate((1500, 1120) * 2))
    return mix(*ticks, (0.56, 0.8, bell(784, 0.2)), (0.76, 0.9, bell(784, 0.35)))


def _dialog_show():
    return mix((0, 0.5, bell(880, 0.07)), (0.08, 0.6, bell(1319, 0.11)))


def _page_change():
    return mix((0, 1, swish(0.2, 500, 1800)), (0.1, 0.6, swish(0.2, 1500, 4500)))


def _event_fail():
    return mix((0, 1, block(370)), (0.16, 1, block(262)), (0.16, 0.3, drum(131)))


def _game_start():
    sweep = _tune(140, Line(ZITHER, "5,___ 6,___ 1___ 2___ 3___ 5___ 6___ 1'___ 2' - -"))
    return mix((0, 0.7, drum(110)), (0, 1, sweep), (0.43, 0.8, drum(110)),
               (0.43, 0.4, gong(330, 0.35, 0)))


def _over_win():
    fanfare = _tune(
        150,
        Line(ZITHER, "1__ 2__ 3__ 5__ 6_ 5_ 6_ 2'_ 1'~ - -", velocity=100),
        Line(FLUTE, "0 6_ 5_ 6_ 2'_ 1' -", velocity=64, octave=1),
        Line(HARP, "1, 5, 5, 1,__ 5,__ 3__ 5__ 1' -", velocity=60),
    )
    return mix((0, 1, fanfare), (0, 0.4, drum(110)), (1.2, 0.5, drum(110)),
               (1.2, 0.2, bell(2349, 0.3)))


def _over_lose():
    return _tune(96, Line(ZITHER, "3_ 2_ 1_ 5,_ 6,,~ -"), Line(HARP, "6, - 6,, -", velocity=48))


def _over_draw():
    return _tune(112, Line(HARP, "5_ 2_ 5_ 2_ 5 -"), Line(FLUTE, "0 - 2' -", velocity=48))


# The recipe, and the seconds after which the sound has been faded out.
EFFECTS = {
    "audio_button_click": (_button_click, 0.15),
    "audio_chess_select": (_chess_select, 0.2),
    "audio_dialog_show": (_dialog_show, 0.6),
    "audio_event_fail": (_event_fail, 0.55),
    "audio_game_start": (_game_start, 1.9),
    "audio_move_check": (_move_check, 1.2),
    "audio_move_chess": (_move_chess, 0.26),
    "audio_move_eat": (_move_eat, 0.55),
    "audio_move_jam": (_move_jam, 1.5),
    "audio_move_kill": (_move_kill, 2.5),
    "audio_move_timeout": (_move_timeout, 2.0),
    "audio_over_draw": (_over_draw, 2.3),
    "audio_over_lose": (_over_lose, 2.7),
    "audio_over_win": (_over_win, 2.7),
    "audio_page_change": (_page_change, 0.36),
}

# Heard all the time in the menus, so they must not be louder than the click of a move.
DISCREET = {"audio_button_click", "audio_dialog_show", "audio_page_change"}


def render(effect_id: str) -> Samples:
    """The effect as heard in a small room."""
    recipe, seconds = EFFECTS[effect_id]
    dry = audio.levelled(recipe(), -24)
    room = f"pad 0.004 {seconds} highpass 70 reverb 22 60 35 100 4 -7"
    return audio.process(dry, f"{room} fade h 0 {seconds} {seconds / 3}")
