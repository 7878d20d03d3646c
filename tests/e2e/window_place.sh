#!/usr/bin/env bash
# The window's place and full-screen state come back on the next run: a kept
# placement is applied to the window (under Xvfb when there is no display)
# and written back unchanged when the game closes.
# Usage: window_place.sh CURBSIDE_BINARY
set -euo pipefail
source "$(dirname "$0")/in_window.sh"
game=$1
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-window-place-XXXXXX")
trap 'rm -rf "$data"' EXIT

run() {
  local command=("$game" --data-dir "$data" --frames 5)
  in_window "${command[@]}" >/dev/null
}

for fullscreen in false true; do
  cat >"$data/kept.json" <<JSON
{
  "fullscreen": $fullscreen,
  "height": 400,
  "width": 640,
  "x": 100,
  "y": 80
}
JSON
  cp "$data/kept.json" "$data/window.json"
  run
  cmp -s "$data/kept.json" "$data/window.json" || {
    echo "FAIL: kept $(tr -d ' \n' <"$data/kept.json"), written back $(tr -d ' \n' <"$data/window.json")"
    exit 1
  }
done
echo "the window's place came back, windowed and full screen"
