#!/usr/bin/env bash
# Level 1 in a real window (under Xvfb when there is no display), reached
# through the menus and started directly, each at the stored quality level:
# the two frames must show the same city.
# Usage: window_through_menus.sh CURBSIDE_BINARY COMPARE SCRIPT SHOT_DIR
set -euo pipefail
source "$(dirname "$0")/in_window.sh"
game=$1
compare=$2
script=$3
shots=$4
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-menus-XXXXXX")
trap 'rm -rf "$data"' EXIT
mkdir -p "$shots" "$data/menus" "$data/direct"
in_window "$game" --data-dir "$data/menus" --script "$script" --screenshot "$shots/through_menus.png" \
  >"$data/menus.log" 2>&1 || { cat "$data/menus.log"; exit 1; }
in_window "$game" --data-dir "$data/direct" --level 1 --seconds 6 --screenshot "$shots/direct.png" \
  >"$data/direct.log" 2>&1 || { cat "$data/direct.log"; exit 1; }
# The street ahead to the far city and the pavements beside the taxi, clear
# of the HUD.
"$compare" "$shots/through_menus.png" "$shots/direct.png" 400 40 880 360 12
"$compare" "$shots/through_menus.png" "$shots/direct.png" 0 360 880 520 12
