#!/usr/bin/env bash
# Builds and starts the game, which gets the arguments. Without --api-host it also starts a
# companion server on this computer for as long as the game runs.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bin=$root/build/release/bin

build() (
  cd "$root"
  scripts/install-packages.sh
  [[ -f build/release/build.ninja ]] || cmake --preset release --log-level=WARNING
  cmake --build --preset release --target xiangqi xiangqi-engine xiangqi-server assets
)

data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/xiangqi
wants_server=true
server_options=()
previous=
for argument in "$@"; do
  case $previous in
    --data-dir) data_dir=$argument ;;
    --app-key) server_options+=(--app-key "$argument") ;;
  esac
  case $argument in
    --data-dir=*) data_dir=${argument#*=} ;;
    --app-key=*) server_options+=("$argument") ;;
    --api-host | --api-host=* | --help | -h | --version) wants_server=false ;;
  esac
  previous=$argument
done

server_listens() { (exec 3<>/dev/tcp/127.0.0.1/8470) 2>/dev/null; }

start_server() {
  mkdir -p "$data_dir"
  "$bin/xiangqi-server" --database "$data_dir/server.db" "${server_options[@]}" &
  server=$!
  trap 'kill "$server" 2>/dev/null && wait "$server" || true' EXIT
  for _ in {1..100}; do
    if server_listens; then return; fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  echo "The companion server did not start: only games against the computer will work." >&2
}

build
if $wants_server && ! server_listens; then start_server; fi

# In the background, so that a signal to this script reaches the game, which then saves and ends.
"$bin/xiangqi" "$@" &
game=$!
trap 'kill "$game" 2>/dev/null || true' INT TERM HUP
while kill -0 "$game" 2>/dev/null; do wait "$game" || true; done
wait "$game"
