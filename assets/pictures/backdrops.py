"""The full-screen pictures, and the error screen's broken piece."""

from .board import LINE_COLOUR, grid
from .lettering import brushed, seal, spaced
from .materials import HONEY, OLD_GOLD, WALNUT, blur, shadow
from .picture import drawable
from .pieces import piece
from .scenery import moon, mountains
from .shapes import cloud, rule
from .svg import (Point, across, clip, downward, group, line, path, place, polar, radial, rect,
                  through)

SCREEN = (1920, 1080)

# (file, rank, piece) of a game in progress, the far ones first.
_HALL_GAME = ((2, 0, "象"), (4, 0, "將"), (5, 0, "士"), (7, 1, "車"), (1, 2, "砲"), (6, 2, "馬"),
              (2, 3, "卒"), (7, 4, "兵"), (5, 5, "傌"), (2, 5, "俥"), (4, 7, "炮"), (6, 7, "相"))


def _whole(**style) -> str:
    return rect(0, 0, *SCREEN, **style)


def _table() -> str:
    return _whole(filter=WALNUT) + _whole(fill=radial((0.35, "#00000000"), "#000000a8", r=0.75))


def _from_a_seat(file: float, rank: float) -> Point:
    """The hall's board, turned a little and seen in perspective."""
    cosine, sine = polar(1, 14)
    sideways = (file - 4) * cosine - (rank - 4.5) * sine
    nearer = (file - 4) * sine + (rank - 4.5) * cosine
    size = 1 / (1 - nearer * 0.052)
    return 600 + sideways * 116 * size, 900 + nearer * 62 * size


def _standing_piece(file: int, rank: int, character: str) -> str:
    x, y = _from_a_seat(file, rank)
    size = (_from_a_seat(file + 0.5, rank)[0] - _from_a_seat(file - 0.5, rank)[0]) / 96
    return group(piece(character, 28),
                 transform=f"translate({x:.1f} {y - 17 * size:.1f}) scale({size:.3f} {size * 0.64:.3f})")


def _hall_board() -> str:
    corners = ((-0.7, -0.7), (8.7, -0.7), (8.7, 9.7), (-0.7, 9.7))
    top = through(_from_a_seat(*corner) for corner in corners) + "Z"
    lines, border = grid(_from_a_seat)
    return "".join([
        place(10, 44, path(top, "#000", filter=blur(22, 0.1))),
        *(place(0, drop, path(top, "#5d3512")) for drop in range(30, 0, -3)),
        path(top, "#000", filter=HONEY),
        line(top, "#ffe9bd", 2, opacity=0.6),
        group(line(lines, LINE_COLOUR, 2.2), line(border, LINE_COLOUR, 4), opacity=0.85),
        path(top, radial("#fff2cc28", (0.45, "#2a100018"), "#1a0800d0", cx=0.55, cy=0.24, r=0.62)),
        *(_standing_piece(*standing) for standing in _HALL_GAME),
    ])


def _drifting_cloud(x: float, y: float, scale: float) -> str:
    return place(x, y, cloud("#3a1d10", OLD_GOLD), scale=scale, opacity=0.55)


def _hall_landscape() -> str:
    far = [(60, 330, 130), (300, 130, 150), (900, 120, 140), (1130, 340, 110), (1330, 260, 120),
           (1600, 430, 130), (1850, 340, 130)]
    middle = [(-20, 300, 120), (190, 210, 110), (1060, 190, 120), (1250, 270, 100), (1480, 220, 130),
              (1770, 330, 120), (1960, 250, 100)]
    near = [(1200, 170, 150), (1480, 240, 130), (1700, 170, 120), (1900, 300, 130)]
    return "".join([
        _whole(fill=downward("#12070490", (0.5, "#8a451448"), "#0c0402c0")),
        moon(1150, 250, 120, "#f2c572", opacity=0.8),
        mountains(far, 690, "#3f2414", "#b98f4a", 1),
        _drifting_cloud(1190, 318, 1.3), _drifting_cloud(820, 130, 0.9),
        mountains(middle, 860, "#1d2a22", OLD_GOLD, 7),
        mountains(near, 1120, "#0f1814", OLD_GOLD, 13),
        _whole(fill=across((0.6, "#0c040200"), "#0c040270")),
    ])


def _hall_title() -> str:
    return "".join([
        group(brushed("中国象棋", 610, 392, 196, pitch=1.0), filter=shadow(16, 8)),
        seal("岫澜", 150, 386, 58),
        spaced("楚河汉界", 470, 530, 34, "#e6c98c", pitch=1.5),
        spaced("以棋会友", 750, 530, 34, "#e6c98c", pitch=1.5),
        rect(606, 527, 8, 8, 4, fill=OLD_GOLD), rule(230, 531, 120), rule(870, 531, 120),
    ])


def _choice_landscape() -> str:
    far = [(80, 420, 150), (380, 280, 160), (800, 220, 170), (1250, 300, 150), (1560, 440, 140),
           (1860, 330, 140)]
    near = [(-20, 280, 140), (260, 200, 150), (620, 130, 170), (1100, 140, 170), (1420, 210, 140),
            (1800, 260, 150)]
    return group(mountains(far, 1020, "#24130b", "#b98f4a", 3),
                 mountains(near, 1130, "#0f1814", OLD_GOLD, 9), opacity=0.7)


def _broken_piece() -> str:
    crack = "M6-60L-3-30L7-16L-6 0L5 14L-4 30L3 64"
    halves = ((-1, crack + "H-70V-60Z"), (1, crack + "H70V-60Z"))
    return "".join(
        place(200 + side * 20, 186,
              group(piece("卒", 9), line(crack, "#7a4a1e", 3, clip_path=clip(rect(-45, -44.5, 90, 98))),
                    clip_path=clip(path(half, "#000"))), scale=3.3, turn=side * 9)
        for side, half in halves)


def pictures():
    yield drawable("hall_texture", *SCREEN, _hall_landscape(), _hall_board(), _hall_title())
    yield drawable("state_texture_bg", *SCREEN, _table())
    yield drawable("choice_bg", *SCREEN, _table(), _choice_landscape())
    yield drawable("room_bg", *SCREEN, _table(), _whole(fill=radial("#e0924038", "#e0924000", r=0.6)))
    yield drawable("error_icon", 400, 400, _broken_piece())
