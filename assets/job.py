"""The unit of work of the asset build, shared by the pictures and the sounds."""

import hashlib
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Sequence


class BuildError(Exception):
    """A failure whose message is all that the person building needs to read."""


@dataclass(frozen=True)
class Tool:
    """A program on the PATH, and the Debian package that has it."""

    name: str
    package: str


@dataclass(frozen=True)
class Font:
    """A fontconfig family, and the Debian package that has it."""

    family: str
    package: str


@dataclass(frozen=True)
class DataFile:
    """A file or folder of the system, and the Debian package that has it."""

    path: str
    package: str


@dataclass(frozen=True)
class Job:
    """Makes some files of the asset tree.

    `make` runs in a process of its own. It is given an empty folder (the outputs' parent folders
    exist) and writes each of `outputs` under it; anything else that it leaves there is dropped.
    It runs again only when `inputs` change, so they hold everything that shapes the result: text,
    bytes, or the Path of a file whose content counts (a module's own source, say).
    `needs` are checked before anything is made.
    """

    outputs: Sequence[str]
    inputs: Sequence[str | bytes | Path]
    make: Callable[[Path], None]
    needs: Sequence[Tool | Font | DataFile] = ()

    def key(self) -> str:
        digest = hashlib.sha256()
        for item in (*self.outputs, *self.inputs):
            data = item.read_bytes() if isinstance(item, Path) else item
            data = data.encode() if isinstance(data, str) else data
            digest.update(b"%d:%b" % (len(data), data))
        return digest.hexdigest()[:32]


def run(*command, stdin: bytes = b"") -> bytes:
    """Runs a tool and returns its standard output; a failure stops the build."""
    words = [str(word) for word in command]
    try:
        result = subprocess.run(words, input=stdin, capture_output=True, check=False)
    except OSError as error:
        raise BuildError(f"cannot run {words[0]}: {error.strerror}") from error
    if result.returncode != 0:
        complaint = result.stderr.decode(errors="replace").strip()
        raise BuildError(f"{words[0]} ended with status {result.returncode}: {complaint}")
    return result.stdout
