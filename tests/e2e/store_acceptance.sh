#!/usr/bin/env bash
# Whole-program checks of the player's data: a write that meets another
# connection's lock, a store SQLite cannot open, and settings files that
# must be ignored rather than stop or block the game.
# Usage: store_acceptance.sh CURBSIDE_BINARY HOLD_STORE_LOCK SCRIPT_DIR CASE
set -uo pipefail
game=$1
hold_lock=$2
scripts=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-store-XXXXXX")
locker=
cleanup() {
  if [ -n "$locker" ]; then kill "$locker" 2>/dev/null; wait "$locker" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
store="$work/preferences.sqlite3"

# A store that holds TotalEarning 250, and a log that starts empty.
make_store() {
  "$game" --headless --data-dir "$work" --script "$scripts/store_balance.script" >/dev/null 2>&1 ||
    fail "could not make a store"
  rm -f "$work/curbside.log"
}

# Starts the lock holder; it keeps the lock until the game has loaded its
# first scene, then SECONDS longer.
hold_lock_after_start() {
  coproc LOCK ("$hold_lock" "$store" "$work/curbside.log" 'Loaded scene "Splash"' "$1")
  locker=$LOCK_PID
  read -r -u "${LOCK[0]}" ready && [ "$ready" = locked ] || fail "the lock holder did not lock"
}

stored_probe() {
  sqlite3 "$store" "SELECT int_value FROM preferences WHERE key = 'Probe'"
}

case "$4" in
  short-lock)
    make_store
    hold_lock_after_start 0.4
    output=$("$game" --headless --data-dir "$work" --script "$scripts/store_probe.script" 2>&1)
    status=$?
    wait "$locker" || fail "the lock holder failed"
    locker=
    [ "$status" -eq 0 ] || fail "exit $status: $output"
    ! grep -q "Could not save" <<<"$output" || fail "the write was refused: $output"
    [ "$(stored_probe)" = 7 ] || fail "Probe is not in the store: $output"
    ;;
  held-lock)
    make_store
    hold_lock_after_start 600
    output=$("$game" --headless --data-dir "$work" --script "$scripts/store_probe.script" 2>&1)
    status=$?
    kill "$locker"
    wait "$locker" 2>/dev/null
    locker=
    [ "$status" -eq 2 ] || fail "a value that could not be saved exited $status: $output"
    lost=$(grep "lost" <<<"$output")
    [ "$(wc -l <<<"$lost")" -eq 1 ] && grep -q '"Probe"' <<<"$lost" ||
      fail "no one line names the lost key: $output"
    [ -z "$(stored_probe)" ] || fail "Probe reached the store after all"
    ;;
  unopenable-store)
    make_store
    cp "$store" "$work/original"
    mkdir "$store-wal"
    output=$("$game" --headless --data-dir "$work" --seconds 1 2>&1) || fail "exit $?: $output"
    grep -q "preferences.sqlite3 cannot be used (.*); the file is left as it is" <<<"$output" ||
      fail "no line says the store cannot be used: $output"
    grep -q "Toast: Progress cannot be saved until the game restarts" <<<"$output" ||
      fail "no toast tells the player: $output"
    ! ls "$work"/preferences.sqlite3.corrupt-* >/dev/null 2>&1 || fail "a good store was moved aside"
    cmp -s "$store" "$work/original" || fail "the store file changed"
    rmdir "$store-wal"
    "$game" --headless --data-dir "$work" --script "$scripts/store_balance_read.script" ||
      fail "the progress did not come back once the store could be opened"
    ;;
  fifo-settings)
    mkfifo "$work/remote-settings.json" "$work/ads.json"
    output=$(timeout 20 "$game" --headless --data-dir "$work" --seconds 1 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "exit $status with FIFOs for settings files: $output"
    [ "$(grep -c "not a regular file; ignored" <<<"$output")" -eq 2 ] ||
      fail "each FIFO is not one line: $output"
    ;;
  bad-ads-number)
    echo '{"NetworkAAppId": 1e309}' >"$work/ads.json"
    output=$("$game" --headless --data-dir "$work" --seconds 3 2>&1) || fail "exit $?: $output"
    grep -q "Advertising settings .*ads.json: not valid JSON: .*1e309" <<<"$output" ||
      fail "no line names the bad number: $output"
    grep -q 'Loaded scene "Main Menu"' <<<"$output" || fail "the game did not reach the main menu"
    ;;
  *)
    fail "unknown case $4"
    ;;
esac
echo "1 passed, 0 failed"
