#!/usr/bin/env bash
# Level 1 at each quality level in a real window (under Xvfb when there is
# no display), reached through the menus: the taxi parked on its spawn
# point shows its tyres outside the body on both sides from behind, and in
# a right turn off the spawn the chase camera still watches it from behind.
# Usage: taxi_through_menus.sh CURBSIDE_BINARY CHECK SCRIPT SHOT_DIR
set -euo pipefail
source "$(dirname "$0")/in_window.sh"
game=$1
check=$2
script=$3
shots=$4
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-taxi-XXXXXX")
trap 'rm -rf "$data"' EXIT
mkdir -p "$shots"
# Low, Medium and High, as stored by the settings screen; the turn at
# Medium alone, which keeps High's slow frames few.
for quality in 0 1 2; do
  out="$shots/$quality"
  mkdir -p "$out"
  turn=$([ "$quality" = 1 ] && echo 's|^#TURN ||' || echo 's|^#TURN .*||')
  sed "s|SHOTS|$out|g; s|GRAPHICS|$quality|g; $turn" "$script" >"$data/run.script"
  in_window "$game" --data-dir "$data/$quality" --script "$data/run.script" >"$data/run.log" 2>&1 ||
    { cat "$data/run.log"; exit 1; }
  "$check" "$out/parked.png" wheels
  "$check" "$out/parked.png" behind
  if [ "$quality" = 1 ]; then "$check" "$out/turning.png" behind; fi
done
