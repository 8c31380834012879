"""The thirteen chat phrases, joined from recorded Mandarin syllables."""

from dataclasses import dataclass
from pathlib import Path

from . import audio
from .audio import RATE, Samples

RECORDINGS = Path("/usr/share/gcin-voice/ogg")

# Zhuyin as the recordings are named: no digit is the first tone and 1 the neutral one. Tones are
# written as spoken, after sandhi. Hyphens join the syllables of a word; a comma is a breath.
PHRASES = {
    # 吃
    "chi": "ㄔ",
    # 将军
    "jj": "ㄐㄧㄤ-ㄐㄩㄣ",
    # 呀！大意失荆州啊！
    "dysjz": "ㄧㄚ, ㄉㄚ4-ㄧ4 ㄕ ㄐㄧㄥ-ㄓㄡ-ㄚ1",
    # 当局者迷，旁观者清。
    "djzmpgzq": "ㄉㄤ-ㄐㄩ2-ㄓㄜ3 ㄇㄧ2, ㄆㄤ2-ㄍㄨㄢ-ㄓㄜ3 ㄑㄧㄥ",
    # 观棋不语真君子，落子无悔大丈夫！
    "gqbyzjzlzwhdzh": "ㄍㄨㄢ-ㄑㄧ2 ㄅㄨ4-ㄩ3 ㄓㄣ-ㄐㄩㄣ-ㄗ3, ㄌㄨㄛ4-ㄗ3 ㄨ2-ㄏㄨㄟ3 ㄉㄚ4-ㄓㄤ4-ㄈㄨ",
    # 急甚，容我再思量思量。
    "qsrwzslsl": "ㄐㄧ2-ㄕㄣ4, ㄖㄨㄥ2-ㄨㄛ3, ㄗㄞ4 ㄙ-ㄌㄧㄤ2 ㄙ-ㄌㄧㄤ2",
    # 两军相争勇者胜！
    "lzxzyzs": "ㄌㄧㄤ3-ㄐㄩㄣ ㄒㄧㄤ-ㄓㄥ ㄩㄥ2-ㄓㄜ3 ㄕㄥ4",
    # 你这是，单车寡炮瞎胡闹啊。 The chariot of the game is read jū.
    "djgpxhl": "ㄋㄧ3-ㄓㄜ4-ㄕ4, ㄉㄢ-ㄐㄩ ㄍㄨㄚ3-ㄆㄠ4 ㄒㄧㄚ-ㄏㄨ2-ㄋㄠ4-ㄚ1",
    # 请君，神速些吧！
    "qjssx": "ㄑㄧㄥ3-ㄐㄩㄣ, ㄕㄣ2-ㄙㄨ4-ㄒㄧㄝ-ㄅㄚ1",
    # 呵呵！小卒过河赛大车！
    "xzghsdj": "ㄏㄜ-ㄏㄜ, ㄒㄧㄠ3-ㄗㄨ2 ㄍㄨㄛ4-ㄏㄜ2 ㄙㄞ4 ㄉㄚ4-ㄐㄩ",
    # 一着不慎，满盘皆输！
    "yzbsmpjs": "ㄧ4-ㄓㄠ ㄅㄨ2-ㄕㄣ4, ㄇㄢ3-ㄆㄢ2 ㄐㄧㄝ-ㄕㄨ",
    # 与你对局，此乃幸事！
    "yndjznxs": "ㄩ2-ㄋㄧ3 ㄉㄨㄟ4-ㄐㄩ2, ㄘ2-ㄋㄞ3 ㄒㄧㄥ4-ㄕ4",
    # 再与我对弈一局？
    "zywdyyj": "ㄗㄞ4 ㄩ2-ㄨㄛ3 ㄉㄨㄟ4-ㄧ4 ㄧ4-ㄐㄩ2",
}


@dataclass(frozen=True)
class Speaker:
    recording: str
    cleanup: str  # sox effects


SPEAKERS = {
    "man": Speaker("3.ogg", "highpass 60 highpass 80 equalizer 2500 1o 3"),
    "woman": Speaker("5.ogg", "highpass 120"),
}

# Syllables that a speaker did not record: the first seconds of one, then the whole of another.
_SPLICES = {("5.ogg", "ㄒㄧㄥ4"): ("ㄒㄧㄣ4", 0.12, "ㄧㄥ4")}

_SYLLABLE, _LAST_SYLLABLE, _NEUTRAL_SYLLABLE = 0.27, 0.35, 0.18  # seconds
_SLOWEST, _FASTEST = 0.75, 1.5  # stretched further, a syllable sounds like a machine
_SYLLABLE_GAP, _WORD_GAP, _BREATH = -0.015, 0.03, 0.24  # seconds; syllables of a word overlap
_SYLLABLE_LEVEL = -20  # dB
_TONE_STRESS = {"1": -5, "3": -2}  # dB: the low and the neutral tone are softer


def render(speaker: Speaker, phrase: str) -> Samples:
    placed, now = [], 0.0
    for syllable, gap in _syllables(phrase):
        sound = _speak(speaker, syllable, ends_clause=gap == _BREATH)
        placed.append((now, 1, sound))
        now += len(sound) / RATE + gap
    # A little room covers the joins.
    heard = audio.process(audio.mix(*placed), "pad 0.01 0.15 reverb 15 70 25 100 0 -9")
    return audio.faded(heard, 0, 0.1)


def _syllables(phrase):
    """Each syllable with the gap that follows it."""
    spoken = []
    for clause in phrase.split(","):
        for word in clause.split():
            spoken += [[syllable, _SYLLABLE_GAP] for syllable in word.split("-")]
            spoken[-1][1] = _WORD_GAP
        spoken[-1][1] = _BREATH
    return spoken


def _speak(speaker, syllable, ends_clause):
    # The recordings differ threefold in length; speech has an even beat.
    recording = _recording(speaker, syllable)
    tone = syllable[-1]
    seconds = _NEUTRAL_SYLLABLE if tone == "1" else _LAST_SYLLABLE if ends_clause else _SYLLABLE
    tempo = min(max(len(recording) / RATE / seconds, _SLOWEST), _FASTEST)
    stretched = audio.process(recording, f"tempo -s {tempo:.3f}")
    # The recordings stop short, in the middle of the vowel.
    sound = audio.faded(stretched, 0.006, 0.06 if ends_clause else 0.03)
    return audio.levelled(sound, _SYLLABLE_LEVEL + _TONE_STRESS.get(tone, 0))


def _recording(speaker, syllable):
    if splice := _SPLICES.get((speaker.recording, syllable)):
        initial, seconds, final = splice
        head = audio.faded(_recording(speaker, initial)[: round(seconds * RATE)], 0, 0.02)
        return audio.mix((0, 1, head), (seconds - 0.02, 1, _recording(speaker, final)))
    raw = audio.read(RECORDINGS / syllable / speaker.recording, f"gain -6 {speaker.cleanup}")
    return audio.trimmed(raw)
