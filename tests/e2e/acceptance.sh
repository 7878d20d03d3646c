#!/usr/bin/env bash
# Whole-program checks of the executable: persistence across processes, a
# corrupt store, a broken scene file and a failing script.
# Usage: acceptance.sh CURBSIDE_BINARY SCRIPT_DIR ASSET_DIR CASE
set -uo pipefail
game=$1
scripts=$2
assets=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-acceptance-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$4" in
  headless)
    output=$("$game" --headless --data-dir "$work" --seconds 3 2>&1) || fail "exit $?: $output"
    grep -q 'Loaded scene "Main Menu"' <<<"$output" || fail "no load of the main menu: $output"
    ;;
  persistence)
    "$game" --headless --data-dir "$work" --script "$scripts/store_balance.script" ||
      fail "the writing run exited $?"
    "$game" --headless --data-dir "$work" --script "$scripts/store_balance_read.script" ||
      fail "a second process did not read 250 back"
    dump=$(sqlite3 "$work/preferences.sqlite3" .dump) || fail "sqlite3 cannot read the store"
    grep -q "TotalEarning" <<<"$dump" && grep -q "250" <<<"$dump" || fail "dump lacks the value: $dump"
    ;;
  corrupt-store)
    head -c 4096 /dev/urandom >"$work/preferences.sqlite3"
    output=$("$game" --headless --data-dir "$work" --seconds 3 2>&1) || fail "exit $? on a corrupt store: $output"
    grep -q "preferences.sqlite3.corrupt-" <<<"$output" || fail "no log line names the moved file: $output"
    grep -q 'Loaded scene "Main Menu"' <<<"$output" || fail "the game did not reach the main menu: $output"
    ls "$work"/preferences.sqlite3.corrupt-* >/dev/null || fail "the bad file was not kept aside"
    "$game" --headless --data-dir "$work" --script "$scripts/store_balance.script" || fail "the fresh store does not work"
    ;;
  broken-scene)
    cp -r "$assets" "$work/assets"
    sed -i 's/"type": "MainMenuScript"/"type": "MainMenuScript", "speed": 3/' "$work/assets/scenes/Main Menu.json"
    output=$("$game" --headless --data-dir "$work/data" --assets "$work/assets" --seconds 1 2>&1)
    status=$?
    [ "$status" -ne 0 ] || fail "a broken scene started the game"
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "expected one line, got: $output"
    grep -q 'Main Menu.json: /objects/1/components/1/speed: unknown field "speed"' <<<"$output" ||
      fail "the line does not name the file and the field path: $output"
    ;;
  failing-script)
    output=$("$game" --headless --data-dir "$work" --script "$scripts/failing_expect.script" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "a failed expect exited $status"
    grep -q 'failing_expect.script:4: expected text "42 %" at /Canvas/Loading/Percent, found "0 %"' <<<"$output" ||
      fail "the failure does not give file, line, expected and found: $output"
    ;;
  *)
    fail "unknown case $4"
    ;;
esac
echo "1 passed, 0 failed"
