#!/usr/bin/env bash
# Builds Tiptoe and runs the whole test suite. Works on a fresh Debian machine: installs what
# playing needs and the test and packaging tools, emscripten, Chromium, and Node.js with npm
# where none is on PATH.
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$TIPTOE_ROOT/scripts/setup.sh"
tiptoe_install_packages "${TIPTOE_PACKAGES[@]}"
build=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}
# The web page and its browser tests, unless TIPTOE_SKIP_WEB=1.
web=OFF
webdir=()
if [ "${TIPTOE_SKIP_WEB:-0}" != 1 ]; then
    source "$TIPTOE_ROOT/scripts/web.sh"
    # Before configuring: the page's tests are found through node.
    tiptoe_web_install_packages
    tiptoe_web_install_test_packages
    web=ON
    webdir=("-DTIPTOE_WEB_BUILD_DIR=$(tiptoe_web_dir)")
fi
# Tests and benchmarks on, whatever a ./play.sh build folder had.
tiptoe_build "$build" -DTIPTOE_TESTS=ON -DTIPTOE_BENCH=ON -DTIPTOE_WEB_TESTS=$web "${webdir[@]}" "$@"
if [ $web = ON ]; then
    TIPTOE_BUILD_DIR=$build tiptoe_web_build
    tiptoe_web_node_packages
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)"
