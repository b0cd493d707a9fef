#!/usr/bin/env bash
# Which Debian packages set-up installs for the page's Node.js, as node and npm are on PATH or
# not: a Node.js from elsewhere is never shadowed by Debian's, nor given Debian's npm.
#   node_packages_test.sh SOURCE_DIR
set -euo pipefail
TIPTOE_ROOT=$1
source "$TIPTOE_ROOT/scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tools" "$work/elsewhere" "$work/debian"
for tool in dpkg-query grep readlink; do
    ln -s "$(command -v "$tool")" "$work/tools/"
done
for tool in node npm; do
    printf '#!/bin/sh\n' >"$work/elsewhere/$tool"
    chmod +x "$work/elsewhere/$tool"
done

failed=0
expect() { # expect "<what PATH holds>" PATH "<packages, space-separated>"
    local got
    got=$(PATH=$2 tiptoe_node_packages | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$3" ]; then
        echo "FAIL with $1: expected '$3', got '$got'"
        failed=1
    else
        echo "ok with $1: '$got'"
    fi
}
expect "no node, no npm" "$work/tools" "nodejs npm"
expect "a Node.js from elsewhere with its npm" "$work/tools:$work/elsewhere" ""
rm "$work/elsewhere/npm"
expect "a node from elsewhere without npm" "$work/tools:$work/elsewhere" ""
mkdir "$work/npm"
printf '#!/bin/sh\n' >"$work/npm/npm"
chmod +x "$work/npm/npm"
expect "an npm but no node" "$work/tools:$work/npm" "nodejs"
# Debian's own node (a link to it, as an alternative would be) without npm: Debian's npm.
deb_node=$(readlink -f /usr/bin/node 2>/dev/null || true)
if [ -n "$deb_node" ] && dpkg-query -S "$deb_node" 2>/dev/null | grep -q '^nodejs:'; then
    ln -s /usr/bin/node "$work/debian/node"
    expect "Debian's node without npm" "$work/tools:$work/debian" "npm"
else
    echo "(no node of Debian's nodejs package here: its case is not tried)"
fi
exit $failed
