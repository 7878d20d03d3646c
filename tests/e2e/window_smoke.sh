#!/usr/bin/env bash
# Opens the game in a real window (under Xvfb when there is no display),
# screenshots the splash's loading screen and checks the picture.
# Usage: window_smoke.sh CURBSIDE_BINARY CHECKER OUTPUT.png
set -euo pipefail
source "$(dirname "$0")/in_window.sh"
game=$1
checker=$2
shot=$3
data=$(mktemp -d "${TMPDIR:-/tmp}/curbside-window-XXXXXX")
trap 'rm -rf "$data"' EXIT
rm -f "$shot"
run=("$game" --data-dir "$data" --frames 5 --screenshot "$shot")
in_window "${run[@]}"
"$checker" "$shot"
