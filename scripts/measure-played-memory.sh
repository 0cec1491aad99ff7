#!/usr/bin/env bash
# Plays the game in a real window under Xvfb and prints its peak memory: xdotool presses PLAY,
# then holds fire with reloads, grenades and lane changes in between, and presses PLAY again on
# each game over, until the game quits after FRAMES frames (`--frames`). The data folder is warmed
# first (one short start fills its pixel cache). Needs xvfb and xdotool.
#   scripts/measure-played-memory.sh [BUILD_DIR] [FRAMES] [software|gl]
set -euo pipefail
build=${1:-build/release}
frames=${2:-3600}
renderer=${3:-software}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'drivers = null\n' >"$work/null.conf"
export ALSOFT_CONF="$work/null.conf"
[ "$renderer" = software ] && export SDL_RENDER_DRIVER=software
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
game="$build/containment"
"$game" --frames 30 --data-dir "$work/data" >/dev/null 2>&1
"$game" --frames "$frames" --data-dir "$work/data" >"$work/out.txt" 2>&1 &
pid=$!
# The launch runs about 9.5 s; PLAY is then at (534, 504) in the 1600x900 window.
sleep 13
xdotool mousemove 534 504 click 1
sleep 4
while kill -0 "$pid" 2>/dev/null; do
  xdotool keydown space
  sleep 2.5
  xdotool keyup space key r
  sleep 0.3
  xdotool key g key w w w
  sleep 0.3
  xdotool key s s mousemove 534 504 click 1 2>/dev/null || true
done
wait "$pid" || true
grep -o 'peak RSS.*' "$work/out.txt"
