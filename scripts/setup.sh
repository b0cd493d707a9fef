#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. Sourced by play.sh,
# test.sh and web.sh.
set -euo pipefail

# What building and playing the game needs: the compiler, the SDL2 stack, the libraries the asset
# generator draws and records with, festival and its voice, and the fonts the game loads.
TIPTOE_PLAY_PACKAGES=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libcairo2-dev libtinyxml2-dev nlohmann-json3-dev libmp3lame-dev libjpeg-dev libpng-dev
    libebur128-dev festival festvox-us-slt-hts festvox-ca-ona-hts fonts-dejavu-core fonts-comic-neue fonts-open-sans
)
# What only the tests and the package need: test and benchmark libraries, a virtual display and
# its key presses, the manual page's formatter, the Debian package's tools and checkers.
TIPTOE_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev libmpg123-dev
    xvfb xauth xdotool groff-base iproute2
    dpkg-dev lintian desktop-file-utils appstream
    gettext
)
TIPTOE_PACKAGES=("${TIPTOE_PLAY_PACKAGES[@]}" "${TIPTOE_TEST_PACKAGES[@]}")

# Runs a command as root: directly when we are root, through sudo otherwise.
tiptoe_sudo() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# Prints those of the given Debian packages that are not installed, one a line.
tiptoe_missing_packages() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# Installs the given Debian packages (all the build's, TIPTOE_PACKAGES, when none are given)
# that are missing.
tiptoe_install_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${TIPTOE_PACKAGES[@]}")
    local missing
    mapfile -t missing < <(tiptoe_missing_packages "${wanted[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    tiptoe_sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive tiptoe_sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

# The Debian packages that would give node and npm, for those of the two that are not on PATH.
# A Node.js from elsewhere is left alone: Debian's npm is never put in front of it.
tiptoe_node_packages() {
    if ! command -v node >/dev/null; then
        echo nodejs
        command -v npm >/dev/null || echo npm
    elif ! command -v npm >/dev/null; then
        # Debian's npm goes with Debian's own node only.
        if dpkg-query -S "$(readlink -f "$(command -v node)")" 2>/dev/null | grep -q '^nodejs:'; then
            echo npm
        fi
    fi
}

# Node.js and npm for the page, where there are none, and the CA certificates npm needs to
# reach its registry.
tiptoe_install_node() {
    local packages
    mapfile -t packages < <(tiptoe_node_packages)
    tiptoe_install_packages "${packages[@]}" ca-certificates
}

# Configures and builds into the given folder with any extra CMake arguments.
tiptoe_build() {
    local dir=$1
    shift
    cmake -S "$TIPTOE_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
