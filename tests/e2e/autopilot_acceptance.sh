#!/usr/bin/env bash
# The autopilot plays levels headless through the curbside binary, and the
# store a run leaves behind is read back by a second run's script.
# Usage: autopilot_acceptance.sh GAME SCENE_FIELD ASSETS CASE [LEVEL]
#   ASSETS   the asset directory the game reads (its "Game Play" scene holds the tables)
#   CASE     level (LEVEL completes; its win, the sum of the fares logged, is
#            stored unbanked and the next start banks it),
#            all-levels (every level completes with a fifth of its clock left),
#            every case in the Medium quality's traffic,
#            bounded (a run cut short by --seconds exits 1 with no outcome),
#            same-seed (LEVEL played twice with one seed logs the same lines,
#            the wall time aside)
set -uo pipefail
game=$1
scene_field=$2
assets=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-autopilot-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
seed=7

# Plays LEVEL in a fresh data directory at the Medium quality, in the
# traffic it brings; the log goes to $work/LEVEL.log.
play() {
  local data="$work/data$1"
  mkdir -p "$data"
  echo "set pref Graphics 1" >"$work/medium.script"
  "$game" --headless --assets "$assets" --data-dir "$data" --script "$work/medium.script" \
    >/dev/null 2>&1 || fail "could not store the Medium quality"
  "$game" --headless --autopilot --level "$1" --seed "$seed" --assets "$assets" --data-dir "$data" \
    --seconds 3600 >"$work/$1.log" 2>&1
}

stored() {
  sqlite3 "$work/data$1/preferences.sqlite3" \
    "SELECT coalesce(int_value, text_value) FROM preferences WHERE key = '$2'"
}

case "$4" in
  level)
    level=$5
    play "$level" || fail "level $level exited $?: $(tail -5 "$work/$level.log")"
    grep -q "Run ended: LevelComplete" "$work/$level.log" || fail "no completion: $(cat "$work/$level.log")"
    grep -q "Autopilot: LevelComplete after .* s of game time in .* s of wall time (.*x)" \
      "$work/$level.log" || fail "no figures at the end: $(tail -3 "$work/$level.log")"
    fares=$(grep -o "Fare paid: [0-9]*" "$work/$level.log" | grep -o "[0-9]*$" | paste -sd+)
    [ -n "$fares" ] || fail "no fare was logged"
    fares=$((fares))
    # The autopilot stops as the result screen loads, before it banks.
    [ "$(stored "$level" Earning)" = "$fares" ] && [ "$(stored "$level" WonLevel)" = "$level" ] ||
      fail "the win is not stored: Earning $(stored "$level" Earning), WonLevel $(stored "$level" WonLevel)"
    cat >"$work/check.script" <<SCRIPT
expect pref GameOver == "LevelComplete"
expect pref TotalEarning == $fares
expect pref Earning == 0
expect pref WonLevel == 0
expect pref Level == $level
expect pref On == 1
expect log "Banked the win of level $level"
SCRIPT
    "$game" --headless --assets "$assets" --data-dir "$work/data$level" \
      --script "$work/check.script" || fail "the next start did not bank the run's win"
    ;;
  all-levels)
    read -r -a clocks <<<"$("$scene_field" "$assets/scenes/Game Play.json" HoodScript missionTimes)" ||
      fail "no missionTimes"
    failures=()
    for level in $(seq 1 15); do
      play "$level"
      status=$?
      clock=${clocks[$((level - 1))]}
      left=$(stored "$level" Time)
      outcome=$(stored "$level" GameOver)
      echo "level $level: exit $status, $outcome, ${left:-?} of $clock s left"
      if [ "$status" -ne 0 ] || [ "$outcome" != LevelComplete ] || [ $((left * 5)) -lt "$clock" ]; then
        failures+=("level $level: exit $status, $outcome with ${left:-?} of $clock s left")
        grep "Autopilot:\|Run ended\|Passenger lost" "$work/$level.log" | tail -6
      fi
    done
    [ ${#failures[@]} -eq 0 ] || fail "$(printf '%s; ' "${failures[@]}")"
    ;;
  same-seed)
    level=$5
    play "$level" || fail "level $level exited $?: $(tail -5 "$work/$level.log")"
    mv "$work/$level.log" "$work/first.log"
    rm -rf "$work/data$level"
    play "$level" || fail "level $level exited $? the second time"
    wall='s/ in [0-9.]* s of wall time ([0-9]*x)$//'
    grep -q "^Autopilot: LevelComplete after" "$work/first.log" || fail "no completion"
    grep -q "^Traffic: [1-9][0-9]* cars" "$work/first.log" || fail "the run had no traffic"
    diff <(sed "$wall" "$work/first.log") <(sed "$wall" "$work/$level.log") ||
      fail "the second run of level $level logged other lines"
    ;;
  bounded)
    "$game" --headless --autopilot --level 7 --seed "$seed" --assets "$assets" --data-dir "$work" \
      --seconds 5 >"$work/bounded.log" 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "a run cut short exited $status"
    grep -q "Autopilot: no outcome after 5.0 s of game time" "$work/bounded.log" ||
      fail "no line says the run has no outcome: $(tail -3 "$work/bounded.log")"
    ;;
  *)
    fail "unknown case $4"
    ;;
esac
