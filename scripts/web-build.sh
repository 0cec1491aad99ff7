#!/usr/bin/env bash
# Builds the game for browsers into build/web/site/.
#
# Installs what it needs (Debian's emscripten and chromium, the libraries' Debian source
# packages, puppeteer-core for the browser test), builds SDL2, FreeType, SDL2_ttf, CLI11 and
# GoogleTest once into build/web/prefix, then the game (and with --tests the unit tests,
# run under node) with the compatibility headers in web/compat.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build/web
prefix=$web/prefix
jobs=$(nproc)
with_tests=0
for arg in "$@"; do
  case "$arg" in
    --tests) with_tests=1 ;;
    *) echo "usage: scripts/web-build.sh [--tests]" >&2; exit 2 ;;
  esac
done
mkdir -p "$web"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
log() { echo "web-build: $*"; }
stamp_time() { date +%s; }
t0=$(stamp_time)

# --- packages ---------------------------------------------------------------------------------
packages=(emscripten chromium dpkg-dev cmake ninja-build pkg-config python3 fonts-dejavu-core fonttools
  nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from another packager than Debian's: then they are present as commands.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
read -r -a missing <<<"${missing[*]}"
src_list=/etc/apt/sources.list.d/containment-src.sources
need_update=0
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # Source entries from the machine's own package entries: the same archive, suites and keys.
  log "adding source entries beside the machine's package entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$src_list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee "${src_list%.sources}.list" >/dev/null
  fi
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >"$web/apt.log" 2>&1 || { tail -n 30 "$web/apt.log"; exit 1; }
fi
export NODE_PATH=/usr/share/nodejs

# puppeteer-core drives the browser test; Debian's chromium is the browser.
if [ ! -d "$web/node/node_modules/puppeteer-core" ]; then
  log "installing puppeteer-core"
  mkdir -p "$web/node"
  (cd "$web/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --silent --no-audit --no-fund \
    --prefix . puppeteer-core@24 >/dev/null)
fi
t_install=$(stamp_time)
log "packages ready in $((t_install - t0)) s"

# --- libraries --------------------------------------------------------------------------------
# Each one from its Debian source package, built static into one prefix; a stamp file per
# library makes the next run skip it.
mkdir -p "$web/src" "$prefix/lib/pkgconfig"
fetch_source() {  # package -> prints the unpacked folder
  local pkg=$1 dir
  dir=$(find "$web/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1)
  if [ -z "$dir" ]; then
    mkdir -p "$web/src/$pkg"
    (cd "$web/src/$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1) \
      || { echo "web-build: cannot fetch the source package $pkg" >&2; exit 1; }
    dir=$(find "$web/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  echo "$dir"
}
build_library() {  # name package [cmake options...]
  local name=$1 pkg=$2
  shift 2
  [ -e "$prefix/.built-$name" ] && return 0
  local src start
  start=$(stamp_time)
  src=$(fetch_source "$pkg")
  log "building $name from $(basename "$src")"
  emcmake cmake -S "$src" -B "$web/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$web/lib-build-$name.log" 2>&1 \
    || { tail -n 30 "$web/lib-build-$name.log"; exit 1; }
  cmake --build "$web/lib-build/$name" -j "$jobs" >>"$web/lib-build-$name.log" 2>&1 \
    || { tail -n 30 "$web/lib-build-$name.log"; exit 1; }
  cmake --install "$web/lib-build/$name" >>"$web/lib-build-$name.log" 2>&1
  touch "$prefix/.built-$name"
  log "$name built in $(($(stamp_time) - start)) s"
}
# SDL2's 159 configure checks take minutes on two cores; their results for this version and
# toolchain are recorded in web/sdl2-checks.cmake.
sdl_checks=()
[[ "$(basename "$(fetch_source libsdl2)")" == libsdl2-2.26.5* ]] && sdl_checks=(-C "$root/web/sdl2-checks.cmake")
build_library sdl2 libsdl2 "${sdl_checks[@]}" -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF
build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_library sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build_library cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_PRECOMPILED=OFF
# The game's CMake project declares its tests whether or not they are built: GoogleTest is
# needed to configure it.
build_library googletest googletest -Dgtest_disable_pthreads=ON
t_libs=$(stamp_time)
log "libraries ready in $((t_libs - t_install)) s"

# Static SDL2_ttf installs no pkg-config file, and emscripten's OpenAL (Web Audio) is built in.
cat >"$prefix/lib/pkgconfig/SDL2_ttf.pc" <<PC
prefix=$prefix
Name: SDL2_ttf
Description: TrueType fonts for SDL2
Version: 2.20.1
Requires: sdl2 freetype2
Libs: -L\${prefix}/lib -lSDL2_ttf
Cflags: -I\${prefix}/include/SDL2
PC
cat >"$prefix/lib/pkgconfig/openal.pc" <<'PC'
Name: OpenAL
Description: emscripten's OpenAL on Web Audio
Version: 1.1
Libs: -lopenal
Cflags:
PC
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"

# --- fonts ------------------------------------------------------------------------------------
# The four DejaVu faces cut down to the characters a game text can hold (Latin-1, punctuation,
# arrows, a few signs): a fifth of the download.
fonts=$web/fonts
mkdir -p "$fonts"
for face in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique; do
  from=/usr/share/fonts/truetype/dejavu/$face.ttf
  [ "$fonts/$face.ttf" -nt "$from" ] && continue
  pyftsubset "$from" --output-file="$fonts/$face.ttf" --layout-features='kern,liga' \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2195,U+2212,U+221E,U+25A0-25FF,U+2605,U+2606,U+2713,U+2715'
done

# --- the game ---------------------------------------------------------------------------------
targets=(containment)
[ $with_tests -eq 1 ] && targets+=(containment_tests)
emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONTAINMENT_WEB_FONTS="$fonts" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >"$web/game-configure.log" 2>&1 \
  || { tail -n 30 "$web/game-configure.log"; exit 1; }
cmake --build "$web/game" -j "$jobs" --target "${targets[@]}"
t_game=$(stamp_time)
log "game built in $((t_game - t_libs)) s"

# --- the site ---------------------------------------------------------------------------------
site=$web/site
rm -rf "$site"
mkdir -p "$site"
cp "$web/game/containment.js" "$web/game/containment.wasm" "$web/game/containment.data" "$site/"
cp web/index.html web/manifest.webmanifest web/icon.svg "$site/"
files=(./ index.html manifest.webmanifest icon.svg containment.js containment.wasm containment.data)
version=$(cd "$site" && cat index.html containment.js containment.wasm containment.data | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[${list%,}]|" web/sw.js >"$site/sw.js"
log "site in $site ($(du -sh "$site" | cut -f1), version $version) after $(($(stamp_time) - t0)) s"
