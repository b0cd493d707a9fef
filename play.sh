#!/usr/bin/env bash
# Installs what is missing, builds Tiptoe and starts it in a window. Works on a fresh Debian
# machine. Arguments go to the game: ./play.sh --help lists them.
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)

headless=false
for arg in "$@"; do
    if [ "$arg" = "--headless" ] || [ "$arg" = "--help" ] || [ "$arg" = "-h" ]; then
        headless=true
    fi
done
if ! $headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: no display to open a window on; try ./play.sh --headless --until 10 --screenshot 6 home.png" >&2
    exit 1
fi

source "$TIPTOE_ROOT/scripts/setup.sh"
tiptoe_install_packages
build=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}
cmake -S "$TIPTOE_ROOT" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tiptoe
exec "$build/tiptoe" "$@"
