"""The three cards of the online rooms."""

from .lettering import brushed, spaced
from .materials import NIGHT, OLD_GOLD, shadow
from .picture import drawable
from .pieces import piece
from .scenery import moon, mountains, waves
from .shapes import framed, rule
from .svg import clip, downward, group, inset, place, rect

WIDTH, HEIGHT = 420, 580

# name, title, what the room offers, piece, (sky, hills, deep). The last two names are crossed over:
# the layout shows "expert" for ten minutes and "middle" for twenty.
CARDS = (
    ("online_primary_bg", "自由场", "用时由棋手商定", "兵", ("#3f9478", "#17503f", "#0b2b22")),
    ("online_expert_bg", "十分钟场", "快棋对决", "馬", ("#4a7fb0", "#1d4269", "#0e2238")),
    ("online_middle_bg", "二十分钟场", "从容对弈", "帥", ("#cf5a34", "#7c1c12", "#400c08")),
)


def _card(title: str, offer: str, character: str, colours: tuple[str, str, str], seed: int) -> str:
    sky, hills, deep = colours
    scene = group(
        rect(0, 0, WIDTH, HEIGHT, fill=downward(hills, (0.3, sky), (0.62, hills), deep)),
        moon(210, 170, 122, "#ffe6a8", opacity=0.5),
        mountains([(30, 210, 60), (130, 120, 60), (300, 130, 60), (395, 230, 58)], 350, hills,
                  OLD_GOLD, seed),
        mountains([(-10, 130, 60), (90, 90, 60), (340, 100, 60), (440, 140, 50)], 390, deep,
                  OLD_GOLD, seed + 5),
        group(waves(WIDTH, 330, HEIGHT, 30, OLD_GOLD, deep), opacity=0.14),
        rect(0, 290, WIDTH, 190, fill=downward(deep + "00", (0.25, deep), (0.7, deep), deep + "00")),
        clip_path=clip(inset(WIDTH, HEIGHT, 8, 8)))
    return "".join([
        scene,
        place(210, 168, piece(character, 7), scale=2.05, filter=shadow(5, 5)),
        brushed(title, 210, 362, 68, pitch=1.02),
        spaced(offer, 210, 432, 30, "#ecd9ae", pitch=1.15),
        rule(60, 468, 300),
        rect(50, 488, 320, 56, 28, fill=NIGHT, opacity=0.7),
        framed(WIDTH, HEIGHT),
    ])


def pictures():
    for index, (name, *look) in enumerate(CARDS):
        yield drawable(name, WIDTH, HEIGHT, _card(*look, seed=20 * index))
