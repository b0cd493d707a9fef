#!/usr/bin/env bash
# Installs what is missing, builds Tiptoe as a web page into build-web/dist and serves it on
# http://127.0.0.1:8123/. Works on a fresh Debian machine.
#   ./web.sh            build and serve on this machine (PORT=N serves on port N)
#   ./web.sh --lan      build and serve on the network too, for a tablet: prints the address to
#                       open there and its QR code
#   ./web.sh --build    only build
#   ./web.sh --bench    build, then print the page's figures (size, first frame, frame rate)
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)

mode=serve
case "${1:-}" in
--build) mode=build ;;
--bench) mode=bench ;;
--lan) mode=lan ;;
"") ;;
*)
    echo "usage: ./web.sh [--lan | --build | --bench]" >&2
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
lan=()
if [ $mode = lan ]; then
    tiptoe_install_packages qrencode # the address as a QR code, for the tablet's camera
    lan=(--lan)
fi
# As a host should: WebAssembly as application/wasm, gzip, and caching left to the page's
# service worker (see docs/page.md on hosting).
exec node "$TIPTOE_ROOT/scripts/serve_page.mjs" "$dist" "${PORT:-8123}" "${lan[@]}"
