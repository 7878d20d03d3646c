#!/usr/bin/env bash
# Runs one fuzz target for a while on a fresh corpus seeded from the given
# files, and fails if it finds a crash, a leak or a hang. The input that
# found it is kept in ARTIFACT_DIR; run the target on that file to see it.
#
# Usage: run_fuzzer.sh FUZZER SECONDS ARTIFACT_DIR [--seed-command CMD] -- SEED_FILE...
#   --seed-command CMD   CMD OUTPUT_FILE writes one more seed (e.g. a valid store)
#   FUZZ_FLAGS           more libFuzzer flags, e.g. FUZZ_FLAGS="-fork=1 -ignore_crashes=1"
#   FUZZ_CORPUS          a folder to keep the corpus in (default: a temporary one)
set -uo pipefail
fuzzer=$1
seconds=$2
artifacts=$3
shift 3
seed_command=
if [ "${1:-}" = --seed-command ]; then
  seed_command=$2
  shift 2
fi
[ "${1:-}" = -- ] && shift

# Scratch files of the targets (stores, templates) go to a folder of this
# run, removed at the end even when a crash left them behind, and on a RAM
# disk when there is one: the store commits every write and disk syncs would
# set the pace.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$shm/curbside-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

if [ -n "${FUZZ_CORPUS:-}" ]; then
  corpus=$FUZZ_CORPUS
  mkdir -p "$corpus"
else
  corpus=$scratch/corpus
  mkdir "$corpus"
fi
for seed in "$@"; do
  # Seeds of the same name in different folders are kept apart.
  cp "$seed" "$corpus/$(basename "$(dirname "$seed")")-$(basename "$seed" | tr ' ' _)"
done
if [ -n "$seed_command" ]; then
  "$seed_command" "$corpus/made-seed" || { echo "FAIL: $seed_command could not make a seed"; exit 1; }
fi
mkdir -p "$artifacts"

# stderr of the target (the engine's log) is closed; libFuzzer and the
# sanitizers keep a copy of it for their reports. The engine keeps every log
# line in memory, so per-input leak checks would scan the heap after each
# input that logs (eight times slower); a leak still fails the run at exit,
# and running the target on the corpus with -detect_leaks=1 names the input.
# shellcheck disable=SC2086
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -close_fd_mask=2 \
  -detect_leaks=0 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" ${FUZZ_FLAGS:-} "$corpus" 2>&1 |
  grep --line-buffered -v -E '^#[0-9]+.*(NEW|REDUCE|pulse)|^  NEW_FUNC'
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  # Run the input again with stderr open, so that the report shows what
  # the target said (an escaped exception's message, for one).
  found=$(ls -t "$artifacts"/* 2>/dev/null | head -n 1)
  if [ -n "$found" ]; then
    echo "Reproducing with: $fuzzer $found"
    "$fuzzer" "$found" 2>&1 | grep -v -E '^INFO:|^  NEW_FUNC' | head -n 40
  fi
  echo "FAIL: $(basename "$fuzzer") exited $status; the input is $found"
  exit 1
fi
