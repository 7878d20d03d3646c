#!/usr/bin/env bash
# A fresh player takes all fifteen levels through the menus, one run of the
# game per level: main menu, showroom (buying the next vehicle as soon as the
# balance covers it, and driving it), level list on the newest level, the
# level driven by the autopilot, the result screen. After every run the
# store must hold: the balance never below 0, "UnlockedLevel" one higher and
# never lower, every vehicle bought still owned.
# Usage: campaign.sh GAME
set -uo pipefail
game=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-campaign-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
fail() { echo "FAIL: $*"; exit 1; }
prices=(0 1000 1400 1800 2200 2600)  # by showroom position, counted from 0

stored() {
  sqlite3 "$data/preferences.sqlite3" \
    "SELECT coalesce(int_value, text_value) FROM preferences WHERE key = '$1'" 2>/dev/null
}

# The script of one run: through the main menu into the showroom, where
# vehicle $2 is bought when $3 is "buy" and chosen, then level $1.
run_script() {
  local level=$1 vehicle=$2 action=$3
  echo 'seconds 2.2'
  echo 'frames 1'
  echo 'expect scene "Main Menu"'
  [ "$level" = 1 ] && echo 'press /Canvas/PrivacyPolicyPanel/Card/Accept'
  echo 'press /Canvas/Play'
  echo 'wait scene "Vehicle Selection" 5'
  echo 'frames 1'
  for _ in $(seq 1 "$vehicle"); do echo 'press /Canvas/Right'; done
  echo 'frames 1'
  if [ "$action" = buy ]; then
    echo 'press /Canvas/Buy'
    echo 'frames 1'
    echo "expect pref Vehicle$((vehicle + 1)) == 1"
  fi
  echo 'press /Canvas/Play'
  echo "expect pref Vehicle == $vehicle"
  echo 'wait scene "Level Selection" 5'
  echo 'seconds 1.5'
  echo "expect field /LevelList:LevelSelection.levelNumber == $level"
  echo 'press /Canvas/Play'
  echo "expect pref Level == $level"
  echo 'wait scene "Game Play" 10'
  echo 'frames 2'
  [ "$level" = 1 ] && echo 'press /Canvas/Tutorial/Skip'
  echo 'wait scene "Game Over" 1800'
  echo 'frames 1'
  echo 'expect pref GameOver == "LevelComplete"'
}

vehicle=0
owned=(0)
for level in $(seq 1 15); do
  next=$((${owned[-1]} + 1))
  action=choose
  if [ "$next" -le 5 ] && [ "$(stored TotalEarning || echo 0)" -ge "${prices[$next]}" ] 2>/dev/null; then
    action=buy
    vehicle=$next
  fi
  run_script "$level" "$vehicle" "$action" >"$work/run$level.script"
  before=$(stored TotalEarning)
  "$game" --headless --autopilot --seed 7 --data-dir "$data" --script "$work/run$level.script" \
    >"$work/run$level.log" 2>&1 || fail "level $level ($action vehicle $vehicle): $(tail -3 "$work/run$level.log")"
  [ "$action" = buy ] && owned+=("$vehicle")
  balance=$(stored TotalEarning)
  unlocked=$(stored UnlockedLevel)
  echo "level $level: vehicle $vehicle ($action), balance ${before:-0} -> $balance, unlocked $unlocked"
  [ "$balance" -ge 0 ] || fail "the balance fell below 0: $balance"
  [ "$unlocked" = $((level + 1)) ] || fail "UnlockedLevel is $unlocked after level $level"
  for position in "${owned[@]}"; do
    [ "$(stored "Vehicle$((position + 1))")" = 1 ] || fail "vehicle $position is no longer owned"
  done
done
[ "${#owned[@]}" -gt 1 ] || fail "the fares of fifteen levels bought no vehicle"
