"""The game's sounds. Each is written twice: as <id>.ogg and as mp3/<id>.mp3."""

from functools import partial
from pathlib import Path

from job import DataFile, Job, Tool

from . import audio, effects, music, percussion, score, voices

# Loudness in dB.
_LEVEL = -18
_DISCREET_LEVEL = -22
_MUSIC_LEVEL = -29

_SOX = (Tool("sox", "sox and libsox-fmt-mp3"),)
_SYNTHESIZER = (Tool("fluidsynth", "fluidsynth"),
                DataFile(str(audio.SOUND_FONT), "timgm6mb-soundfont"))
_RECORDINGS = (DataFile(str(voices.RECORDINGS), "gcin-voice"),)


def jobs() -> list[Job]:
    # The music takes longest, so it starts first.
    return [*_music_jobs(), *_effect_jobs(), *_voice_jobs()]


def _music_jobs():
    for name, piece in music.PIECES.items():
        render = partial(music.render, piece)
        yield _job(name, render, [music, score], _SYNTHESIZER, _MUSIC_LEVEL, channels=2)


def _effect_jobs():
    for name in effects.EFFECTS:
        render = partial(effects.render, name)
        level = _DISCREET_LEVEL if name in effects.DISCREET else _LEVEL
        yield _job(name, render, [effects, percussion, score], _SYNTHESIZER, level)


def _voice_jobs():
    for sex, speaker in voices.SPEAKERS.items():
        for code, phrase in voices.PHRASES.items():
            render = partial(voices.render, speaker, phrase)
            yield _job(f"audio_read_{sex}_{code}", render, [voices], _RECORDINGS, _LEVEL)


def _job(name, render, modules, needs, level, channels=1):
    outputs = [f"{name}.ogg", f"mp3/{name}.mp3"]

    def make(folder: Path) -> None:
        sound = audio.levelled(render(), level, channels)
        for output in outputs:
            audio.write(sound, folder / output, channels)

    sources = [Path(__file__), *(Path(module.__file__) for module in (audio, *modules))]
    return Job(outputs, sources, make, _SOX + needs)
