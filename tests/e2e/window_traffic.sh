#!/usr/bin/env bash
# Level 1 in a real window (under Xvfb when there is no display), reached
# through the menus at Medium with a seed: a shot as the level starts, when
# the traffic has just woken out of sight, and one 20 s later. By then a
# car has come along the cross street ahead and walkers along the pavement
# on the right.
# Usage: window_traffic.sh CURBSIDE_BINARY CHECKER SCRIPT SHOT_DIR
set -euo pipefail
source "$(dirname "$0")/in_window.sh"
game=$1
checker=$2
script=$3
shots=$4
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-traffic-XXXXXX")
trap 'rm -rf "$data"' EXIT
mkdir -p "$shots"
rm -f "$shots"/*.png
{
  cat "$script"
  echo "screenshot $shots/level_start.png"
  echo "seconds 20"
} >"$data/look.script"
run=("$game" --data-dir "$data" --seed 3 --script "$data/look.script" --screenshot "$shots/later.png")
in_window "${run[@]}" >"$data/run.log" 2>&1 || { cat "$data/run.log"; exit 1; }
# Walkers on the right-hand pavement, beyond the taxi and clear of the HUD.
"$checker" "$shots/level_start.png" "$shots/later.png" 730 160 880 262 coloured 60
# A car on the cross street ahead: its glass and tyres.
"$checker" "$shots/level_start.png" "$shots/later.png" 380 115 560 155 dark 100
