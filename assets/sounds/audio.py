"""Sound as arrays of samples, and the two programs that work on it."""

import math
import tempfile
from array import array
from operator import mul
from pathlib import Path

from job import run

from .score import Score, to_midi

RATE = 44100
SOUND_FONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")

# Floats between -1 and 1; stereo is interleaved.
Samples = array

_CEILING = -2  # dB: lossy decoders overshoot
_LOUDNESS_SECONDS = 0.1
_SILENCE = -26  # dB under a recording's loudest moment
_SOX = ("sox", "-R")  # -R: the same input gives the same bytes


def samples(values=()) -> Samples:
    return array("f", values)


def mix(*layers: tuple[float, float, Samples]) -> Samples:
    """The sum of mono layers, each given as (start in seconds, gain, sound)."""
    total = samples()
    for seconds, gain, sound in layers:
        start = round(seconds * RATE)
        end = start + len(sound)
        total.extend([0] * (end - len(total)))
        total[start:end] = samples(a + gain * b for a, b in zip(total[start:end], sound))
    return total


def to_mono(stereo: Samples) -> Samples:
    return mix((0, 0.5, stereo[::2]), (0, 0.5, stereo[1::2]))


def faded(sound: Samples, attack: float, release: float) -> Samples:
    result = samples(sound)
    rise, fall = round(attack * RATE), round(release * RATE)
    for i in range(rise):
        result[i] *= i / rise
    for i in range(fall):
        result[-1 - i] *= i / fall
    return result


def trimmed(sound: Samples) -> Samples:
    """Without the silence at either end."""
    block = RATE // 200
    energies = _energies(sound, block)
    threshold = max(energies) * 10 ** (_SILENCE / 10)
    heard = [i for i, energy in enumerate(energies) if energy > threshold]
    return sound[max(heard[0] - 2, 0) * block : (heard[-1] + 1) * block]


def peak(sound: Samples) -> float:
    """The largest sample, in dB."""
    return _decibels(max(max(sound), -min(sound)) ** 2)


def loudness(sound: Samples, channels: int = 1) -> float:
    """The RMS level, in dB, of the loudest tenth of a second.

    Unlike the level of the whole, it makes a click and a fanfare comparable.
    """
    steps = 5
    block = round(_LOUDNESS_SECONDS * RATE / steps) * channels
    energies = _energies(sound, block)
    loudest = max(sum(energies[i : i + steps]) for i in range(len(energies)))
    return _decibels(loudest / (steps * block))


def levelled(sound: Samples, level: float, channels: int = 1) -> Samples:
    """At the loudness `level`, or as near to it as the peaks allow."""
    gain = 10 ** (min(level - loudness(sound, channels), _CEILING - peak(sound)) / 20)
    return samples(map(gain.__mul__, sound))


def read(path: Path, effects: str = "", channels: int = 1) -> Samples:
    return samples(run(*_SOX, path, *_raw(channels), *effects.split()))


def process(sound: Samples, effects: str, channels: int = 1) -> Samples:
    """Through a chain of sox effects."""
    pipe = _raw(channels)
    return samples(run(*_SOX, *pipe, *pipe, *effects.split(), stdin=sound.tobytes()))


def write(sound: Samples, path: Path, channels: int = 1) -> None:
    # For MP3 these are kbit/s and, after the point, the encoder's effort.
    quality = {".ogg": "4", ".mp3": f"{64 + 32 * channels}.5"}[path.suffix]
    run(*_SOX, *_raw(channels), "-C", quality, "--comment", "", path, stdin=sound.tobytes())


def perform(score: Score) -> Samples:
    """The score played in a hall, in stereo."""
    with tempfile.TemporaryDirectory() as scratch:
        midi, played = Path(scratch, "score.mid"), Path(scratch, "played.raw")
        midi.write_bytes(to_midi(score))
        # The empty -f keeps the user's own configuration out of it.
        run("fluidsynth", "-niq", "-f", "/dev/null", "--gain=0.5", "--chorus=no",
            "-o", "synth.reverb.room-size=0.7", "-o", "synth.reverb.damp=0.4",
            "-o", "synth.reverb.level=0.6", "-o", "synth.reverb.width=0.9",
            "-r", RATE, "-T", "raw", "-O", "float", "-F", played, SOUND_FONT, midi)
        return samples(played.read_bytes())


def _raw(channels):
    return "-t", "f32", "-r", RATE, "-c", channels, "-"


def _energies(sound, block):
    blocks = (sound[i : i + block] for i in range(0, len(sound), block))
    return [sum(map(mul, each, each)) for each in blocks]


def _decibels(power):
    return 10 * math.log10(max(power, 1e-12))
