#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format
# at the root). Lists the files that differ; `clang-format -i FILE` puts one right.
# Usage: scripts/check-format.sh [FILE...]   (no files: every tracked .h and .cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
status=0
for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" > /dev/null 2>&1; then
        echo "format: $file differs from .clang-format"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "format: ${#files[@]} files as .clang-format has them"
exit "$status"
