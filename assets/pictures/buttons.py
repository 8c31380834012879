"""Buttons: a plaque, with its sign and words when the picture carries them."""

from .materials import CREAM
from .picture import drawable, ui
from .shapes import DARK, DULL, GREY, LIGHT, PLAQUE_LIFT, RED, Finish, cloud, medallion, plaque
from .signs import sign
from .svg import place

LARGE, MEDIUM, DIALOG, SMALL = (487, 118), (404, 118), (267, 110), (242, 89)

# name, size, finish, sign, words
WORDED = (
    ("hall_quickstart_btn_texture", LARGE, RED, "bolt", "快速开始"),
    ("hall_online_btn_texture", LARGE, LIGHT, "globe", "联网对战"),
    ("hall_console_btn_texture", LARGE, LIGHT, "computer", "人机对战"),
    ("hall_help_btn_texture", SMALL, DARK, "question", "帮助"),
    ("hall_setting_btn_texture.png", SMALL, DARK, "cog", "设置"),
    ("notice_btn", (152, 89), DARK, None, "公告"),
    ("online_quickstart_btn", LARGE, RED, "bolt", "快速开始"),
    ("online_back", SMALL, DARK, "back", "返回"),
    ("online_help", SMALL, DARK, "question", "帮助"),
    ("online_feedback", SMALL, DARK, "letter", "反馈"),
    ("room_start_btn", MEDIUM, RED, "play", "开始"),
    ("room_leave_btn", SMALL, LIGHT, "door", "离开"),
    ("room_setting_btn", SMALL, LIGHT, "cog", "设置"),
    ("room_chat_btn", SMALL, LIGHT, "chat", "聊天"),
    ("room_menu_undo_btn", SMALL, LIGHT, "undo", "悔棋"),
    ("room_menu_draw_btn", SMALL, LIGHT, "equal", "求和"),
    ("room_menu_surrender_btn", SMALL, LIGHT, "flag", "认输"),
    ("btn_to_online", MEDIUM, RED, "globe", "联网对战"),
    ("btn_exit_room", MEDIUM, LIGHT, "door", "退出房间"),
    ("account_again_texture", MEDIUM, RED, None, "再来一局"),
    ("time_set_sure", DIALOG, RED, None, "确定"),
    ("userinfo_icon_modify_btn", (300, 80), LIGHT, "camera", "上传头像"),
)


def _worded(width: int, height: int, finish: Finish, sign_name: str | None, words: str) -> str:
    size = round(height * 0.46)
    middle = height / 2 - PLAQUE_LIFT
    if not sign_name:
        return plaque(width, height, finish) + finish.write(words, width / 2, middle, size)
    sign_room = size * 1.2
    left = (width - sign_room - len(words) * size * 1.1) / 2
    return (plaque(width, height, finish)
            + sign(sign_name, left + size / 2, middle + 1, size * 0.88, finish.paint)
            + finish.write(words, (width + sign_room) / 2, middle, size))


def _round(width: int, height: int, finish: Finish, sign_name: str, weight: float) -> str:
    radius = height * 0.43
    return place(width / 2, height * 0.47, medallion(radius, finish),
                 sign(sign_name, 0, 0, radius * 1.2, CREAM, weight))


def _level(finish: Finish, sign_name: str, cloud_fill: str) -> str:
    """The level's name is a picture of its own, which lies between the sign and the cloud."""
    return (plaque(520, 120, finish) + sign(sign_name, 84, 58, 48, finish.paint)
            + place(430, 60, cloud(cloud_fill, finish.inlay), scale=0.55))


def pictures():
    for name, size, *look in WORDED:
        yield drawable(name, *size, _worded(*size, *look))
    yield drawable("btn_grey_bg", *DIALOG, plaque(*DIALOG, GREY))
    yield drawable("userinfo_save_bg", 300, 110, plaque(300, 110, RED))
    yield drawable("console_level_unlock_bg", 520, 120, _level(LIGHT, "play", "#fbe3ad"))
    yield drawable("console_level_lock_bg", 520, 120, _level(DULL, "lock", "#3a3531"))
    yield drawable("dialog_close_btn", 109, 108, _round(109, 108, RED, "cross", 7))
    yield drawable("loading_cancel", 32, 32, _round(32, 32, RED, "cross", 8))
    yield drawable("hall_user_head_setting", 48, 48, _round(48, 48, DARK, "cog", 4.5))
    yield ui("btn_close_dow", 36, 36, _round(36, 36, RED, "cross", 8))
