#!/usr/bin/env bash
# Broken switches and script lines through the binary: each is one line on
# the output and the documented exit status (1 for a failed script line, 2
# for any other failure), never a crash, a wrapped count or a silent success.
# Usage: bad_input.sh CURBSIDE_BINARY
set -uo pipefail
game=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/curbside-bad-input-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

# check NAME STATUS PATTERN [SWITCHES...]: the run exits STATUS, exactly one
# line starts with "curbside: ", it is the last line and it matches PATTERN.
check() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local output status
  output=$(timeout 120 "$game" --headless --data-dir "$work/data" "$@" 2>&1)
  status=$?
  local last count
  last=$(tail -n 1 <<<"$output")
  count=$(grep -c '^curbside: ' <<<"$output")
  if [ "$status" -ne "$want" ] || [ "$count" -ne 1 ] || ! grep -qE -- "^curbside: $pattern" <<<"$last"; then
    echo "FAIL $name: exit $status (want $want), $count failure lines, last: ${last:0:300}"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}

# script NAME LINE: a script whose second line is LINE.
script() {
  printf '# the broken line is the next one\n%s\n' "$2" >"$work/$1.script"
  echo "$work/$1.script"
}

check frames-huge 2 '--frames takes a whole number from 0 to 100000000, not "1e300"$' --frames 1e300
check frames-wraps 2 '--frames takes a whole number' --frames 9223372036854775808
check frames-fraction 2 '--frames takes a whole number' --frames 1.5
check frames-hex 2 '--frames takes a whole number' --frames 0x10
check frames-space 2 '--frames takes a whole number' --frames " 5"
check seconds-nan 2 '--seconds takes a number of seconds from 0 to 1000000, not "nan"$' --seconds nan
check script-directory 2 'script ".*" is a directory, not a file$' --script "$work"
check script-missing 2 'cannot read script ".*missing.script": No such file or directory$' \
  --script "$work/missing.script"

deep=$(printf '%*s' 100000 '' | tr ' ' '[')$(printf '%*s' 100000 '' | tr ' ' ']')
check value-deep 1 ".*value-deep.script:2: bad JSON value .*nested deeper than 128 levels$" \
  --script "$(script value-deep "set field /Advertising:AdsLoader.mainMenuCounter $deep")"
check value-overflow 1 ".*value-overflow.script:2: bad JSON value \"1e400\": number overflow" \
  --script "$(script value-overflow 'set field /Advertising:AdsLoader.mainMenuCounter 1e400')"
check value-bad-utf8 1 '.*value-bad-utf8.script:2: expected pref "k" == ' \
  --script "$(script value-bad-utf8 "$(printf 'expect pref k == "\xff"')")"
check unterminated 1 '.*unterminated.script:2: unterminated string$' \
  --script "$(script unterminated 'expect scene "Splash')"
check long-name 1 '.*long-name.script:2: .*aaaaaaaa' \
  --script "$(script long-name "load \"$(printf '%*s' 300 '' | tr ' ' a)\"")"
check frames-wrap 1 '.*frames-wrap.script:2: frames takes a whole number from 0 to 100000000, found "4294967436"$' \
  --script "$(script frames-wrap 'frames 4294967436')"
check frames-int-max 1 '.*frames-int-max.script:2: frames takes a whole number' \
  --script "$(script frames-int-max 'frames 2147483648')"
for value in nan inf 1e300; do
  check "seconds-$value" 1 ".*seconds-$value.script:2: seconds takes a number of seconds from 0 to 1000000, found \"$value\"$" \
    --script "$(script "seconds-$value" "seconds $value")"
done

# Without a display a window is refused in one line that says so once.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 "$game" \
  --data-dir "$work/data" --frames 1 2>&1)
status=$?
last=$(tail -n 1 <<<"$output")
if [ "$status" -ne 2 ] ||
  ! grep -qE '^curbside: cannot open a window: no display \(SDL fell back to its "[a-z]+" video driver\) \(run with --headless' <<<"$last" ||
  [ "$(grep -o "cannot open a window" <<<"$last" | wc -l)" -ne 1 ]; then
  echo "FAIL no-display: exit $status, last: ${last:0:300}"
  failures=$((failures + 1))
else
  passes=$((passes + 1))
fi

# The counts that are in range still run, in either spelling.
for frames in "--frames 5" "--frames=10"; do
  # shellcheck disable=SC2086 # the switch and its value are two words in the first spelling
  output=$("$game" --headless --data-dir "$work/data" $frames 2>&1) || {
    echo "FAIL frames-in-range ($frames): exit $?: $output"
    failures=$((failures + 1))
  }
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
