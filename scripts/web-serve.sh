#!/usr/bin/env bash
# Serves the web build (scripts/web-build.sh) on http://127.0.0.1:PORT/ (8080 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/site/index.html ] || { echo "web-serve: build first with scripts/web-build.sh" >&2; exit 1; }
exec node web/serve.mjs "${1:-8080}" build/web/site
