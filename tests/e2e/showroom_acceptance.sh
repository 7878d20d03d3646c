#!/usr/bin/env bash
# A data directory with a balance; one process buys the third vehicle in a
# showroom and chooses it; a second one finds the balance charged, the
# vehicle still owned and chosen, and the level spawning it.
# Usage: showroom_acceptance.sh CURBSIDE_BINARY SCRIPT_DIR game|placement-test
set -uo pipefail
game=$1
scripts=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-showroom-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$3" in
  game) sets=() ;;
  placement-test) sets=(--scenes placement-test) ;;
  *) fail "unknown case $3" ;;
esac
run() { "$game" --headless --data-dir "$work" "${sets[@]}" --script "$scripts/$1"; }

run store_balance_1500.script || fail "the balance was not stored"
run "showroom_buy_$3.script" || fail "the purchase run exited $?"
run "showroom_check_$3.script" || fail "the second process exited $?"
