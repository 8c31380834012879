"""Pentatonic music in numbered notation, and its translation to a MIDI file.

A note is a scale degree (1 2 3 5 6) and lasts one beat; 0 is a rest, "-" holds the note
before it for another beat and "|" ends a bar of four beats. Marks on a note:

    1'  an octave up      1_  half as long (may be repeated)    /1  pressed up from the string below
    1,  an octave down    1.  half as long again                1~  with vibrato
"""

import math
import random
import re
import struct
from dataclasses import dataclass, replace

BEATS_PER_BAR = 4

_SEMITONES = {"1": 0, "2": 2, "3": 4, "5": 7, "6": 9}
_TOKEN = re.compile(r"(/?)([012356])([',]*)(_*)(\.?)(~?)")
_TICKS_PER_BEAT = 480
_BEND_RANGE = 2  # semitones, the General MIDI default
_BEND_STEP = 0.02  # beats
_NOTE_OFF, _NOTE_ON, _CONTROL, _PROGRAM, _BEND = 0x80, 0x90, 0xB0, 0xC0, 0xE0
_PAN, _REVERB = 10, 91


@dataclass(frozen=True)
class Instrument:
    program: int  # General MIDI, counted from 0
    pan: int  # 0 (left) to 127 (right)
    ring: float = 0  # beats that a note sounds on under the next


ZITHER = Instrument(program=107, pan=54, ring=2)
HARP = Instrument(program=46, pan=78, ring=1.5)
FLUTE = Instrument(program=73, pan=70)
STRINGS = Instrument(program=49, pan=60)


@dataclass(frozen=True)
class Line:
    """What one instrument plays."""

    instrument: Instrument
    notation: str
    velocity: int = 80
    octave: int = 0


@dataclass(frozen=True)
class Note:
    start: float
    beats: float
    semitone: int
    slide: bool
    vibrato: bool


@dataclass(frozen=True)
class Score:
    key: int  # the MIDI note of degree 1
    tempo: int  # beats a minute
    lines: tuple[Line, ...]

    @property
    def beats(self) -> float:
        return max(parse(line.notation)[1] for line in self.lines)

    @property
    def seconds(self) -> float:
        return self.beats * 60 / self.tempo


def parse(notation: str) -> tuple[list[Note], float]:
    """The notes, and the beats that they and the rests fill."""
    notes, now = [], 0.0
    for token in notation.split():
        if token == "|":
            if now % BEATS_PER_BAR:
                raise ValueError(f"a bar line falls on beat {now} of: {notation}")
        elif token == "-":
            if notes and notes[-1].start + notes[-1].beats == now:
                notes[-1] = replace(notes[-1], beats=notes[-1].beats + 1)
            now += 1
        elif match := _TOKEN.fullmatch(token):
            slide, degree, octaves, halves, dot, vibrato = match.groups()
            beats = (1.5 if dot else 1) / 2 ** len(halves)
            if degree != "0":
                semitone = _SEMITONES[degree] + 12 * (octaves.count("'") - octaves.count(","))
                notes.append(Note(now, beats, semitone, bool(slide), bool(vibrato)))
            now += beats
        else:
            raise ValueError(f"'{token}' is not a note")
    return notes, now


def to_midi(score: Score) -> bytes:
    events = [(0, b"\xff\x51\x03" + (60_000_000 // score.tempo).to_bytes(3, "big"))]
    for index, line in enumerate(score.lines):
        events += _line_events(line, score.key, channel=2 * index)
    events.sort(key=lambda event: event[0])
    events.append((max(events[-1][0], score.beats), b"\xff\x2f\x00"))

    track, last = bytearray(), 0
    for beat, message in events:
        tick = round(beat * _TICKS_PER_BEAT)
        track += _variable_length(tick - last) + message
        last = tick
    header = struct.pack(">4sIHHH", b"MThd", 6, 0, 1, _TICKS_PER_BEAT)
    return header + struct.pack(">4sI", b"MTrk", len(track)) + track


def _line_events(line, key, channel):
    # A bend moves everything that rings on its channel, so ornamented notes get their own.
    plain, bent = channel, channel + 1
    for each in (plain, bent):
        yield 0, bytes([_PROGRAM | each, line.instrument.program])
        yield 0, bytes([_CONTROL | each, _PAN, line.instrument.pan])
        yield 0, bytes([_CONTROL | each, _REVERB, 90])

    hand = random.Random(line.notation)
    notes, end = parse(line.notation)
    for note in notes:
        target = bent if note.slide or note.vibrato else plain
        pitch = key + 12 * line.octave + note.semitone
        # A player leans on the bar's first beat, and is never quite even.
        accent = 6 if note.start % BEATS_PER_BAR == 0 else 0 if note.start % 1 == 0 else -8
        velocity = line.velocity + accent + hand.randint(-4, 4)
        replucked = (n.start for n in notes if n.semitone == note.semitone and n.start > note.start)
        release = min(note.start + note.beats + line.instrument.ring, next(replucked, end))
        if target == bent:
            yield from _bend_events(note, bent)
        yield note.start, bytes([_NOTE_ON | target, pitch, velocity])
        yield release, bytes([_NOTE_OFF | target, pitch, 0])


def _bend_events(note, channel):
    for step in range(round(note.beats / _BEND_STEP)):
        beat = step * _BEND_STEP
        semitones = 0.0
        if note.slide:
            pressed = min(max((beat - 0.06) / 0.2, 0), 1)
            semitones -= _BEND_RANGE * (1 + math.cos(math.pi * pressed)) / 2
        if note.vibrato and beat > 0.3:
            depth = 0.3 * math.sin(math.pi * (beat - 0.3) / (note.beats - 0.3))
            semitones += depth * math.sin(math.tau * 4.5 * (beat - 0.3))
        value = 8192 + round(8191 * semitones / _BEND_RANGE)
        yield note.start + beat, bytes([_BEND | channel, value & 0x7F, value >> 7])


def _variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.append(number & 0x7F | 0x80)
    return bytes(reversed(groups))
