#!/usr/bin/env bash
# Installs what playing needs when it is missing (the compiler, CMake, the SDL2 libraries,
# festival and its voice, the fonts), builds Tiptoe and starts it in a window. Works on a fresh
# Debian machine; the tests and their tools are ./test.sh's. Arguments go to the game:
# ./play.sh --help lists them. TIPTOE_BUILD_DIR picks the build folder (default build/).
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)
build=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}

headless=false
answers=false # --help or --version: the game answers and stops
for arg in "$@"; do
    case $arg in
    --headless) headless=true ;;
    --help | -h | --version) answers=true ;;
    esac
done
# A game already built answers at once, without building again.
if $answers && [ -x "$build/tiptoe" ]; then
    exec "$build/tiptoe" "$@"
fi
if ! $headless && ! $answers && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display to open a window on; try ./play.sh --headless --until 10 --screenshot 6 home.png" >&2
    exit 1
fi

source "$TIPTOE_ROOT/scripts/setup.sh"
if $answers; then
    mapfile -t missing < <(tiptoe_missing_packages "${TIPTOE_PLAY_PACKAGES[@]}")
    echo "play.sh: the game is not built yet; building it first in $build (a few minutes)" >&2
    [ ${#missing[@]} -eq 0 ] || echo "play.sh: this installs the Debian packages ${missing[*]}" >&2
fi
tiptoe_install_packages "${TIPTOE_PLAY_PACKAGES[@]}"
# A new build folder is made for playing only; one ./test.sh made keeps its tests.
configure=()
[ -f "$build/CMakeCache.txt" ] || configure=(-DTIPTOE_TESTS=OFF -DTIPTOE_BENCH=OFF)
cmake -S "$TIPTOE_ROOT" -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tiptoe
exec "$build/tiptoe" "$@"
