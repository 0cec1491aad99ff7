#!/usr/bin/env bash
# Fuzzes the saved-record readers with libFuzzer (clang-14, address and undefined-behaviour
# sanitizers) for FUZZ_SECONDS (default 60). Exits non-zero on a finding; the input that found it
# is kept in build/fuzz/artifacts/. The corpus grows in build/fuzz/corpus/ from run to run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCONTAINMENT_FUZZ=ON -DCONTAINMENT_SDL=OFF >/dev/null
cmake --build build/fuzz --target persistence_fuzz
mkdir -p build/fuzz/corpus build/fuzz/artifacts
# -malloc_limit_mb: no input may make the readers allocate anything near a megabyte at once.
build/fuzz/tools/fuzz/persistence_fuzz -max_total_time="$seconds" -malloc_limit_mb=1 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1 \
  build/fuzz/corpus build/fuzz/tools/fuzz/seeds
