#!/usr/bin/env bash
# The longer CI checks after the unit tests: every scripts/ci-*.sh step but this one, in order.
set -euo pipefail
cd "$(dirname "$0")/.."
for step in scripts/ci-step-*.sh; do
  [ -e "$step" ] || continue
  echo "== $step"
  bash "$step"
done
