#!/usr/bin/env bash
# Builds Tiptoe and runs the whole test suite. Works on a fresh Debian machine.
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$TIPTOE_ROOT/scripts/setup.sh"
tiptoe_install_packages
build=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}
tiptoe_build "$build" "$@"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
