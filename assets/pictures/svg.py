"""SVG as strings. Keyword arguments become attributes: `stroke_width` is stroke-width."""

import hashlib
import math
import re
from typing import Iterable

Point = tuple[float, float]

# Gradients, filters and clips by id. An id is the hash of its content, so a document holds only
# what it uses and its text does not change when another picture does.
_definitions: dict[str, str] = {}


def number(value) -> str:
    return f"{value:.5g}" if isinstance(value, float) else str(value)


def tag(name: str, *children: str, **attributes) -> str:
    written = "".join(f' {key.rstrip("_").replace("_", "-")}="{number(value)}"'
                      for key, value in attributes.items() if value is not None)
    return f"<{name}{written}>{''.join(children)}</{name}>"


def define(name: str, *children: str, **attributes) -> str:
    """Registers a definition and returns the url() that refers to it."""
    key = "d" + hashlib.sha1(tag(name, *children, **attributes).encode()).hexdigest()[:10]
    _definitions[key] = tag(name, *children, id=key, **attributes)
    return f"url(#{key})"


def _used_by(markup: str) -> set[str]:
    keys = set(re.findall(r"url\(#(\w+)\)", markup))
    return keys.union(*(_used_by(_definitions[key]) for key in keys))


def document(width: int, height: int, body: str) -> str:
    definitions = tag("defs", *(_definitions[key] for key in sorted(_used_by(body))))
    # Without a language, the builder's locale would choose among a font's regional forms.
    return tag("svg", definitions, body, xmlns="http://www.w3.org/2000/svg", width=width,
               height=height, stroke_linecap="round", stroke_linejoin="round", **{"xml:lang": "zh-CN"})


def group(*children: str, **style) -> str:
    return tag("g", *children, **style)


def place(x: float, y: float, *children: str, scale: float = 1, turn: float = 0, **style) -> str:
    """Moves a drawing's origin to (x, y), scaled and turned clockwise (in degrees) about it."""
    transform = f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({scale:.4f})"
    return group(*children, transform=transform, **style)


def mirrored(axis: float, *children: str) -> str:
    """A drawing and its mirror image in the vertical line x = axis."""
    return group(*children) + group(*children, transform=f"matrix(-1 0 0 1 {2 * axis} 0)")


def rect(x, y, width, height, radius=0, **style) -> str:
    return tag("rect", x=x, y=y, width=width, height=height, rx=radius, **style)


def inset(width, height, margin, radius=0, **style) -> str:
    """The rectangle that lies `margin` inside a picture's edge."""
    return rect(margin, margin, width - 2 * margin, height - 2 * margin, radius, **style)


def circle(x, y, radius, **style) -> str:
    return tag("circle", cx=x, cy=y, r=radius, **style)


def ellipse(x, y, radius_x, radius_y, **style) -> str:
    return tag("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, **style)


def path(outline: str, fill: str, **style) -> str:
    return tag("path", d=outline, fill=fill, **style)


def pen(colour: str, width: float) -> dict:
    """The style of an unfilled outline."""
    return {"fill": "none", "stroke": colour, "stroke_width": width}


def line(outline: str, colour: str, width: float, **style) -> str:
    return tag("path", d=outline, **pen(colour, width), **style)


def through(points: Iterable[Point]) -> str:
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


def polar(radius: float, degrees: float) -> Point:
    return radius * math.cos(math.radians(degrees)), radius * math.sin(math.radians(degrees))


def _stops(stops) -> list[str]:
    """Each stop is a colour (they are spread evenly) or (offset, colour)."""
    spread = [stop if isinstance(stop, tuple) else (index / (len(stops) - 1), stop)
              for index, stop in enumerate(stops)]
    return [tag("stop", offset=offset, stop_color=colour) for offset, colour in spread]


def downward(*stops) -> str:
    return define("linearGradient", *_stops(stops), x2=0, y2=1)


def across(*stops) -> str:
    return define("linearGradient", *_stops(stops))


def radial(*stops, **geometry) -> str:
    return define("radialGradient", *_stops(stops), **geometry)


def clip(*shapes: str) -> str:
    return define("clipPath", *shapes)


def effect(*primitives: str, reach: float = 0) -> str:
    """A filter that may paint `reach` times its element's size beyond it on each side."""
    return define("filter", *primitives, x=-reach, y=-reach, width=1 + 2 * reach,
                  height=1 + 2 * reach, color_interpolation_filters="sRGB")
