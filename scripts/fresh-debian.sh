#!/usr/bin/env bash
# The README's two commands on a fresh Debian 12 with nothing installed but git, as a newcomer
# would type them: makes a minimal bookworm root with debootstrap, clones the repository into it
# and, as root inside it,
#   ./play.sh --headless --until 3    then checks that no test or packaging tool came with it,
#   ./test.sh                         and prints its ctest summary.
# It downloads about 700 MB of Debian packages and builds everything from nothing (8 to 13
# minutes on 8 cores of a loaded machine near its mirror; longer on 2 cores or a slow link).
# Run it before landing a change to the set-up (scripts/setup.sh, scripts/web.sh, the
# package lists), as root, on a Debian machine with network access to its apt mirror and npm.
#
#   scripts/fresh-debian.sh [REPOSITORY [REF]]   (default: this clone, its HEAD)
#
# REPOSITORY is a local clone (what REF names there is cloned, committed work only) or an
# address git can clone from inside the root. The apt mirror is this machine's own, from
# /etc/apt/sources.list*, and so are its DNS set-up and local certificate authorities.
# TIPTOE_FRESH_ROOT=DIR makes the root there (default: a new folder in /var/tmp), removed at the
# end unless TIPTOE_FRESH_KEEP=1. Everything mounted for the root lives in a mount namespace of
# its own and goes away with it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
repo=${1:-$here}
ref=${2:-HEAD}

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-debian: run as root (debootstrap, chroot and the mounts need it)" >&2
    exit 2
fi
command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

# The URI of this machine's apt source for a suite, from deb822 .sources files or one-line
# lists; nothing when none has it.
#   apt_uri <suite>
apt_uri() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v suite="$1" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
                    split(uris, u, " "); print u[1]; found = 1; exit
                }
                types = ""; suites = ""; uris = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
                if (key == "Types") types = val
                else if (key == "Suites") suites = val
                else if (key == "URIs") uris = val
            }
            END { if (!found) flush() }' "$f"
    done | head -1
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v suite="$1" '$1 == "deb" {
            i = 2
            if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            if ($(i + 1) == suite) { print $i; exit }
        }' "$f"
    done | head -1
}
mirror=$(apt_uri bookworm | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
security=$(apt_uri bookworm-security | head -1)
security=${security:-http://deb.debian.org/debian-security}

# What to clone: a local clone's git folder (shared by its worktrees) and the commit REF names.
source_git=""
if [ -d "$repo" ]; then
    source_git=$(cd "$repo" && cd "$(git rev-parse --git-common-dir)" && pwd)
    commit=$(git -C "$repo" rev-parse --verify "$ref^{commit}")
else
    commit=$ref
fi

root=${TIPTOE_FRESH_ROOT:-$(mktemp -d /var/tmp/tiptoe-fresh.XXXXXX)}
mkdir -p "$root"
chmod 755 "$root" # a fresh machine's / is open to every user
cleanup() {
    [ "${TIPTOE_FRESH_KEEP:-0}" = 1 ] && { echo "fresh-debian: the root stays in $root"; return; }
    # Only a root with nothing mounted in it is removed (the mounts were the namespace's own).
    if ! findmnt -rn -o TARGET | grep -qF "$root"; then
        rm -rf --one-file-system "$root"
    else
        echo "fresh-debian: something is still mounted in $root; left as it is" >&2
    fi
}
trap cleanup EXIT

echo "fresh-debian: Debian 12 (minbase and git) into $root from $mirror"
debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
cp /etc/resolv.conf "$root/etc/resolv.conf"
# This machine's own certificate authorities (a network whose HTTPS goes through a proxy of its
# own has some), as any machine on its network would have them: ca-certificates takes them in
# when it is installed.
if compgen -G "/usr/local/share/ca-certificates/*" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
[ -s "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"

# What runs inside: the clone, the README's two commands, and the check between them.
cat >"$root/root/fresh-run.sh" <<'RUN'
#!/bin/bash
set -euo pipefail
cd /srv
if [ -d /mnt/source.git ]; then
    git clone -q --no-local /mnt/source.git tiptoe
else
    git clone -q "$TIPTOE_FRESH_REPO" tiptoe
fi
cd tiptoe
git checkout -q --detach "$TIPTOE_FRESH_COMMIT"
echo "fresh-debian: $(git log -1 --format='%h %s' | cut -c1-100)"

echo "fresh-debian: ./play.sh --headless --until 3"
before=$(apt-mark showmanual)
./play.sh --headless --until 3
TIPTOE_ROOT=$PWD
source scripts/setup.sh
source scripts/web.sh
# Playing installs no test or packaging tool: none of those lists' packages was asked for by
# play.sh (a library one of them holds may come as what a play package depends on), and none of
# the tools is there.
asked=$(comm -13 <(sort <<<"$before") <(apt-mark showmanual | sort))
bad=()
for p in "${TIPTOE_TEST_PACKAGES[@]}" "${TIPTOE_WEB_PACKAGES[@]}" "${TIPTOE_WEB_TEST_PACKAGES[@]}" nodejs npm; do
    grep -qxF "$p" <<<"$asked" && bad+=("$p")
done
for tool in xvfb-run xdotool lintian appstreamcli desktop-file-validate emcc chromium node npm; do
    command -v "$tool" >/dev/null && bad+=("$tool")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "fresh-debian: ./play.sh installed what only the tests need: ${bad[*]}" >&2
    exit 1
fi
echo "fresh-debian: ./play.sh installed no test or packaging tool"

echo "fresh-debian: ./test.sh"
status=0
./test.sh 2>&1 | tee /srv/test.log || status=$?
echo "fresh-debian: ctest: $(grep -E 'tests passed' /srv/test.log | tail -1)"
exit $status
RUN
chmod +x "$root/root/fresh-run.sh"
mkdir -p "$root/srv"

# The mounts a running Debian has, in a mount namespace of this run's own.
inside() {
    set -euo pipefail
    local root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    if [ -n "$2" ]; then
        mkdir -p "$root/mnt/source.git"
        mount --bind -o ro "$2" "$root/mnt/source.git"
    fi
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TIPTOE_FRESH_REPO="$3" TIPTOE_FRESH_COMMIT="$4" /root/fresh-run.sh
}
status=0
unshare --mount --propagation private bash -c "$(declare -f inside); inside \"\$@\"" inside \
    "$root" "$source_git" "$repo" "$commit" || status=$?
echo "fresh-debian: finished with status $status"
exit $status
