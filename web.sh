#!/usr/bin/env bash
# Installs what is missing, builds Tiptoe as a web page into build-web/dist and serves it on
# http://127.0.0.1:8123/. Works on a fresh Debian machine.
#   ./web.sh            build and serve (PORT=N picks another port)
#   ./web.sh --build    only build
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")" && pwd)

serve=true
case "${1:-}" in
--build) serve=false ;;
"") ;;
*)
    echo "usage: ./web.sh [--build]" >&2
    exit 2
    ;;
esac

source "$TIPTOE_ROOT/scripts/setup.sh"
source "$TIPTOE_ROOT/scripts/web.sh"
tiptoe_install_packages
tiptoe_web_build
dist="$(tiptoe_web_dir)/dist"
echo "web.sh: the page is $dist/index.html"
$serve || exit 0
port=${PORT:-8123}
echo "web.sh: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dist"
