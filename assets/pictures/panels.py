"""What lies behind other things: veils, panels, trays, fields, tabs, bubbles and lines."""

from .lettering import gilded, spaced
from .materials import BRASS, LACQUER, NIGHT, OLD_GOLD, PAPER, ROSEWOOD
from .picture import Picture, drawable
from .scenery import distant_hills, waves
from .shapes import GLOSS, field, notched, panel, rule, tray
from .svg import clip, downward, group, inset, line, path, pen, place, rect

TRAYS = {
    "tray_bg": (120, 120),
    "hall_user_bg": (520, 188),
    "room_time_bg": (180, 64),
    "room_timeframe_bg": (200, 104),
    "room_chessframe_bg": (390, 74),
    "room_menu_bg": (290, 770),
    "userinfo_content_bg": (660, 560),
    "userinfo_default_head_bg": (870, 230),
}

FIELDS = {"chat_edit_bg": (700, 100), "text_edit_bg": (200, 68), "userinfo_text_edit_bg": (400, 64)}
LINES = {"chat_dialog_line": 1040, "chat_line": 1150, "setting_line": 1100}

TAB_SIZE = (515, 80)
_TAB = "M1 80V17Q1 1 17 1H498Q514 1 514 17V80Z"


def _titled_panel() -> str:
    band = (12, 12, 1226, 116)
    return panel(1250, 1024, rect(*band, filter=ROSEWOOD),
                 group(waves(1250, 12, 130, 30, OLD_GOLD, "#3a1a0c"), clip_path=clip(rect(*band)),
                       opacity=0.16),
                 rect(*band, fill=downward("#00000010", "#00000070")),
                 rect(14, 127, 1222, 3, fill=OLD_GOLD),
                 rect(14, 130, 1222, 14, fill=downward("#00000080", "#00000000")))


def _portrait_frame(size: int) -> str:
    """A border of 8 px is left in sight round the portrait."""
    return (inset(size, size, 0.5, 14, fill=BRASS, stroke="#4a2a08")
            + inset(size, size, 6.5, 8, fill="#2a170e", stroke="#4a2a08", stroke_width=1.5))


def _dial(width: int, height: int) -> str:
    """A dark window for large figures."""
    return (inset(width, height, 2, 16, fill="#0d0704")
            + inset(width, height, 2, 16, fill=downward("#00000000", "#6b3d2440"))
            + inset(width, height, 2, 16, **pen(BRASS, 3)))


def _bubble(fill: str, *, spoken: bool) -> str:
    """The text takes nearly the whole width, so the tail stands on top, under the speaker's portrait."""
    top = 11 if spoken else 1
    tail = f"H22L20 1L44 {top}" if spoken else ""
    outline = (f"M14 {top}{tail}H446Q459 {top} 459 {top + 13}V136Q459 149 446 149H14"
               f"Q1 149 1 136V{top + 13}Q1 {top} 14 {top}Z")
    return path(outline, fill, stroke=OLD_GOLD, stroke_width=2)


def _paper_slip(width: int, height: int) -> str:
    return (inset(width, height, 1, 10, filter=PAPER) + inset(width, height, 1.5, 10, **pen("#8a5420", 3))
            + line(notched(9, 9, width - 18, height - 18, 7), "#b3201a", 1.5, opacity=0.7))


def _tabs():
    for key, words in (("phrases", "常用语"), ("log", "聊天记录")):
        yield drawable(f"chat_{key}_focused", *TAB_SIZE, path(_TAB, "#000", filter=LACQUER),
                       path(_TAB, GLOSS, stroke=OLD_GOLD, stroke_width=2), gilded(words, 257, 41, 44))
        yield drawable(f"chat_{key}_defaulted", *TAB_SIZE, spaced(words, 257, 42, 42, "#cdb58a"))
        yield drawable(f"chat_{key}_bg", 1030, 600, inset(1030, 600, 1, fill=NIGHT, opacity=0.7),
                       inset(1030, 600, 1, **pen(OLD_GOLD, 2), opacity=0.7))
    yield drawable("chat_default_bg", *TAB_SIZE, path(_TAB, "#000", filter=ROSEWOOD),
                   path(_TAB, "#00000060", stroke="#8a6431", stroke_width=2))


def _progress_box() -> str:
    """Set in from the top right: the cancel button gets the corner, and the wheel the middle."""
    width, height = 266, 176
    return place(0, 12, tray(width, height, opacity=1), inset(width, height, 2, 13, **pen(BRASS, 4)))


def pictures():
    yield drawable("blank", 1920, 1080)
    yield drawable("transparent_blank", 1920, 1080, inset(1920, 1080, 0, fill="#080301", opacity=0.66))
    yield drawable("dialog_bg", 1250, 1024, _titled_panel())
    yield drawable("dialog_bg2", 900, 700, panel(900, 700, distant_hills(900, 700)))
    yield drawable("loading_bg", 280, 188, _progress_box())
    yield drawable("tips_bg", 120, 120, tray(120, 120, opacity=0.92))
    yield drawable("paper_bg", 560, 260, _paper_slip(560, 260))
    yield drawable("room_home_img", 395, 84, _paper_slip(395, 84))
    yield drawable("user_head_bg", 200, 200, _portrait_frame(200))
    yield drawable("userinfo_icon_bg", 436, 436, _portrait_frame(436))
    yield drawable("timeset_text_bg", 520, 110, _dial(520, 110))
    yield drawable("time_set_time_bg", 137, 138, _dial(137, 138), spaced("倒计时", 68, 25, 22, OLD_GOLD))
    yield Picture("drawable/time_set_bg.PNG", 940, 440,
                  tray(940, 440) + rule(20, 149, 900) + rule(20, 289, 900))
    yield drawable("chat_show_bg_1", 460, 150, _bubble(downward("#14513f", "#0b3328"), spoken=True))
    yield drawable("chat_show_bg_2", 460, 150, _bubble(downward("#452414", "#26130a"), spoken=True))
    yield drawable("chat_show_bg_3", 460, 150, _bubble(downward("#7c1611", "#4d0c09"), spoken=False))
    yield from (drawable(name, *size, tray(*size)) for name, size in TRAYS.items())
    yield from (drawable(name, *size, field(*size)) for name, size in FIELDS.items())
    yield from (drawable(name, width, 2, rule(0, 0, width)) for name, width in LINES.items())
    yield from _tabs()
