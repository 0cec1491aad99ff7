#!/usr/bin/env bash
# Records the game's whole mix with OpenAL Soft's wave-file output while tools/snapshot plays a
# scripted game in real time, then measures the recording with sox: peak and RMS level, and how
# many samples reach full scale (the limiter and the headroom keep that at 0).
#   scripts/measure-mix.sh [BUILD_DIR] [SECONDS] [SEED]
set -euo pipefail
build=${1:-build/release}
seconds=${2:-45}
seed=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wav=${MIX_WAV:-$work/mix.wav}
cat >"$work/alsoft.conf" <<CONF
drivers = wave
sample-type = float32
[wave]
file = $wav
CONF
ALSOFT_CONF="$work/alsoft.conf" "$build/tools/snapshot/snapshot" --audio --seed "$seed" \
  --at "$seconds" --out "$work" >/dev/null
echo "mix: $seconds s of a scripted game (seed $seed), recorded as 32-bit float"
sox -V1 "$wav" -n stats 2>&1 | grep -E "Pk lev dB|RMS lev dB|RMS Pk dB|Length s"
# Full scale: |sample| >= 1.0 (float output is not clamped, so overs show as they are).
full=$(sox -V1 "$wav" -t f32 - | python3 -c '
import sys, array
a = array.array("f"); a.frombytes(sys.stdin.buffer.read())
print(sum(1 for x in a if abs(x) >= 0.999))')
echo "samples at full scale: $full"
