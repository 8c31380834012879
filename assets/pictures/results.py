"""The end-of-game panel and its three banners."""

from .lettering import brushed
from .materials import BRASS, GOLD, OLD_GOLD, shadow
from .picture import drawable
from .scenery import distant_hills
from .shapes import DARK, GLOSS, cloud_pair, medallion, panel, tray
from .svg import downward, group, line, mirrored, path, place, polar, radial, through

SILVER = downward("#ffffff", (0.5, "#d5dbe0"), "#9aa5ae")

# name, word, metal, (silk, its shade), whether it shines
BANNERS = (
    ("win", "胜利", GOLD, ("#c9281c", "#6e0e0a"), True),
    ("draw", "和棋", GOLD, ("#1c8562", "#0a3f2e"), False),
    ("lose", "惜败", SILVER, ("#4d5c6b", "#222a33"), False),
)


def _rays() -> str:
    wedges = "".join(through([(0, 0), polar(130, angle - 3.5), polar(130, angle + 3.5)]) + "Z"
                     for angle in range(0, 360, 15))
    return group(path(wedges, radial((0.3, "#ffe9a0"), "#ffd25a00")),
                 transform="translate(310 130) scale(2.3 1)")


def _banner(word: str, metal: str, silk: tuple[str, str]) -> str:
    bright, shade = silk
    tail = (path("M130 108Q70 112 14 134L54 168L30 216Q90 196 160 194Z", downward(bright, shade),
                 stroke=BRASS, stroke_width=3) + path("M104 188L160 194V170Z", "#00000090"))
    band = "M104 76Q310 30 516 76V188Q310 146 104 188Z"
    return group(
        mirrored(310, tail),
        path(band, downward(bright, (0.55, bright), shade)), path(band, GLOSS, stroke=BRASS, stroke_width=4),
        line("M114 85Q310 42 506 85M114 176Q310 136 506 176", OLD_GOLD, 1.5, opacity=0.7),
        brushed(word, 310, 110, 126, fill=metal, pitch=1.08),
        filter=shadow(5, 5))


def _panel() -> str:
    return panel(1200, 760, distant_hills(1200, 760),
                 mirrored(600, place(70, 130, tray(440, 450))),
                 place(600, 350, medallion(56, DARK), brushed("对", 0, -2, 66)),
                 cloud_pair(600, 672, 440, 0.7, opacity=0.8))


def pictures():
    yield drawable("account_dialog_bg", 1200, 760, _panel())
    for name, word, metal, silk, shines in BANNERS:
        yield drawable(f"account_{name}_img", 620, 260, _rays() if shines else "", _banner(word, metal, silk))
