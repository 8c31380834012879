"""Pictures that are words: button captions, titles and labels."""

from .lettering import KAI, SANS, brushed, gilded, seal, spaced, text
from .materials import CREAM, OLD_GOLD, shadow
from .picture import drawable
from .shapes import DULL, GREY, LIGHT, RED, cloud_pair, notched, rule
from .signs import sign
from .svg import downward, group, line, path

BUTTON_CAPTIONS = (
    ("btn_texture_sure", GREY, "确定"),
    ("btn_texture_cancel", GREY, "取消"),
    ("btn_texture_agree", GREY, "同意"),
    ("btn_texture_refuse", GREY, "拒绝"),
    ("chat_send_btn", RED, "发送"),
    ("userinfo_save", RED, "保存"),
)

TITLES = {
    "setting_title": "游戏设置",
    "help_title": "游戏帮助",
    "userinfo_title": "个人资料",
    "feedback_title_icon": "意见反馈",
    "timeset_title_set": "设置时间",
    "timeset_title_confirm": "确认时间",
    "online_title": "联网对战",
    "console_title": "人机对战",
}

# Spelled as the computer's names are at the table.
LEVELS = {"ccsc": "驰骋沙场", "xysz": "骁勇善战", "hsqj": "横扫千军", "ycww": "运畴帷幄",
          "ccfy": "叱诧风云", "zgsj": "震古烁今", "wdzy": "问鼎中原"}

CLOCKS = (("局时", "整局的用时", "#f0cd82"), ("步时", "每步的用时", "#f0cd82"),
          ("读秒", "局时用完后", "#ff9a5c"))


def _setting_labels() -> str:
    volumes = (sign(name, 26, y, 46, OLD_GOLD) + gilded(words, 170, y, 46)
               for name, words, y in (("speaker", "音效音量", 40), ("note", "音乐音量", 280)))
    switches = (gilded(words, left + 96 + len(words) * 25.3, 610, 46)
                for words, left in (("音效", 20), ("音乐", 380), ("聊天语音", 740)))
    return "".join([*volumes, *switches])


def _time_labels() -> str:
    return "".join(gilded(words, 140, y - 16, 58) + spaced(meaning, 140, y + 36, 24, "#cdb58a", pitch=1.05)
                   + text("时:分:秒", 862, y, 26, "#cdb58a")
                   for (words, meaning, _), y in zip(CLOCKS, (80, 220, 360)))


def _ready_mark() -> str:
    return group(path(notched(8, 6, 224, 78, 12), downward("#1d9468", "#0a5a40")),
                 line(notched(14, 12, 212, 66, 10), "#d8f5df", 2),
                 sign("tick", 50, 45, 36, CREAM, 7), spaced("已准备", 144, 44, 42, CREAM, weight=0.014),
                 filter=shadow(2.5, 3))


def _turn_flag() -> str:
    """A pennant that points at the portrait on its left; a plaque would look like a button."""
    outline = "M4 33L26 7H184L168 33L184 59H26Z"
    return (path(outline, downward("#d8402a", "#8f1610"), stroke=OLD_GOLD, stroke_width=2,
                 filter=shadow(2, 3))
            + spaced("走棋", 112, 33, 36, CREAM, weight=0.018))


def _couplet() -> str:
    return group(gilded("观棋不语真君子", 180, 38, 42), rule(20, 74, 320),
                 gilded("落子无悔大丈夫", 180, 112, 42), opacity=0.5)


def _maker() -> str:
    return (seal("岫澜", 32, 45, 30) + text("ZAVIK", 68, 32, 38, OLD_GOLD, SANS, "start", letter_spacing=7)
            + text("岫澜中国象棋", 69, 68, 24, "#cdb58a", KAI, "start"))


def pictures():
    for name, finish, words in BUTTON_CAPTIONS:
        # A little high, since a plaque's face lies above its middle.
        yield drawable(name, 136, 57, finish.write(words, 68, 26, 50, pitch=1.16))
    for name, words in TITLES.items():
        yield drawable(name, 560, 100, cloud_pair(280, 54, 346, 0.62), brushed(words, 280, 48, 74))
    for key, words in LEVELS.items():
        for state, finish in (("unlock", LIGHT), ("lock", DULL)):
            yield drawable(f"console_{key}_{state}_texture", 220, 50,
                           finish.write(words, 110, 23.5, 47, pitch=1.15))
    for index, (words, _, colour) in enumerate(CLOCKS, 1):
        yield drawable(f"timeout{index}_texture", 76, 40, spaced(words, 38, 20, 32, colour, weight=0.014))
    yield drawable("setting_tips", 1060, 680, _setting_labels())
    yield drawable("time_set_content_bg", 940, 440, _time_labels())
    yield drawable("room_ready_img", 240, 96, _ready_mark())
    yield drawable("turn_bg", 190, 72, _turn_flag())
    yield drawable("turn_icon", 40, 40, sign("hourglass", 20, 20, 34, CREAM, 4.5))
    yield drawable("room_decoration", 360, 150, _couplet())
    yield drawable("zavik", 242, 90, _maker())
