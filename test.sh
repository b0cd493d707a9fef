#!/usr/bin/env bash
# Builds Tiptoe and runs the whole test suite. Works on a fresh Debian machine.
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$TIPTOE_ROOT/scripts/setup.sh"
tiptoe_install_packages
build=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}
# The web page and its browser tests, unless TIPTOE_SKIP_WEB=1.
web=OFF
webdir=()
if [ "${TIPTOE_SKIP_WEB:-0}" != 1 ]; then
    source "$TIPTOE_ROOT/scripts/web.sh"
    web=ON
    webdir=("-DTIPTOE_WEB_BUILD_DIR=$(tiptoe_web_dir)")
fi
tiptoe_build "$build" -DTIPTOE_WEB_TESTS=$web "${webdir[@]}" "$@"
if [ $web = ON ]; then
    TIPTOE_BUILD_DIR=$build tiptoe_web_build
    tiptoe_web_node_packages
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)"
