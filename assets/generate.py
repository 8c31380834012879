#!/usr/bin/env python3
"""Makes the game's pictures and sounds.

Each package beside this file offers `jobs()`. A job's files are kept in a cache under the hash of
its inputs, so that build trees share the work and only what changed is made again.
"""

import argparse
import filecmp
import importlib
import multiprocessing
import os
import shutil
import sys
import tempfile
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from job import BuildError, DataFile, Font, Job, Tool, run

# Jobs hold closures, which cannot be pickled: the workers inherit this list by forking.
_pending: list[tuple[Job, Path]] = []


def collect_jobs(packages: list[str]) -> list[Job]:
    jobs = [job for name in packages for job in importlib.import_module(name).jobs()]
    counts = Counter(output for job in jobs for output in job.outputs)
    if repeated := [output for output, count in counts.items() if count > 1]:
        raise BuildError(f"more than one job makes {', '.join(repeated)}")
    return jobs


def describe_if_missing(need: Tool | Font | DataFile) -> str | None:
    match need:
        case Tool(name) if not shutil.which(name):
            return f"the program {name}"
        # A renderer would quietly fall back on another font.
        case Font(family) if not run("fc-list", family).strip():
            return f"the font {family}"
        case DataFile(path) if not Path(path).exists():
            return path
    return None


def check_needs(jobs: list[Job]) -> None:
    missing = sorted(
        f"{what} is missing (install {need.package})"
        for need in {need for job in jobs for need in job.needs}
        if (what := describe_if_missing(need))
    )
    if missing:
        raise BuildError("; ".join(missing))


def make_entry(index: int) -> None:
    """Runs one job. Its cache entry appears by one rename, as other builds may be reading."""
    job, entry = _pending[index]
    with tempfile.TemporaryDirectory(dir=entry.parent, prefix="tmp-") as scratch:
        work, finished = Path(scratch, "work"), Path(scratch, "finished")
        for output in job.outputs:
            (work / output).parent.mkdir(parents=True, exist_ok=True)
            (finished / output).parent.mkdir(parents=True, exist_ok=True)
        try:
            job.make(work)
        except BuildError as error:
            raise BuildError(f"{job.outputs[0]}: {error}") from error
        for output in job.outputs:
            if not (work / output).is_file() or (work / output).stat().st_size == 0:
                raise BuildError(f"{output}: its job wrote nothing")
            (work / output).rename(finished / output)
        try:
            finished.rename(entry)
        except OSError:
            if not entry.is_dir():  # Otherwise another build was quicker.
                raise


def fill_cache(entries: list[tuple[Job, Path]], workers: int) -> None:
    _pending[:] = [(job, entry) for job, entry in entries if not entry.is_dir()]
    if not _pending:
        return
    check_needs([job for job, _ in _pending])
    print(f"assets: running {len(_pending)} of {len(entries)} jobs", flush=True)
    with ProcessPoolExecutor(workers, multiprocessing.get_context("fork")) as pool:
        list(pool.map(make_entry, range(len(_pending))))


def publish(files: dict[Path, Path]) -> None:
    """Copies cached files (the values) to their places, unless they are there already."""
    for target, source in files.items():
        if target.is_file() and filecmp.cmp(source, target):
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        partial = target.with_name(f".{target.name}.{os.getpid()}")
        shutil.copy2(source, partial)
        partial.replace(target)


def remove_retired(output: Path, names: list[str]) -> None:
    """Deletes what an earlier run made and this one does not, so that nothing leans on it."""
    manifest = output / ".manifest"
    if manifest.is_file():
        for name in set(manifest.read_text().splitlines()) - set(names):
            (output / name).unlink(missing_ok=True)
    output.mkdir(parents=True, exist_ok=True)
    manifest.write_text("".join(f"{name}\n" for name in sorted(names)))


def parse_arguments() -> argparse.Namespace:
    packages = sorted(path.parent.name for path in Path(__file__).parent.glob("*/__init__.py"))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", type=Path, required=True, help="the asset tree to fill")
    parser.add_argument("--cache", type=Path, required=True, help="where finished jobs are kept")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="how many run at once")
    parser.add_argument("--only", nargs="+", choices=packages, default=packages,
                        help="fill the tree from these packages alone")
    return parser.parse_args()


def main() -> None:
    arguments = parse_arguments()
    cache = arguments.cache.resolve()
    cache.mkdir(parents=True, exist_ok=True)
    entries = [(job, cache / job.key()) for job in collect_jobs(arguments.only)]
    fill_cache(entries, arguments.jobs)
    files = {name: entry / name for job, entry in entries for name in job.outputs}
    remove_retired(arguments.output, list(files))
    publish({arguments.output / name: source for name, source in files.items()})


if __name__ == "__main__":
    try:
        main()
    except (BuildError, OSError) as failure:
        sys.exit(f"assets: {failure}")
