#!/usr/bin/env python3
"""Checks the generated pictures against the code. Usage: pictures_test.py ASSET_TREE"""

import fnmatch
import re
import sys
import unittest
from pathlib import Path

SOURCES = Path(__file__).resolve().parents[2] / "src"


def glob_for(literal: str) -> str:
    """A literal may be a format, or the start of a name that the code completes."""
    pattern = re.sub(r"%[ds]|\{\w*\}", "*", literal)
    return pattern if pattern.lower().endswith(".png") else pattern + "*"


class GeneratedPictures(unittest.TestCase):
    tree: Path

    def test_every_picture_that_the_code_names_exists(self):
        made = [str(path.relative_to(self.tree)) for path in self.tree.glob("*/*")]
        named = {literal for source in SOURCES.rglob("*") if source.suffix in (".h", ".cpp")
                 for line in source.read_text(encoding="utf-8").splitlines()
                 if not line.startswith("#include")
                 for literal in re.findall(r'"((?:drawable|ui)/[^"]*)"', line)}
        self.assertTrue(named)
        self.assertEqual([name for name in sorted(named) if not fnmatch.filter(made, glob_for(name))], [])

    def test_every_frame_of_an_effect_is_different(self):
        # The renderer drops an element whose filter it cannot handle, and still succeeds.
        frames = [path.read_bytes() for path in self.tree.glob("drawable/anim*.png")]
        self.assertEqual(len(set(frames)), 52)


if __name__ == "__main__":
    GeneratedPictures.tree = Path(sys.argv.pop(1))
    unittest.main()
