#!/usr/bin/env bash
# Installs what is missing, builds Tiptoe as a web page into build-web/dist and serves it on
# http://127.0.0.1:8123/. Works on a fresh Debian machine.
#   ./web.sh            build and serve (PORT=N picks another port)
#   ./web.sh --build    only build
#   ./web.sh --bench    build, then print the page's figures (size, first frame, frame rate)
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)

mode=serve
case "${1:-}" in
--build) mode=build ;;
--bench) mode=bench ;;
"") ;;
*)
    echo "usage: ./web.sh [--build | --bench]" >&2
    exit 2
    ;;
esac

source "$TIPTOE_ROOT/scripts/setup.sh"
source "$TIPTOE_ROOT/scripts/web.sh"
tiptoe_install_packages "${TIPTOE_PLAY_PACKAGES[@]}"
tiptoe_web_build
dist="$(tiptoe_web_dir)/dist"
echo "web.sh: the page is $dist/index.html"
case $mode in
build) exit 0 ;;
bench)
    tiptoe_web_install_test_packages
    tiptoe_web_node_packages
    NODE_PATH="$(tiptoe_web_dir)/node/node_modules" exec node "$TIPTOE_ROOT/bench/web_bench.mjs" "$dist"
    ;;
esac
# As a host should: WebAssembly as application/wasm, gzip, and caching left to the page's
# service worker (see the README on hosting).
exec node "$TIPTOE_ROOT/scripts/serve_page.mjs" "$dist" "${PORT:-8123}"
