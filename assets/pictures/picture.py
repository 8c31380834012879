"""A picture of the asset tree, and the job that renders it."""

from dataclasses import dataclass
from pathlib import Path

from job import Job, Tool, run

from .lettering import FONTS
from .svg import document

RENDERER = Tool("rsvg-convert", "librsvg2-bin")


@dataclass(frozen=True)
class Picture:
    path: str
    width: int
    height: int
    body: str

    def job(self) -> Job:
        source = document(self.width, self.height, self.body)

        def render(folder: Path) -> None:
            run(RENDERER.name, "--format=png", "--output", folder / self.path, stdin=source.encode())

        fonts = [font for font in FONTS if font.family in source]
        return Job([self.path], [source], render, [RENDERER, *fonts])


def drawable(name: str, width: int, height: int, *layers: str) -> Picture:
    return Picture(f"drawable/{name}.png", width, height, "".join(layers))


def ui(name: str, width: int, height: int, *layers: str) -> Picture:
    return Picture(f"ui/{name}.png", width, height, "".join(layers))
