#!/usr/bin/env python3
"""Measures the generated sounds. Usage: sounds_test.py ASSET_TREE"""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "assets"))

from sounds import audio, music, score

EFFECTS = """button_click chess_select dialog_show event_fail game_start move_check move_chess
    move_eat over_draw over_lose over_win page_change move_jam move_kill move_timeout""".split()
SYLLABLES = dict(chi=1, jj=2, dysjz=7, djzmpgzq=8, gqbyzjzlzwhdzh=14, qsrwzslsl=9, lzxzyzs=7,
                 djgpxhl=11, qjssx=6, xzghsdj=9, yzbsmpjs=8, yndjznxs=8, zywdyyj=7)


class GeneratedSounds(unittest.TestCase):
    tree: Path

    def check_both_forms(self, name, seconds, loudness):
        for path in (self.tree / f"audio_{name}.ogg", self.tree / f"mp3/audio_{name}.mp3"):
            with self.subTest(path.name):
                sound = audio.read(path)
                self.assert_within(len(sound) / audio.RATE, *seconds)
                self.assert_within(audio.loudness(sound), *loudness)
                self.assertLess(audio.peak(sound), -1, "clips")
                self.assertLess(audio.peak(sound[:4] + sound[-100:]), -45, "clicks at an end")

    def assert_within(self, value, low, high):
        self.assertTrue(low <= value <= high, f"{value:.2f} is not within {low} to {high}")

    def test_effects_are_short_and_levelled(self):
        for name in EFFECTS:
            self.check_both_forms(name, seconds=(0.1, 3), loudness=(-24.5, -17))

    def test_phrases_are_spoken_at_a_natural_pace(self):
        for sex in ("man", "woman"):
            for code, count in SYLLABLES.items():
                seconds = (0.25 * count, 0.4 * count + 0.3)
                self.check_both_forms(f"read_{sex}_{code}", seconds, loudness=(-20, -17))

    def test_music_is_long_and_quiet_and_loops_cleanly(self):
        for name in ("game_back", "room_back"):
            self.check_both_forms(name, seconds=(60, 120), loudness=(-32, -28))


class Notation(unittest.TestCase):
    def test_notes_have_their_pitch_and_place(self):
        notes, beats = score.parse("6,. 1'_ 0 - | /3~ - - - |")
        self.assertEqual([(note.start, note.beats, note.semitone) for note in notes],
                         [(0, 1.5, -3), (1.5, 0.5, 12), (4, 4, 4)])
        self.assertEqual(beats, 8)

    def test_slips_of_the_pen_are_refused(self):
        for notation in ("1 2 3 | 5", "1 4"):
            self.assertRaises(ValueError, score.parse, notation)

    def test_the_lines_of_a_piece_end_together(self):
        for piece in music.PIECES.values():
            self.assertEqual({score.parse(line.notation)[1] for line in piece.lines}, {piece.beats})


if __name__ == "__main__":
    GeneratedSounds.tree = Path(sys.argv.pop(1))
    unittest.main()
