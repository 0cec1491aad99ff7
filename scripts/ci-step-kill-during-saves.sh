#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it saves, KILL_TRIES times (default 300,
# 30 with CI=true), and checks after every kill that the saved records still read and that
# the player record is the one before or the one after the save that was cut: never older than
# the last one seen, never damaged. The autoplayer of the sanitizer test build (build/test, made
# by ./test.sh) plays on one data folder throughout, saving at every result and award.
set -euo pipefail
cd "$(dirname "$0")/.."
default_tries=300
[ "${CI:-}" = "true" ] && default_tries=30
tries="${KILL_TRIES:-$default_tries}"
autoplay=build/test/tools/autoplay/autoplay
savefile=build/test/tools/savefile/savefile
for tool in "$autoplay" "$savefile"; do
  if [ ! -x "$tool" ]; then
    echo "kill-during-saves: $tool is missing; run ./test.sh first" >&2
    exit 1
  fi
done
export ASAN_OPTIONS=detect_leaks=0
work=build/kill-during-saves
rm -rf "$work"
mkdir -p "$work"
data="$work/data"

# One member of a saved record, read with savefile dump; fails when the file does not read.
member() {
  "$savefile" dump "$1" >"$work/dump.json" 2>"$work/dump.err" || {
    echo "kill-during-saves: try $try: $1 does not read: $(cat "$work/dump.err")" >&2
    exit 1
  }
  sed -n "s/.*\"$2\":\([-0-9.e+]*\).*/\1/p" "$work/dump.json"
}

last_time=0
last_balance=0
start=$(date +%s)
for ((try = 1; try <= tries; try++)); do
  # No shopping: a spend lowers the balance, and the balance here may only grow.
  "$autoplay" --games 1000 --seed "$try" --policy bot --no-shop --data-dir "$data" \
    >"$work/run.jsonl" 2>"$work/run.log" &
  pid=$!
  # Between the first saves (a second or so in) and a few games later.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + (r % 2500) / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$data/gamesave.save" ] || continue  # killed before the first save: nothing to lose
  time=$(member "$data/gamesave.save" totalPlayTime)
  balance=$(member "$data/gamesave.save" playerCurrentCurrency)
  [ -e "$data/devicesettings.save" ] && member "$data/devicesettings.save" musicOn >/dev/null
  [ -e "$data/gamesave.save.backup" ] && member "$data/gamesave.save.backup" totalPlayTime >/dev/null
  if awk -v a="$time" -v b="$last_time" 'BEGIN { exit !(a < b) }' || [ "$balance" -lt "$last_balance" ]; then
    echo "kill-during-saves: try $try: the record went back: play time $last_time -> $time," \
      "balance $last_balance -> $balance" >&2
    exit 1
  fi
  if [ -e "$data/gamesave.save.unreadable" ]; then
    echo "kill-during-saves: try $try: a record became unreadable" >&2
    exit 1
  fi
  last_time=$time
  last_balance=$balance
done
left=$(find "$data" -maxdepth 1 -name '*.tmp-*' | wc -l)
echo "kill-during-saves: $tries kills in $(($(date +%s) - start)) s; the record read after every" \
  "one (play time $last_time s, balance $last_balance); $left kills cut a write and left its" \
  "temporary file"
