#!/usr/bin/env bash
# Checks the include layering of the tree:
#   - the engine (platform/, its backends included) includes no game or tool folder;
#   - the engine's modules (platform/core, render, storage, ...) include no backend
#     (platform/sdl, platform/headless, platform/web) nor the test helpers (platform/testing),
#     not even under #ifdef: a backend reaches a module through a seam the module offers;
#   - the game folders include no backend nor SDL or OpenAL;
#   - the engine's modules include each other without a cycle (the backends, which build on
#     the modules and on one another, and the test helpers aside).
# Usage: scripts/check-layering.sh [ROOT]      (ROOT: the tree, this checkout by default)
#        scripts/check-layering.sh --self-test (each rule fails on a small tree that breaks it)
set -euo pipefail

GAME_DIRS="core player enemies results economy persistence services audio ui scene content"
TOOL_DIRS="app tools"
BACKENDS="sdl headless web testing"

check() {
    local root=$1 failures=0
    local -A edges=()
    local file inc from to
    while IFS=: read -r file inc; do
        file=${file#"$root"/}
        inc=${inc#*\"}
        inc=${inc%\"*}
        from=${file%%/*}
        to=${inc%%/*}
        if [ "$from" = platform ]; then
            for dir in $GAME_DIRS $TOOL_DIRS; do
                if [ "$to" = "$dir" ]; then
                    echo "layering: engine file $file includes $inc (a game or tool folder)"
                    failures=$((failures + 1))
                fi
            done
            local fromModule toModule
            fromModule=$(echo "$file" | cut -d/ -f2)
            if [ "$to" = platform ]; then
                toModule=$(echo "$inc" | cut -d/ -f2)
                case " $BACKENDS " in *" $fromModule "*) continue ;; esac
                case " $BACKENDS " in
                    *" $toModule "*)
                        echo "layering: engine file $file includes the backend header $inc"
                        failures=$((failures + 1))
                        continue
                        ;;
                esac
                if [ "$fromModule" != "$toModule" ]; then
                    edges["$fromModule"]+=" $toModule"
                fi
            fi
        fi
        for dir in $GAME_DIRS; do
            if [ "$from" = "$dir" ]; then
                case "$inc" in
                    platform/sdl/* | platform/headless/* | platform/web/*)
                        echo "layering: game file $file includes the backend header $inc"
                        failures=$((failures + 1))
                        ;;
                esac
            fi
        done
    done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' \
        $(for d in platform $GAME_DIRS; do [ -d "$root/$d" ] && echo "$root/$d"; done) 2>/dev/null || true)

    # Game folders reach no platform library directly either.
    local dir
    for dir in $GAME_DIRS; do
        [ -d "$root/$dir" ] || continue
        while IFS=: read -r file inc; do
            echo "layering: game file ${file#"$root"/} includes the system header ${inc#*#include}"
            failures=$((failures + 1))
        done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|AL/)' --include='*.h' --include='*.cpp' "$root/$dir" || true)
    done

    # A cycle among the engine's modules: depth-first search with colours.
    local -A colour=()
    local cycle=""
    visit() {
        local node=$1 next
        colour[$node]=grey
        for next in ${edges[$node]:-}; do
            if [ "${colour[$next]:-white}" = grey ]; then
                cycle="$cycle $node->$next"
            elif [ "${colour[$next]:-white}" = white ]; then
                visit "$next"
            fi
        done
        colour[$node]=black
    }
    local module
    for module in "${!edges[@]}"; do
        [ "${colour[$module]:-white}" = white ] && visit "$module"
    done
    if [ -n "$cycle" ]; then
        echo "layering: the engine's modules include each other in a cycle (closing at:$cycle)"
        failures=$((failures + 1))
    fi

    if [ "$failures" -gt 0 ]; then
        echo "layering: $failures problem(s)"
        return 1
    fi
    echo "layering: clean"
}

self_test() {
    local scratch status=0
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    make_tree() {
        rm -rf "$scratch/tree"
        mkdir -p "$scratch/tree/platform/core" "$scratch/tree/platform/render" \
            "$scratch/tree/platform/camera" "$scratch/tree/platform/sdl" "$scratch/tree/core"
        echo '#include "platform/core/Scene.h"' > "$scratch/tree/platform/render/Sprite.h"
        echo '#include "platform/render/Sprite.h"' > "$scratch/tree/core/Game.h"
        echo '#include "platform/render/Sprite.h"' > "$scratch/tree/platform/sdl/Drawer.cpp"
        echo '#include <vector>' > "$scratch/tree/platform/core/Scene.h"
    }
    local cases=(
        "engine includes game|platform/core/Scene.h|#include \"core/Game.h\""
        "game includes backend|core/Game.cpp|#include \"platform/sdl/Drawer.h\""
        "engine includes backend|platform/render/Sprite.cpp|#include \"platform/headless/Clock.h\""
        "engine includes backend under #ifdef|platform/storage/File.cpp|#ifdef __EMSCRIPTEN__
platform/storage/File.cpp|#include \"platform/web/Storage.h\"
platform/storage/File.cpp|#endif"
        "game includes SDL|core/Game.cpp|#include <SDL.h>"
        "module cycle|platform/camera/Camera.h|#include \"platform/render/Sprite.h\"
platform/render/Sprite.cpp|#include \"platform/camera/Camera.h\""
    )
    make_tree
    if ! check "$scratch/tree" > /dev/null; then
        echo "self-test: a clean tree was refused"
        status=1
    fi
    local entry name rest path line
    for entry in "${cases[@]}"; do
        make_tree
        name=${entry%%|*}
        rest=${entry#*|}
        while IFS= read -r line; do
            path=${line%%|*}
            mkdir -p "$(dirname "$scratch/tree/$path")"
            echo "${line#*|}" >> "$scratch/tree/$path"
        done <<< "$rest"
        if check "$scratch/tree" > /dev/null; then
            echo "self-test: '$name' was not caught"
            status=1
        fi
    done
    [ "$status" -eq 0 ] && echo "self-test: every rule catches its case"
    return "$status"
}

if [ "${1:-}" = --self-test ]; then
    self_test
else
    check "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
