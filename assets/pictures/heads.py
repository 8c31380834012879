"""The four built-in portraits. Features are drawn for the left side and mirrored."""

from .materials import BRASS, GOLD, JADE, OLD_GOLD, blur
from .picture import drawable
from .scenery import mountains
from .svg import (circle, clip, downward, ellipse, group, inset, line, mirrored, path, pen, place,
                  polar, radial)

SIZE = 420
AXIS = SIZE / 2

_BLACK_HAIR = downward("#3d3238", (0.4, "#221b20"), "#130f12")
_WHITE_HAIR = downward("#ffffff", "#d5d3cf")
_LASH = "#24140f"
_OVAL = "M128 190C128 120 165 98 210 98S292 120 292 190C292 252 248 302 210 302S128 252 128 190Z"
_ROUND = "M124 195C124 125 165 102 210 102S296 125 296 195C296 262 252 298 210 298S124 262 124 195Z"
_SQUARE = ("M128 185C128 120 165 96 210 96S292 120 292 185C292 235 282 262 256 286"
           "Q232 306 210 306T164 286C138 262 128 235 128 185Z")


def _both(*features: str) -> str:
    return mirrored(AXIS, *features)


def _backdrop(light: str, deep: str) -> str:
    return "".join([
        inset(SIZE, SIZE, 0, fill=radial(light, deep, cy=0.42, r=0.75)),
        circle(AXIS, 196, 168, fill="#fff6dc", opacity=0.28),
        circle(AXIS, 196, 178, **pen("#fff6dc", 2), opacity=0.4),
        group(mountains([(10, 170, 55), (100, 90, 50), (330, 100, 50), (415, 190, 55)], 440, deep,
                        OLD_GOLD, 3), opacity=0.8),
    ])


def _body(skin_shade: str, robe: tuple[str, str], collar: str) -> str:
    """Neck and shoulders in a robe whose left lapel crosses over the right."""
    under, over = "M170 312L216 370", "M250 312C236 354 196 388 156 428"
    return "".join([
        path("M40 425C46 358 110 338 172 312H248C310 338 374 358 380 425Z", downward(*robe)),
        _both(line("M104 372Q112 398 108 424", "#00000030", 4)),
        path("M180 270V322L210 366L240 322V270Z", skin_shade),
        path("M180 280V304Q210 326 240 300V280Z", "#8a452828"),
        line(under, "#fffaf0", 22), place(-11, 7, line(under, collar, 22)),
        line(over, "#fffaf0", 22), place(11, 7, line(over, collar, 22)),
        place(20, 14, line(over, OLD_GOLD, 2.5)),
    ])


def _face(outline: str, skin: tuple[str, str], blush: float) -> str:
    light, shade = skin
    return "".join([
        _both(ellipse(126, 214, 13, 22, fill=shade), line("M124 203Q118 214 127 225", "#a5603c70", 2.5)),
        path(outline, radial((0.6, light), shade, cy=0.48, r=0.62)),
        _both(ellipse(160, 243, 21, 13, fill="#f0705c", opacity=blush, filter=blur(7, 1))),
        line("M201 244Q210 251 219 244", "#b9714c", 3),
        line("M205 214Q204 230 201 236", "#b9714c50", 2.5),
    ])


def _eyes(opening: float, lashes: bool) -> str:
    lid = f"M151 207Q170 {208 - 1.7 * opening} 192 211"
    eye = lid + f"Q170 {210 + opening} 151 207Z"
    iris = circle(173, 206, opening * 0.5 + 4, fill=radial("#120806", (0.5, "#2c160c"), "#6b3d1c"))
    pair = _both(path(eye, "#fffdf8"), group(iris, clip_path=clip(path(eye, "#000"))),
                 line(lid, _LASH, 4.2), path("M156 201L142 200L152 209Z", _LASH) if lashes else "",
                 line(f"M156 {199 - opening / 4}Q172 {199 - 1.3 * opening} 189 {203 - opening / 4}",
                      "#b9714c70", 1.6))
    return pair + "".join(circle(x, 203, 2.8, fill="#fff") for x in (170, 244))


def _blossom(x: float, y: float, size: float, colour: str) -> str:
    petals = (circle(*polar(9, angle), 7.5, fill=colour, stroke="#00000028") for angle in range(-90, 270, 72))
    return place(x, y, *petals, circle(0, 0, 4.5, fill=GOLD), scale=size)


def _girl() -> str:
    skin = ("#ffe6d0", "#f3c3a0")
    return "".join([
        _backdrop("#f7c9a0", "#c9603f"),
        _both(line("M112 128Q84 170 94 226M118 130Q104 176 110 210", "#c9281c", 7),
              circle(126, 92, 44, fill=_BLACK_HAIR),
              line("M98 88Q106 62 134 62M110 94Q116 76 134 75", "#6d5c66", 2.5),
              line("M108 128Q146 124 164 84", "#d8352a", 11)),
        ellipse(AXIS, 180, 100, 104, fill=_BLACK_HAIR),
        _body(skin[1], ("#d8402a", "#8f1610"), "#f2c572"),
        _face(_ROUND, skin, 0.5), _eyes(16, True),
        path("M118 214C106 120 156 82 210 82S314 120 302 214Q290 190 284 158Q270 168 252 168L246 142L240 168"
             "Q210 172 182 168L175 142L168 168Q150 168 136 158Q130 190 118 214Z", _BLACK_HAIR),
        line("M152 124Q176 102 206 102M222 103Q240 104 254 112", "#7d6a76", 4, opacity=0.7),
        _both(line("M154 182Q170 174 188 180", "#3d2a26", 3.2)),
        path("M190 263Q210 268 230 263Q224 283 210 283T190 263Z", "#b5302c"),
        path("M194 265Q210 269 226 265L223 271Q210 274 197 271Z", "#fff"),
        _blossom(140, 116, 1.15, "#ffe3e0"), _blossom(280, 116, 1.15, "#ffe3e0"),
    ])


def _lady() -> str:
    skin = ("#ffe9d6", "#f1c5a4")
    return "".join([
        _backdrop("#b9e0cb", "#2f7a66"),
        path("M116 170C100 260 112 320 96 372H324C308 320 320 260 304 170Z", _BLACK_HAIR),
        line("M128 84L312 52", OLD_GOLD, 6), line("M308 54V112M320 52V94", OLD_GOLD, 2),
        circle(308, 116, 7, fill=JADE), circle(320, 98, 6, fill="#d8352a"), _blossom(314, 52, 0.9, "#f2c572"),
        ellipse(AXIS, 62, 54, 42, fill=_BLACK_HAIR),
        line("M174 58Q186 32 216 32M190 62Q198 44 220 44", "#6d5c66", 2.5),
        _body(skin[1], ("#f6efe0", "#c9d6c4"), "#1c7a5e"),
        _face(_OVAL, skin, 0.36), _eyes(12, True),
        _both(path("M211 78C150 76 104 120 114 196Q118 214 128 222C132 176 186 166 211 122Z", _BLACK_HAIR),
              line("M196 100Q146 112 130 166M200 116Q178 146 148 162", "#6d5c66", 2.5, opacity=0.8),
              line("M152 184Q168 172 190 183", "#3d2a26", 2.8),
              line("M125 236V254", OLD_GOLD, 2), ellipse(125, 262, 6, 9, fill=JADE)),
        path("M176 88Q180 66 196 74Q210 50 224 74Q240 66 244 88Q210 78 176 88Z", BRASS),
        circle(AXIS, 73, 5, fill="#c9281c"),
        _blossom(134, 118, 1.3, "#f7b6b8"), _blossom(120, 146, 0.85, "#fff0ec"),
        path("M210 154Q218 166 210 174Q202 166 210 154Z", "#c9281c"),
        path("M191 268Q202 260 210 264Q218 260 229 268Q220 281 210 281T191 268Z", "#c9382f"),
        line("M190 267Q210 274 230 267", "#8a1c18", 1.8),
    ])


def _scholar() -> str:
    skin = ("#fbd9b8", "#e6b089")
    return "".join([
        _backdrop("#b5d0e6", "#35608c"),
        _both(path("M186 70C120 80 92 170 78 262L98 256C106 180 130 104 192 86Z", "#1d3a5f")),
        ellipse(AXIS, 56, 34, 34, fill=_BLACK_HAIR),
        _body(skin[1], ("#2f5c8f", "#16304f"), "#10233b"),
        _face(_SQUARE, skin, 0.16), _eyes(11, False),
        _both(path("M211 76C150 76 112 116 120 196L132 216Q134 176 148 146Q180 128 211 138Z", _BLACK_HAIR),
              line("M196 90Q156 100 136 146M204 98Q186 108 174 126", "#6d5c66", 2.5, opacity=0.8),
              path("M146 178Q168 168 194 182L192 189Q168 180 146 178Z", "#221b20")),
        line("M150 66H270", "#cdeedd", 7),
        path("M180 88L184 50Q210 30 236 50L240 88Q210 78 180 88Z", BRASS, stroke="#6b4312", stroke_width=1.5),
        circle(AXIS, 62, 9, fill=JADE, stroke="#6b4312", stroke_width=1.5),
        line("M186 268Q210 280 235 266", "#9a4a34", 3.6), line("M202 285Q210 287 218 285", "#b9714c80", 2.5),
    ])


def _master() -> str:
    skin = ("#f6d0a8", "#dca479")
    return "".join([
        _backdrop("#f0d9a0", "#96692b"),
        line("M152 66L272 52", "#5d3118", 7), ellipse(AXIS, 60, 33, 30, fill=_WHITE_HAIR),
        _body(skin[1], ("#6b4668", "#35203a"), "#24142a"),
        _face(_SQUARE, skin, 0.3),
        _both(path("M211 80C150 80 112 118 120 198L134 222Q132 170 152 134Q180 112 211 116Z", _WHITE_HAIR),
              line("M196 92Q156 100 134 152", "#aaa7a2", 2),
              line("M154 210Q172 194 191 210", _LASH, 4.2),
              line("M148 212L139 210M149 218L141 222M160 221Q173 226 186 220", "#a5603c90", 2),
              path("M196 178C176 162 144 168 130 208C150 186 172 186 194 188Z", "#fff", stroke="#bdb9b2")),
        line("M184 86Q210 76 236 86", "#8f1610", 10),
        line("M176 140Q210 132 244 140M182 154Q210 147 238 154", "#a5603c70", 2.4),
        path("M132 226Q150 268 180 266H240Q270 268 288 226C296 310 250 350 210 412C170 350 124 310 132 226Z",
             _WHITE_HAIR),
        _both(line("M154 286Q166 326 190 356M186 304Q190 340 204 376", "#aaa7a2", 2)),
        path("M190 270H230Q224 288 210 288T190 270Z", "#9a3a30"),
        _both(path("M210 254C184 246 164 268 152 306C172 282 196 278 210 266Z", "#fff", stroke="#bdb9b2",
                   stroke_width=1.5)),
    ])


def pictures():
    portraits = {"women_head01": _girl, "women_head02": _lady, "man_head01": _scholar, "man_head02": _master}
    for name, draw in portraits.items():
        yield drawable(name, SIZE, SIZE, group(draw(), clip_path=clip(inset(SIZE, SIZE, 0, 14))))
