#!/usr/bin/env bash
# Soaks the game under the address and undefined-behaviour sanitizers: the autoplayer of the
# sanitizer test build (build/test, made by ./test.sh) plays SOAK_GAMES (default 50) games with
# each policy and checks its rules every frame. Exits non-zero on the first broken rule or
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
games="${SOAK_GAMES:-50}"
autoplay=build/test/tools/autoplay/autoplay
if [ ! -x "$autoplay" ]; then
  echo "soak: $autoplay is missing; run ./test.sh first" >&2
  exit 1
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/soak
for policy in bot random idle; do
  start=$(date +%s)
  rm -rf "build/soak/data-$policy"
  if ! "$autoplay" --games "$games" --seed 1 --policy "$policy" --max-seconds 120 \
    --data-dir "build/soak/data-$policy" >"build/soak/$policy.jsonl" 2>"build/soak/$policy.log"; then
    tail -n 40 "build/soak/$policy.log" >&2
    echo "soak: the $policy games failed (build/soak/$policy.jsonl, build/soak/$policy.log)" >&2
    exit 1
  fi
  echo "soak: $games $policy games in $(($(date +%s) - start)) s: $(tail -n 1 "build/soak/$policy.jsonl")"
done
