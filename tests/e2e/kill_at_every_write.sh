#!/usr/bin/env bash
# Kills the game at each of its disk writes in turn during a purchase, a
# banking on the result screen or a whole level and its result, and checks
# after every kill that the store holds the change whole or not at all.
# strace stops the game at the entry of its N-th pwrite64, which is how
# SQLite writes its log; N runs up from 1 until a run gets through.
# Usage: kill_at_every_write.sh GAME purchase|banking|level-end
set -uo pipefail
game=$1
case=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v strace >/dev/null || fail "strace is not installed (scripts/setup installs it)"
command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/setup installs it)"
# A container that forbids ptrace cannot run this test at all; ctest reports
# it as skipped rather than as a torn store.
if ! strace -o /dev/null true 2>"$work/strace.err"; then
  echo "SKIP: strace cannot trace here: $(head -1 "$work/strace.err")"
  exit 77
fi

# The values of the keys in DIR's store, "KEY=VALUE" each, 0 for a key without a row.
state() {
  local dir=$1 key values=()
  shift
  for key in "$@"; do
    values+=("$key=$(sqlite3 "$dir/preferences.sqlite3" \
      "SELECT coalesce(max(coalesce(int_value, text_value)), 0) FROM preferences WHERE key = '$key'")")
  done
  echo "${values[*]}"
}

# Runs a script of "set pref" lines in a fresh store at DIR.
seed() {
  local dir=$1
  shift
  mkdir -p "$dir"
  printf '%s\n' "$@" >"$work/seed.script"
  "$game" --headless --data-dir "$dir" --script "$work/seed.script" >"$work/seed.log" 2>&1 ||
    fail "seeding the store: $(tail -3 "$work/seed.log")"
}

# A start of the game in DIR that only opens the store and the first scene.
restart() {
  echo 'frames 1' >"$work/restart.script"
  "$game" --headless --data-dir "$1" --script "$work/restart.script" >>"$work/restart.log" 2>&1 ||
    fail "a restart in $1 failed: $(tail -3 "$work/restart.log")"
}

# The change of each case: what the game is told, the keys that change, and
# what they hold after a run that nothing stops.
case "$case" in
  purchase)
    seed "$work/seed" 'set pref TotalEarning 1500' 'set pref Vehicle1 1'
    printf '%s\n' 'load "Vehicle Selection"' 'frames 1' 'press /Canvas/Right' 'frames 1' \
      'press /Canvas/Buy' 'frames 1' 'expect pref Vehicle2 == 1' >"$work/change.script"
    run=(--headless --script "$work/change.script")
    keys=(TotalEarning Vehicle2)
    expected="TotalEarning=500 Vehicle2=1"
    ;;
  banking)
    seed "$work/seed" 'set pref GameOver "LevelComplete"' 'set pref Level 3' \
      'set pref UnlockedLevel 3' 'set pref Earning 150' 'set pref TotalEarning 1000'
    printf '%s\n' 'load "Game Over"' 'frames 2' >"$work/change.script"
    run=(--headless --script "$work/change.script")
    keys=(TotalEarning UnlockedLevel Earning WonLevel)
    expected="TotalEarning=1150 UnlockedLevel=4 Earning=0 WonLevel=0"
    ;;
  level-end)
    # Level 1 with seed 7 pays one fare of 150, which completes it; its
    # progress is read after a restart, which banks what a kill left unbanked.
    seed "$work/seed" 'set pref TotalEarning 1000' 'set pref UnlockedLevel 1'
    printf '%s\n' 'wait scene "Game Over" 600' 'frames 2' >"$work/change.script"
    run=(--headless --autopilot --level 1 --seed 7 --script "$work/change.script")
    keys=(TotalEarning UnlockedLevel Earning WonLevel)
    expected="TotalEarning=1150 UnlockedLevel=2 Earning=0 WonLevel=0"
    outcome=(Time GameOver)
    ;;
  *)
    fail "unknown case $case"
    ;;
esac

before=$(state "$work/seed" "${keys[@]}")
cp -r "$work/seed" "$work/clean"
"$game" "${run[@]}" --data-dir "$work/clean" >"$work/clean.log" 2>&1 ||
  fail "the change itself fails: $(tail -3 "$work/clean.log")"
after=$(state "$work/clean" "${keys[@]}")
[ "$after" = "$expected" ] || fail "the change leaves $after, not $expected"
if [ -n "${outcome:-}" ]; then
  outcomeBefore=$(state "$work/seed" "${outcome[@]}")
  outcomeAfter=$(state "$work/clean" "${outcome[@]}")
fi

# Each kill point whose store is torn, with what was wrong there.
torn=()
kills=0
for ((n = 1; n <= 1000; ++n)); do
  dir="$work/kill$n"
  cp -r "$work/seed" "$dir"
  # The shell that reports the kill is a subshell whose messages go nowhere.
  status=$( (strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=$n \
    "$game" "${run[@]}" --data-dir "$dir" >"$work/kill$n.log" 2>&1; echo $?) 2>/dev/null)
  [ "$status" -eq 137 ] || break
  kills=$((kills + 1))
  wrong=()
  if [ -n "${outcome:-}" ]; then
    left=$(state "$dir" "${outcome[@]}")
    [ "$left" = "$outcomeBefore" ] || [ "$left" = "$outcomeAfter" ] || wrong+=("the outcome reads $left")
    restart "$dir"
    banked=$(state "$dir" "${keys[@]}")
    restart "$dir"
    again=$(state "$dir" "${keys[@]}")
    [ "$again" = "$banked" ] || wrong+=("a second start changed $banked to $again")
  fi
  now=$(state "$dir" "${keys[@]}")
  [ "$now" = "$before" ] || [ "$now" = "$after" ] || wrong+=("$now")
  [ ${#wrong[@]} -eq 0 ] || torn+=("write $n: $(IFS=,; echo "${wrong[*]}")")
  rm -rf "$dir"
done
[ "$status" -eq 0 ] || fail "the run after write $((n - 1)) exited $status, not 0: $(tail -3 "$work/kill$n.log")"
[ "$kills" -gt 0 ] || fail "no write was made to kill"
echo "$case: $kills writes killed; before: $before; after: $after"
[ ${#torn[@]} -eq 0 ] || fail "${#torn[@]} of $kills kill points torn (expected $before or $after): $(printf '%s; ' "${torn[@]}")"
