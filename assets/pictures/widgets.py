"""The focus pointer, the spinner, and the widgets' default pictures."""

from .materials import BRASS, CREAM, GOLD, JADE, LACQUER, OLD_GOLD, blur, shadow
from .picture import drawable, ui
from .pieces import disc
from .shapes import GLOSS, RED, medallion
from .signs import sign
from .svg import circle, downward, ellipse, group, inset, path, pen, place, polar, rect

_HOLLOW = downward("#0d0704", "#33200f")


def _pointer() -> str:
    """Jade, which nothing else nearby is, edged in gold and black to stand out on any ground.

    It keeps to the picture's lower part, so that it hides little of the control above, and stops
    short of the bottom, so that it leaves the focused control's words free.
    """
    arrow = ("M40 66H68Q72 66 72 70V94H88Q95 94 90 100L58 138Q54 142 50 138"
             "L18 100Q13 94 20 94H36V70Q36 66 40 66Z")
    return "".join([
        path(arrow, "#fff3b0", stroke="#fff3b0", stroke_width=16, opacity=0.55, filter=blur(3.5)),
        group(path(arrow, "#1b0d04", stroke="#1b0d04", stroke_width=12), filter=shadow(2.5, 4)),
        path(arrow, GOLD, stroke=GOLD, stroke_width=8),
        path(arrow, JADE, stroke="#064632", stroke_width=1.2),
        path("M54 68H41Q38 68 38 71V96H19L54 138Z", "#ffffff38"),
        ellipse(46, 78, 3.5, 8, fill="#fff", opacity=0.6),
    ])


def _spinner() -> str:
    beads = (circle(*polar(35, index * 30 - 60), 3 + index * 0.42, fill="#f5d583",
                    opacity=0.16 + index * 0.076) for index in range(12))
    return place(50, 50, *beads, scale=0.78)


def _check_box(ticked: bool) -> str:
    box = inset(80, 80, 6, 13, fill=_HOLLOW)
    if ticked:
        box = (inset(80, 80, 6, 13, filter=LACQUER) + inset(80, 80, 6, 13, fill=GLOSS)
               + sign("tick", 40, 40, 52, CREAM, 7.5, filter=shadow(1.5, 2)))
    return box + inset(80, 80, 6, 13, **pen(BRASS, 4))


def _radio_button(chosen: bool) -> str:
    if chosen:
        return place(35, 35, medallion(29, RED), circle(0, 0, 12, fill=GOLD, filter=shadow(1, 1.5)))
    return circle(35, 35, 27.5, fill=_HOLLOW, stroke=BRASS, stroke_width=3)


def pictures():
    yield drawable("tip", 108, 163, _pointer())
    yield drawable("loading", 100, 100, _spinner())
    for index, state in ((1, False), (2, True)):
        yield ui(f"checkBox{index}", 80, 80, _check_box(state))
        yield ui(f"radioButton{index}", 70, 70, _radio_button(state))
    yield ui("sliderBg", 400, 32, inset(400, 32, 1.5, 14.5, fill=_HOLLOW, stroke="#a67c3a", stroke_width=3))
    yield ui("sliderFg", 400, 32, rect(5, 5, 390, 22, 11, fill=downward("#f0714a", "#c4281c", "#8a130f")))
    yield ui("sliderBtn", 72, 72, place(36, 34, disc(), circle(0, 0, 31, **pen("#b3201a", 3)),
                                        circle(0, 0, 13, fill="#b3201a"), scale=0.68))
    yield ui("scroll", 8, 32, inset(8, 32, 0.5, 3, fill=OLD_GOLD, opacity=0.85))
