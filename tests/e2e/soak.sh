#!/usr/bin/env bash
# The autopilot soak: RUNS runs of random levels with random seeds, shared
# among PLAYERS players who play at once, each in a data directory of their
# own. A run either stays for the result screen, which banks it, or ends as
# the result screen loads, leaving its win for the next start to bank; the
# next vehicle is bought through the showroom whenever the balance covers it.
# After every run and every purchase the store must hold exactly what the
# player earned and spent: the balance, "UnlockedLevel" raised by the first
# completion of the newest level and by nothing else, every bought vehicle
# still owned, and a win waiting to be banked only after a run that left one.
# A crash, a hang (no outcome) or a logged exception fails the soak.
# Usage: soak.sh GAME RUNS PLAYERS [SEED]
#   SEED   repeats the choices of an earlier soak (each soak names its seed)
set -uo pipefail
game=$1
runs=$2
players=$3
seed=${4:-$((($(date +%s) ^ $$) & 32767))}
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
prices=(0 1000 1400 1800 2200 2600)  # by showroom position
echo "soak seed $seed: $runs runs by $players players"

# Plays one player's share of the runs; the first failure is the last line
# of its log, prefixed "FAIL".
play() {
  local player=$1 share=$2
  local data="$work/player$player" log="$work/player$player.log"
  local balance=0 unlocked=1 owned=(0) pending=0 pendingLevel=0
  RANDOM=$((seed * 16 + player))
  mkdir -p "$data"

  fail() {
    echo "FAIL player $player: $*" >>"$log"
    exit 1
  }
  stored() {
    sqlite3 "$data/preferences.sqlite3" \
      "SELECT coalesce(max(coalesce(int_value, text_value)), 0) FROM preferences WHERE key = '$1'"
  }
  # A start of the game banks the win the last one left.
  bank_pending() {
    balance=$((balance + pending))
    [ "$pendingLevel" -ne 0 ] && [ "$pendingLevel" -eq "$unlocked" ] && unlocked=$((unlocked + 1))
    pending=0
    pendingLevel=0
  }
  check() {
    local what=$1 earning=$2 wonLevel=$3 position
    [ "$(stored TotalEarning)" = "$balance" ] || fail "$what: the balance is $(stored TotalEarning), not $balance"
    [ "$balance" -ge 0 ] || fail "$what: the balance fell below 0"
    [ "$(stored UnlockedLevel)" = "$unlocked" ] ||
      fail "$what: UnlockedLevel is $(stored UnlockedLevel), not $unlocked"
    [ "$(stored Earning)" = "$earning" ] || fail "$what: Earning is $(stored Earning), not $earning"
    [ "$(stored WonLevel)" = "$wonLevel" ] || fail "$what: WonLevel is $(stored WonLevel), not $wonLevel"
    for position in "${owned[@]}"; do
      [ "$(stored "Vehicle$((position + 1))")" = 1 ] || fail "$what: vehicle $position is no longer owned"
    done
  }
  # Runs the game; a status other than 0 or 1 (a crash, a refused start) fails.
  run_game() {
    local runlog=$1
    shift
    "$game" --headless --data-dir "$data" "$@" >"$runlog" 2>&1
    local status=$?
    [ "$status" -le 1 ] || fail "curbside $* exited $status: $(tail -3 "$runlog")"
    ! grep -q "Exception" "$runlog" || fail "curbside $*: $(grep -m1 "Exception" "$runlog")"
    return "$status"
  }

  printf '%s\n' 'set pref UnlockedLevel 1' 'set pref Vehicle1 1' >"$work/start$player.script"
  run_game "$work/start$player.log" --script "$work/start$player.script" || fail "the first start failed"
  for ((k = 1; k <= share; ++k)); do
    local next=$((${owned[-1]} + 1))
    if [ "$next" -le 5 ] && [ $((balance + pending)) -ge "${prices[$next]}" ]; then
      {
        echo 'load "Vehicle Selection"'
        echo 'frames 1'
        for ((i = 0; i < next; ++i)); do echo 'press /Canvas/Right'; done
        echo 'frames 1'
        echo 'press /Canvas/Buy'
        echo 'frames 1'
        echo "expect pref Vehicle$((next + 1)) == 1"
      } >"$work/buy$player.script"
      run_game "$work/buy$player.log" --script "$work/buy$player.script" ||
        fail "buying vehicle $next: $(tail -2 "$work/buy$player.log")"
      bank_pending
      balance=$((balance - prices[next]))
      owned+=("$next")
      check "after buying vehicle $next" 0 0
    fi

    local level=$((RANDOM % 15 + 1))
    [ "$unlocked" -le 15 ] && [ $((RANDOM % 3)) -eq 0 ] && level=$unlocked
    local gameSeed=$((RANDOM * 32768 + RANDOM)) stay=$((RANDOM % 2)) runlog="$work/run-$player-$k.log"
    local ending=quit
    [ "$stay" = 1 ] && ending="result screen"
    local what="run $k (level $level, seed $gameSeed, $ending)"
    local args=(--autopilot --level "$level" --seed "$gameSeed")
    if [ "$stay" = 1 ]; then
      printf '%s\n' 'wait scene "Game Over" 1800' 'frames 1' >"$work/stay$player.script"
      args+=(--script "$work/stay$player.script")
    else
      args+=(--seconds 3600)
    fi
    run_game "$runlog" "${args[@]}"
    local status=$?
    bank_pending
    local ended
    ended=$(grep -o "Run ended: [A-Za-z]*, earning [0-9-]*" "$runlog") ||
      fail "$what: no outcome: $(tail -3 "$runlog")"
    local outcome fare
    outcome=$(echo "$ended" | awk '{print $3}' | tr -d ,)
    fare=$(echo "$ended" | awk '{print $5}')
    [ "$(stored GameOver)" = "$outcome" ] || fail "$what: GameOver is $(stored GameOver), not $outcome"
    if [ "$outcome" != LevelComplete ]; then
      [ "$status" -eq 1 ] || [ "$stay" = 1 ] || fail "$what: $outcome exited $status"
      check "$what" 0 0
    elif [ "$stay" = 1 ]; then
      balance=$((balance + fare))
      [ "$level" -eq "$unlocked" ] && unlocked=$((unlocked + 1))
      check "$what" 0 0
    else
      [ "$status" -eq 0 ] || fail "$what: a completed run exited $status"
      pending=$fare
      pendingLevel=$level
      check "$what" "$fare" "$level"
    fi
    echo "$what: $outcome, fare $fare, balance $balance, unlocked $unlocked, owned ${owned[*]}" >>"$log"
  done
}

pids=()
for ((player = 1; player <= players; ++player)); do
  share=$(((runs + players - player) / players))
  (play "$player" "$share") &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for ((player = 1; player <= players; ++player)); do
  tail -1 "$work/player$player.log"
done
complete=$(cat "$work"/player*.log | grep -c ": LevelComplete,")
played=$(cat "$work"/player*.log | grep -c "^run ")
echo "$played runs played, $complete completed"
if [ "$failed" != 0 ]; then
  grep -h "^FAIL" "$work"/player*.log
  echo "FAIL: repeat with soak.sh GAME $runs $players $seed"
  exit 1
fi
[ "$played" -eq "$runs" ] || { echo "FAIL: $played of $runs runs were played"; exit 1; }
