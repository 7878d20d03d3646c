#!/usr/bin/env bash
# Level 1 at Medium in a real window (under Xvfb when there is no display),
# reached through the menus: the taxi parked on its spawn point shows its
# tyres outside the body on both sides from behind, and in a right turn
# off the spawn the chase camera still watches it from behind.
# Usage: taxi_through_menus.sh CURBSIDE_BINARY CHECK SCRIPT SHOT_DIR
set -euo pipefail
game=$1
check=$2
script=$3
shots=$4
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-taxi-XXXXXX")
trap 'rm -rf "$data"' EXIT
mkdir -p "$shots"
sed "s|SHOTS|$shots|g" "$script" >"$data/run.script"
run() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -n 131 -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}
run "$game" --data-dir "$data" --script "$data/run.script" >"$data/run.log" 2>&1 ||
  { cat "$data/run.log"; exit 1; }
"$check" "$shots/parked.png" wheels
"$check" "$shots/parked.png" behind
"$check" "$shots/turning.png" behind
