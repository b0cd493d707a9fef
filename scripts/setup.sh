#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. Sourced by test.sh and play.sh.
set -euo pipefail

TIPTOE_PACKAGES=(
    cmake g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libcairo2-dev libtinyxml2-dev nlohmann-json3-dev libmp3lame-dev libmpg123-dev libjpeg-dev libpng-dev
    festival festvox-us-slt-hts libebur128-dev fonts-dejavu-core fonts-comic-neue fonts-open-sans
    xvfb xauth xdotool groff-base
    dpkg-dev lintian desktop-file-utils appstream
)

# Runs a command as root: directly when we are root, through sudo otherwise.
tiptoe_sudo() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# Installs the given Debian packages (the build's own list when none are given) that are missing.
tiptoe_install_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${TIPTOE_PACKAGES[@]}")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    tiptoe_sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive tiptoe_sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

# Configures and builds into the given folder with any extra CMake arguments.
tiptoe_build() {
    local dir=$1
    shift
    cmake -S "$TIPTOE_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
