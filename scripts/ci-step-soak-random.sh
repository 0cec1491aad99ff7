#!/usr/bin/env bash
# The big random soak: a Release autoplayer (no sanitizers, no SDL, in build/soak-release) plays
# at least SOAK_RANDOM_GAMES (default 5000) games with the random policy, checking its rules
# every frame, split over parallel runs. Two runs that once ended under an open pause menu are
# always played as they were found. Exits non-zero on the first broken rule; each run's reports
# and log stay in build/soak-random/. The sanitizer soak (ci-step-soak.sh) plays fewer games.
set -euo pipefail
cd "$(dirname "$0")/.."
games="${SOAK_RANDOM_GAMES:-5000}"
jobs="${SOAK_RANDOM_JOBS:-$(nproc)}"
start=$(date +%s)
cmake -S . -B build/soak-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONTAINMENT_SDL=OFF \
  >/dev/null
cmake --build build/soak-release --target autoplay >/dev/null
autoplay=build/soak-release/tools/autoplay/autoplay
built=$(date +%s)
out=build/soak-random
rm -rf "$out"
mkdir -p "$out"

# name, then the autoplayer's arguments.
runs=("pause-at-death-1 --seed 100001 --games 58 --max-seconds 1200"
      "pause-at-death-2 --seed 5 --games 2125")
per=$(((games + jobs - 1) / jobs))
for ((i = 0; i < jobs; ++i)); do
  runs+=("part-$i --seed $((1000000 + i * per)) --games $per --max-seconds 600")
done

pids=()
names=()
for run in "${runs[@]}"; do
  read -r name args <<<"$run"
  # shellcheck disable=SC2086
  "$autoplay" --policy random $args --data-dir "$out/data-$name" \
    >"$out/$name.jsonl" 2>"$out/$name.log" &
  pids+=("$!")
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    tail -n 5 "$out/${names[$i]}.log" >&2
    echo "soak: the random run ${names[$i]} failed ($out/${names[$i]}.jsonl, .log)" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
played=$(grep -h '"summary":true' "$out"/*.jsonl | sed 's/.*"games":\([0-9]*\).*/\1/' |
  awk '{ s += $1 } END { print s }')
echo "soak: $played random games in $(($(date +%s) - built)) s on $jobs runs" \
  "(the Release build took $((built - start)) s)"
