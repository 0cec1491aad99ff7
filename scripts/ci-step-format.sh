#!/usr/bin/env bash
# CI: every C++ file of the tree as .clang-format has it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-format.sh
