#!/usr/bin/env bash
# Builds and runs all tests, plain and under ASan + UBSan. Arguments go to ctest: ./test.sh -R rules
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
for preset in release asan; do
  cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
done
