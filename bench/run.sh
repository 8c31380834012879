#!/usr/bin/env bash
# Runs every benchmark, or those named: bench/run.sh paint rules. Use an otherwise idle computer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release

names=("$@")
((${#names[@]} > 0)) || mapfile -t names < <(basename --suffix=_bench.cpp bench/*_bench.cpp)
for name in "${names[@]}"; do
  echo "== $name"
  "build/release/bin/${name}_bench"
done
