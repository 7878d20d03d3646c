#!/usr/bin/env bash
# A copy of the shipped assets with one broken file: the game must refuse to
# start with exit status 2 and one line naming the file and the JSON path,
# never crash or spread the message over several lines.
# Usage: broken_files.sh CURBSIDE_BINARY ASSET_DIR CASE
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-broken-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

cp -r "$assets" "$work/assets"
scenes=$work/assets/scenes
prefabs=$work/assets/prefabs

# Each case writes its file and sets the text the one line must hold.
case "$3" in
  deep-children)
    { printf '{"objects": ['; repeat '{"children":[' 20000; } >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/children/0/children/0/'
    ;;
  deep-template-value)
    { printf '{"object": {"rect": {}, "components": [{"type": "Image", "color": '; repeat '[' 100000; } \
      >"$prefabs/LoadingScreen.json"
    expected='LoadingScreen.json: /object/components/0/color/0/0/'
    ;;
  deep-unknown-key)
    { printf '{"object": {"name": "A", "extra": '; repeat '{"k":' 100000; } >"$prefabs/LoadingScreen.json"
    expected='LoadingScreen.json: /object/extra/k/k/'
    ;;
  number-overflow)
    printf '{"objects": [{"name": "A", "position": [1e309, 0, 0]}]}' >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/position/0: number overflow'
    ;;
  long-template-name)
    printf '{"objects": [{"prefab": "%s"}]}' "$(repeat x 300)" >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/prefab: template name "xxx'
    ;;
  template-outside-assets)
    printf '{"objects": [{"prefab": "../scenes/Splash"}]}' >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/prefab: template name "../scenes/Splash" contains ".."'
    ;;
  newline-in-key)
    printf '{"objects": [{"na\\nme": "A"}]}' >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/na\nme: unknown key "na\nme"'
    ;;
  newline-in-reference)
    printf '{"objects": [{"name": "A", "components": [{"type": "LoadingManager", "loadingBar": {"ref": "A\\nB"}}]}]}' \
      >"$scenes/Splash.json"
    expected='Splash.json: /objects/0/components/0/loadingBar: reference "A\nB" leads nowhere'
    ;;
  taxi-mass-huge)
    sed -i 's/"mass":1000.0/"mass":3e38/' "$prefabs/Taxi0.json"
    expected='Taxi0.json: /object/components/0/mass: expected a number from 0.001 to 1e+06, found 3e+38'
    ;;
  *)
    fail "unknown case $3"
    ;;
esac

output=$("$game" --headless --frames 5 --data-dir "$work/data" --assets "$work/assets" 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "exit $status, expected 2: ${output:0:300}"
[ "$(wc -l <<<"$output")" -eq 1 ] || fail "expected one line, got: ${output:0:600}"
[ "${#output}" -lt 500 ] || fail "a line of ${#output} characters: ${output:0:300}"
grep -qF -- "$expected" <<<"$output" || fail "the line does not hold '$expected': $output"
echo "1 passed, 0 failed"
