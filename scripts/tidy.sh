#!/usr/bin/env bash
# Checks all of src/ with clang-tidy, or the .cpp files named from the project's root: scripts/tidy.sh [files]
# A header is checked with the files that include it. JOBS says how many files are checked at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

files=("$@")
if ((${#files[@]} == 0)); then
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi

scripts/install-packages.sh scripts/tidy-packages.txt
cmake --preset release --log-level=WARNING >/dev/null

# The compile commands are those for g++; see cmake/toolchain.cmake for what clang needs besides.
if printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "${JOBS:-$(nproc)}" clang-tidy-19 -p build/release --quiet \
  --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-deprecated-declarations 2>&1 |
  sed -E '/^[0-9]+ warnings? generated\.$/d'; then
  echo "Files checked: ${#files[@]}, no findings."
else
  exit 1
fi
