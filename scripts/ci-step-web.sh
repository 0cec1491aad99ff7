#!/usr/bin/env bash
# The web build in CI: builds it (libraries cached under build/web/prefix), runs the unit tests
# under node, then plays the game in headless Chromium with touches (web/browser-test.mjs): it
# prints "N passed, N failed" and fails the step on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/web-build.sh --tests
built=$(date +%s)

# Tests that need what the browser's file system in memory has not: FIFOs, permission bits and
# a limit on the size of a file.
native_only='DurableFileTest.ATargetThatIsNotARegularFileIsLeftAlone'
native_only+=':DurableFileTest.ReadRefusesMissingOversizedAndNonRegularFiles'
native_only+=':DurableFileTest.ADirectoryThatTakesNoFilesFailsAndLeavesNothing'
native_only+=':DurableFileTest.AFullDiskFailsAndKeepsTheOldFile'
native_only+=':SaveGameManagerTest.AnUnreadableFileIsKeptAsideAndTheBackupRestored'
echo "web: unit tests under node (leaving out $(tr ':' '\n' <<<"$native_only" | wc -l) that need a native file system)"
(cd build/web/game/tests && NODE_PATH=/usr/share/nodejs node --no-experimental-fetch containment_tests.js \
  --gtest_filter="-$native_only" --gtest_brief=1)
tested=$(date +%s)

# The browser test, with its screenshot of the game at a phone's landscape size.
NODE_PATH="$PWD/build/web/node/node_modules" node web/browser-test.mjs build/web/site build/web/screenshot.png
browsed=$(date +%s)

echo "web: build $((built - start)) s, unit tests $((tested - built)) s, browser test $((browsed - tested)) s"
