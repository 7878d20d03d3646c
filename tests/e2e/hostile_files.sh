#!/usr/bin/env bash
# The game started on hostile files: it must neither block, nor write through
# a link, nor read another folder than the one it is given, and each refusal
# is one line while the game goes on.
# Usage: hostile_files.sh CURBSIDE_BINARY ASSET_DIR CASE
set -uo pipefail
game=$1
assets=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-hostile-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data=$work/data
mkdir -p "$data"
log=$data/curbside.log

# refused_log PROBLEM: a short run goes on and says once why the log file is not used.
refused_log() {
  output=$(timeout 20 "$game" --headless --data-dir "$data" --seconds 3 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "exit $status: ${output:0:400}"
  [ "$(grep -c "Cannot write the log file $log ($1); logging to stderr only" <<<"$output")" -eq 1 ] ||
    fail "no one line says the log is not used: ${output:0:400}"
  grep -q 'Loaded scene "Main Menu"' <<<"$output" || fail "the game did not go on: ${output:0:400}"
}

case "$3" in
  log-fifo)
    mkfifo "$log"
    refused_log "not a regular file"
    ;;
  log-link)
    echo "someone else's file" >"$work/other"
    ln -s "$work/other" "$log"
    refused_log "a symbolic link"
    [ "$(cat "$work/other")" = "someone else's file" ] || fail "the log was written through the link"
    ;;
  log-dangling-link)
    ln -s "$work/elsewhere/new.log" "$log"
    mkdir "$work/elsewhere"
    refused_log "a symbolic link"
    [ ! -e "$work/elsewhere/new.log" ] || fail "the dangling link made a file"
    ;;
  assets-models)
    cp -r "$assets" "$work/assets"
    for model in "$work"/assets/models/taxi_*.glb; do echo "not a model" >"$model"; done
    printf 'load "Vehicle Selection"\nframes 2\nscreenshot %s\n' "$work/shot.png" >"$work/shot.script"
    output=$("$game" --headless --data-dir "$data" --assets "$work/assets" \
      --script "$work/shot.script" 2>&1) || fail "exit $?: ${output:0:400}"
    grep -q "^model $work/assets/models/taxi_[a-z]*.glb: " <<<"$output" ||
      fail "the copy's broken models were not the ones read: ${output:0:600}"
    [ -s "$work/shot.png" ] || fail "no screenshot"
    ;;
  *)
    fail "unknown case $3"
    ;;
esac
echo "1 passed, 0 failed"
