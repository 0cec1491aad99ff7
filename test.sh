#!/usr/bin/env bash
# Builds and runs every test. The tests build with the address and undefined-behaviour
# sanitizers. With CI=true the fuzz and soak runs follow when their targets exist.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
jobs=$(nproc)
# CI treats every compiler warning as an error.
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONTAINMENT_SANITIZE=ON \
  -DCONTAINMENT_WERROR="$werror" >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs"
if [ "${CI:-}" = "true" ] && [ -x scripts/ci-extra.sh ]; then
  scripts/ci-extra.sh
fi
