#!/usr/bin/env bash
# Builds the Debian package in the build folder, checks what is in it, unpacks it into a
# temporary root and plays the installed game headless from another folder to the home scene.
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION APP_ID
set -euo pipefail
source=$1 build=$2 version=$3 id=$4
fail() { echo "package test: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
rm -f tiptoe_*.deb
cpack -G DEB > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$build/tiptoe_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

# The control fields, with dependencies read from the linked libraries.
[ "$(dpkg-deb -f "$deb" Package)" = tiptoe ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# No maintainer scripts: installing, upgrading and removing never run anything, so nothing
# can touch a player's settings.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort > "$work/control"
extra=$(grep -vx -e control -e md5sums "$work/control" || true)
[ -z "$extra" ] || fail "unexpected control files: $extra"

# The contents: everything under /usr, the whole pack, the menu entry, icons, listing, manual.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/contents"
outside=$(grep -v -e '^/$' -e '^/usr/' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
expected=(/usr/games/tiptoe /usr/share/applications/$id.desktop
          /usr/share/metainfo/$id.metainfo.xml /usr/share/man/man6/tiptoe.6.gz
          /usr/share/doc/tiptoe/copyright /usr/share/doc/tiptoe/changelog.gz
          /usr/share/lintian/overrides/tiptoe)
for size in 48 64 128 256 512; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/tiptoe.png")
done
(cd "$build/assets" && find . -type f | sed 's|^\.|/usr/share/games/tiptoe|') > "$work/pack"
[ -s "$work/pack" ] || fail "the build has no asset pack"
mapfile -t pack < "$work/pack"
for f in "${expected[@]}" "${pack[@]}"; do
    grep -qxF "$f" "$work/contents" || fail "$f is not in the package"
done

root=$work/root
dpkg -x "$deb" "$root"

# Each icon is the size its folder says (a PNG's width and height are bytes 16 to 23).
for size in 48 64 128 256 512; do
    dims=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x$size/apps/tiptoe.png" | xargs)
    w=$(awk '{print $3 * 256 + $4}' <<<"$dims") h=$(awk '{print $7 * 256 + $8}' <<<"$dims")
    [ "$w x $h" = "$size x $size" ] || fail "the ${size}px icon is $w x $h"
done
# Every bundled font has its licence in the copyright file.
for font in "$root"/usr/share/games/tiptoe/f_*; do
    case $font in *.ttf | *.otf) ;; *) continue ;; esac
    grep -qF "usr/share/games/tiptoe/$(basename "$font")" "$root/usr/share/doc/tiptoe/copyright" ||
        fail "the copyright file does not cover $(basename "$font")"
done
# The changelog and the store listing speak of this version.
zcat "$root/usr/share/doc/tiptoe/changelog.gz" | head -1 | grep -qF "tiptoe ($version)" ||
    fail "the changelog does not start at $version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"
# Its screenshots are the frames kept in docs/screenshots.
for shot in $(grep -o '<image>[^<]*</image>' "$root/usr/share/metainfo/$id.metainfo.xml" |
              sed 's|</image>||; s|.*/||'); do
    [ -f "$source/docs/screenshots/$shot" ] || fail "the listing shows $shot, not in docs/screenshots"
done
grep -qx "Exec=/usr/games/tiptoe" "$root/usr/share/applications/$id.desktop" ||
    fail "the menu entry does not start /usr/games/tiptoe"

# The validators Debian and the software centres use.
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "appstreamcli validate failed"; }
# Not a warning either: what is so on purpose carries an override with its reason.
lintian --fail-on error,warning --no-tag-display-limit "$deb" > "$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }
zcat "$root/usr/share/man/man6/tiptoe.6.gz" | groff -man -ww -z 2> "$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page has warnings"; }

# The installed game, started from another folder, finds its pack and reaches the home scene;
# its settings go to the player's own folder, nowhere in the installed tree.
mkdir -p "$work/elsewhere" "$work/home"
touch "$work/before"
(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME=$work/home "$root/usr/games/tiptoe" --headless \
    --until 3 --seed 7 --set coin=5 --screenshot 2.5 home.png --trace trace.jsonl) ||
    fail "the installed game did not run"
grep -q '"name":"Scene_Home"' "$work/elsewhere/trace.jsonl" || fail "no home scene in the trace"
! grep -q '"event":"missing"' "$work/elsewhere/trace.jsonl" ||
    fail "the installed game missed files: $(grep '"missing"' "$work/elsewhere/trace.jsonl" | head -3)"
[ -f "$work/home/.local/share/Tiptoe/tiptoe/settings.json" ] || fail "no settings in the player's folder"
changed=$(find "$root" -newer "$work/before" || true)
[ -z "$changed" ] || fail "the game wrote into its installed tree: $changed"
# It draws what the build folder's binary draws.
(cd "$work" && env -u XDG_DATA_HOME HOME=$work/home2 "$build/tiptoe" --headless --until 3 --seed 7 --set coin=5 \
    --screenshot 2.5 built.png)
cmp -s "$work/elsewhere/home.png" "$work/built.png" || fail "the installed game drew another home scene"
echo "package test: $(basename "$deb") is good"
