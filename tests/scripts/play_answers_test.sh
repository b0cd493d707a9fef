#!/usr/bin/env bash
# ./play.sh --help and --version: a game already built answers at once (no set-up, no build, no
# display needed); without one, play.sh says it builds first and which Debian packages that
# installs. The real binary's --version is the package's version.
#   play_answers_test.sh SOURCE_DIR BINARY
set -euo pipefail
root=$1
binary=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Tools that must not run when the game answers from a build, and a dpkg that has nothing.
mkdir "$work/bin"
for tool in cmake apt-get sudo; do
    printf '#!/bin/sh\necho "%s was run" >&2\nexit 97\n' "$tool" >"$work/bin/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/"*
tools_path="$work/bin:$PATH"

# A built game that shows how it was called.
mkdir "$work/built"
printf '#!/bin/sh\necho "game answers: $*"\n' >"$work/built/tiptoe"
chmod +x "$work/built/tiptoe"
for args in "--help" "--version" "-h" "--mute --help"; do
    # shellcheck disable=SC2086 # the words are the arguments
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$tools_path" TIPTOE_BUILD_DIR="$work/built" \
        "$root/play.sh" $args 2>&1) || fail "play.sh $args failed: $out"
    [ "$out" = "game answers: $args" ] || fail "play.sh $args with a build: '$out'"
done

# No build yet: it says so and what it installs, before trying to (here apt-get refuses).
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$tools_path" TIPTOE_BUILD_DIR="$work/none" \
    "$root/play.sh" --help 2>&1) || status=$?
[ $status -ne 0 ] || fail "play.sh --help without a build and without apt-get succeeded"
grep -q "not built yet; building it first in $work/none" <<<"$out" || fail "no word of building: $out"
grep -q "this installs the Debian packages .*libsdl2-dev.*festival" <<<"$out" ||
    fail "no word of the packages: $out"
if grep -qE "libgtest-dev|lintian|xvfb|chromium" <<<"$out"; then
    fail "playing would install test tools: $out"
fi

# The game's own answer: its version is the one the package's changelog names.
version=$(sed -n '1s/^tiptoe (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
out=$("$binary" --version)
[ "$out" = "tiptoe $version" ] || fail "tiptoe --version says '$out', the changelog $version"

[ $failed -eq 0 ] && echo "play.sh answers --help and --version"
exit $failed
