#!/usr/bin/env bash
# Fuzzes each target in turn under ASan + UBSan: fuzz/run.sh [seconds, 60] [targets, all]
# What a run learns is kept for the next in build/fuzz/corpus/. Logs and failing inputs go to build/fuzz/runs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
targets=("${@:2}")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(basename -s _fuzz.cpp fuzz/*_fuzz.cpp)
fi
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "Usage: $0 [seconds] [targets]" >&2
  exit 2
fi

scripts/install-packages.sh fuzz/packages.txt
cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz --target "${targets[@]/%/_fuzz}"

# Each save is synced to the disk, on a thread of its own, which in memory costs nothing.
TMPDIR=$(mktemp -d -p /dev/shm || mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
export TMPDIR
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1

status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  log=build/fuzz/runs/$target.log
  mkdir -p "$corpus" build/fuzz/runs
  if XIANGQI_SEED_FOLDER=$corpus "build/fuzz/bin/${target}_fuzz" "$corpus" -max_total_time="$seconds" \
    -len_control=0 -max_len=2048 -timeout=30 -artifact_prefix="build/fuzz/runs/$target-" >"$log" 2>&1; then
    echo "$target: $(grep DONE "$log")"
  else
    tail -n 40 "$log"
    echo "$target: FAILED, see $log"
    status=1
  fi
done
exit $status
