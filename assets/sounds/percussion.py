"""Struck things, modelled as a burst of noise and a few decaying resonances."""

import cmath
import math
import random
from itertools import accumulate, repeat
from operator import mul

from .audio import RATE, Samples, mix, process, samples

_DECAYS_KEPT = 7  # time constants: down by 60 dB


def _resonance(hertz: float, decay: float) -> Samples:
    step = cmath.exp(complex(-1 / decay, math.tau * hertz) / RATE)
    turns = accumulate(repeat(step, round(_DECAYS_KEPT * decay * RATE)), mul, initial=1 + 0j)
    return samples(turn.imag for turn in turns)


def _noise(envelope, seconds: float, low: float, high: float) -> Samples:
    source = random.Random(f"{seconds} {low} {high}")
    count = round(seconds * RATE)
    white = samples(source.uniform(-0.4, 0.4) * envelope(i / count) for i in range(count))
    return process(white, f"highpass {low} lowpass {high}")


def _contact(decay: float, low: float, high: float) -> Samples:
    return _noise(lambda x: math.exp(-_DECAYS_KEPT * x), _DECAYS_KEPT * decay, low, high)


def _body(hertz: float, modes) -> Samples:
    """`modes` holds (ratio to `hertz`, gain, decay in seconds)."""
    return mix(*((0, gain, _resonance(hertz * ratio, decay)) for ratio, gain, decay in modes))


def piece(hertz: float) -> Samples:
    """A hardwood disc: the inharmonic modes of a free plate, gone within a few hundredths."""
    modes = [(1, 1, 0.013), (1.47, 0.7, 0.009), (1.73, 0.8, 0.008), (2.33, 0.55, 0.006),
             (3.1, 0.35, 0.004), (3.91, 0.25, 0.003)]
    return mix((0, 0.4, _body(hertz, modes)), (0, 2.2, _contact(0.003, 900, 7500)))


def board() -> Samples:
    """The hollow knock of the board under a piece."""
    modes = [(1, 0.7, 0.030), (1.62, 0.9, 0.026), (2.41, 1, 0.021), (3.27, 0.8, 0.018),
             (4.13, 0.6, 0.014)]
    return mix((0, 0.3, _body(205, modes)), (0, 2.5, _contact(0.012, 250, 1800)))


def block(hertz: float) -> Samples:
    """A hollow temple block, which has a clear pitch."""
    modes = [(1, 1, 0.028), (1.58, 0.25, 0.012), (2.76, 0.2, 0.008)]
    return mix((0, 0.7, _body(hertz, modes)), (0, 0.8, _contact(0.002, 1200, 6000)))


def drum(hertz: float) -> Samples:
    """A barrel drum. Its upper modes are strong, because a television has no bass."""
    modes = [(1, 1, 0.13), (1.59, 0.8, 0.10), (2.14, 0.7, 0.08), (2.65, 0.5, 0.06),
             (3.16, 0.4, 0.05), (4.06, 0.3, 0.035)]
    return mix((0, 0.3, _body(hertz, modes)), (0, 2, _contact(0.016, 200, 2200)))


def bell(hertz: float, decay: float) -> Samples:
    """A small bronze bell. The pair of modes at the bottom makes it beat."""
    modes = [(1, 1, 1), (1.004, 0.5, 1), (2.71, 0.5, 0.5), (5.15, 0.2, 0.25)]
    return _body(hertz, [(ratio, gain / 2, share * decay) for ratio, gain, share in modes])


def gong(hertz: float, decay: float, glide: float) -> Samples:
    """An opera gong, whose pitch slides by the fraction `glide` once it is struck."""
    source = random.Random(hertz)
    ratios = [1, 1.51, 2.02] + [2.4 * 1.115**n * source.uniform(0.96, 1.04) for n in range(18)]
    modes = [(r, source.choice((-0.25, 0.25)) / r**0.7, decay / r**0.35) for r in ratios]
    steady = mix((0, 1, _body(hertz, modes)), (0, 0.5, _contact(decay / 4, 1500, 6000)))

    gliding, position = samples(), 0.0
    while position < len(steady) - 1:
        index = int(position)
        gliding.append(steady[index] + (position - index) * (steady[index + 1] - steady[index]))
        position += 1 + glide * (1 - math.exp(-position / (0.2 * RATE)))
    return gliding


def swish(seconds: float, low: float, high: float) -> Samples:
    """Paper drawn through the air."""
    return _noise(lambda x: math.sin(math.pi * x**0.8) ** 2, seconds, low, high)
