#!/usr/bin/env bash
# The web build: installs emscripten and chromium, builds the libraries the game needs from
# Debian's own source packages (emscripten cannot download its ports here), then the game as a
# page into build-web/dist. Sourced by web.sh and test.sh after scripts/setup.sh.
set -euo pipefail

# Building the page (dpkg-dev unpacks the libraries' Debian sources); its tests and benchmark
# drive Chromium and serve it from a plain static server too.
TIPTOE_WEB_PACKAGES=(emscripten dpkg-dev gzip)
TIPTOE_WEB_TEST_PACKAGES=(chromium python3)
# Debian source package, and the folder name of its sources once unpacked.
TIPTOE_WEB_SOURCES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype tinyxml2 nlohmann-json3)
TIPTOE_PUPPETEER=puppeteer-core@24.8.2

tiptoe_web_dir() { echo "${TIPTOE_WEB_BUILD_DIR:-$TIPTOE_ROOT/build-web}"; }

# Node.js first: where none is on PATH emscripten would bring Debian's without its npm.
tiptoe_web_install_packages() {
    tiptoe_install_node
    tiptoe_install_packages "${TIPTOE_WEB_PACKAGES[@]}"
}

tiptoe_web_install_test_packages() { tiptoe_install_packages "${TIPTOE_WEB_TEST_PACKAGES[@]}"; }

# A deb-src entry for every deb entry of the release's main suite, taken from this machine's own
# apt sources (the security suite publishes no sources), so `apt-get source` works.
tiptoe_web_enable_sources() {
    local list=/etc/apt/sources.list.d/tiptoe-deb-src.sources
    [ -f "$list" ] && return 0
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local entries
    entries=$(
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            awk -v suite="$codename" '
                function flush() {
                    if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
                        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n", uris, suite
                        if (signed != "") printf "Signed-By: %s\n", signed
                        printf "\n"
                    }
                    types = ""; suites = ""; uris = ""; signed = ""
                }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                {
                    key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
                    if (key == "Types") types = val
                    else if (key == "Suites") suites = val
                    else if (key == "URIs") uris = val
                    else if (key == "Signed-By") signed = val
                }
                END { flush() }' "$f"
        done
        # One-line entries: "deb [options] URI suite components".
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            awk -v suite="$codename" '$1 == "deb" {
                i = 2; opts = ""
                if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts $i " "; i++ } opts = opts $i; i++ }
                if ($(i + 1) == suite) {
                    signed = ""
                    if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
                    printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n", $i, suite
                    if (signed != "") printf "Signed-By: %s\n", signed
                    printf "\n"
                }
            }' "$f"
        done
    )
    if [ -z "$entries" ]; then
        echo "web: no apt source for the $codename suite to take source packages from" >&2
        return 1
    fi
    echo "$entries" | tiptoe_sudo tee "$list" >/dev/null
    tiptoe_sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# Unpacks each source package once into build-web/deps/src.
tiptoe_web_fetch_sources() {
    local src
    src="$(tiptoe_web_dir)/deps/src"
    mkdir -p "$src"
    local need=false
    for p in "${TIPTOE_WEB_SOURCES[@]}"; do
        [ -f "$src/$p.unpacked" ] || need=true
    done
    $need || return 0
    tiptoe_web_enable_sources
    for p in "${TIPTOE_WEB_SOURCES[@]}"; do
        [ -f "$src/$p.unpacked" ] && continue
        (cd "$src" && apt-get source -qq "$p" >/dev/null 2>&1 || apt-get source "$p")
        # dpkg-source unpacks into <package>-<upstream version>.
        local dir
        dir=$(cd "$src" && ls -d "$p"-[0-9]*/ 2>/dev/null | sed -n '1s#/$##p')
        [ -n "$dir" ] || { echo "web: apt-get source $p unpacked nothing" >&2; return 1; }
        echo "$dir" > "$src/$p.unpacked"
    done
}

tiptoe_web_source_dir() { echo "$(tiptoe_web_dir)/deps/src/$(cat "$(tiptoe_web_dir)/deps/src/$1.unpacked")"; }

# emcmake with the toolchain's quirks: its compiler scripts need Debian's node modules.
tiptoe_emcmake() { NODE_PATH=/usr/share/nodejs emcmake cmake "$@"; }

# A library's configure checks answered beforehand (scripts/web/<package>-checks.cmake), when
# they were answered for this very emcc and these sources: prints the cmake option that loads
# them, or nothing.
#   tiptoe_web_checks <source package>
tiptoe_web_checks() {
    local answers="$TIPTOE_ROOT/scripts/web/$1-checks.cmake"
    [ -f "$answers" ] || return 0
    local emcc source
    emcc=$(emcc --version 2>/dev/null | head -1)
    source=$(cat "$(tiptoe_web_dir)/deps/src/$1.unpacked")
    if grep -qxF "# emcc: $emcc" "$answers" && grep -qxF "# source: $source" "$answers"; then
        echo "-C$answers"
    fi
}

# After a configure that ran its checks: their answers, in the form scripts/web/ keeps them.
#   tiptoe_web_save_checks <source package> <build folder>
tiptoe_web_save_checks() {
    local out
    out="$(tiptoe_web_dir)/deps/$1-checks.cmake"
    {
        echo "# $1's configure checks for the page's toolchain (see scripts/web.sh)."
        echo "# emcc: $(emcc --version | head -1)"
        echo "# source: $(cat "$(tiptoe_web_dir)/deps/src/$1.unpacked")"
        sed -nE 's/^(HAVE_[A-Za-z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/p' \
            "$2/CMakeCache.txt"
    } >"$out"
    echo "web: $1's configure checks saved to $out (copy it to scripts/web/ to skip them next time)"
}

# Configures, builds and installs one library into build-web/deps/prefix, once.
#   tiptoe_web_cmake_lib <source package> [cmake options...]
tiptoe_web_cmake_lib() {
    local pkg=$1
    shift
    local deps prefix stamp
    deps="$(tiptoe_web_dir)/deps"
    prefix="$deps/prefix"
    # Named by its options too: a changed option builds the library again.
    stamp="$deps/$pkg.$(echo "$*" | md5sum | cut -c1-8).built"
    [ -f "$stamp" ] && return 0
    echo "web: building $pkg"
    local build="$deps/build/$pkg"
    rm -rf "$build"
    local checks
    checks=$(tiptoe_web_checks "$pkg")
    # shellcheck disable=SC2086 # no option, or one
    tiptoe_emcmake $checks -S "$(tiptoe_web_source_dir "$pkg")" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$pkg.log" 2>&1 ||
        { tail -30 "$deps/$pkg.log"; return 1; }
    if [ -z "$checks" ] && [ -f "$TIPTOE_ROOT/scripts/web/$pkg-checks.cmake" ]; then
        tiptoe_web_save_checks "$pkg" "$build"
    fi
    NODE_PATH=/usr/share/nodejs cmake --build "$build" -j "$(nproc)" >>"$deps/$pkg.log" 2>&1 &&
        NODE_PATH=/usr/share/nodejs cmake --install "$build" >>"$deps/$pkg.log" 2>&1 ||
        { tail -30 "$deps/$pkg.log"; return 1; }
    touch "$stamp"
}

# Waits for the builds started in the background (their process ids); fails if any failed.
tiptoe_web_wait() {
    local failed=0
    for job in "$@"; do
        wait "$job" || failed=1
    done
    return "$failed"
}

# The libraries, each built only with what the game uses: PNG and JPEG pictures (SDL_image's
# own decoders), WAV and MP3 sounds (SDL_mixer's own decoders), TrueType fonts without
# HarfBuzz; SDL2 without the joystick, haptic, sensor, power, locale and URL parts the game
# never calls. Those that need nothing of each other are built at once: their configures, most
# of a first build, are one compiler at a time each.
tiptoe_web_libs() {
    tiptoe_web_fetch_sources
    local pc="-DCMAKE_INSTALL_LIBDIR=lib" jobs=()
    tiptoe_web_cmake_lib nlohmann-json3 $pc -DJSON_BuildTests=OFF &
    jobs+=($!)
    tiptoe_web_cmake_lib tinyxml2 $pc -Dtinyxml2_BUILD_TESTING=OFF &
    jobs+=($!)
    tiptoe_web_cmake_lib freetype $pc -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
    jobs+=($!)
    tiptoe_web_cmake_lib libsdl2 $pc -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF \
        -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF &
    jobs+=($!)
    tiptoe_web_wait "${jobs[@]}"
    jobs=()
    local sdl="-DSDL2_DIR=$(tiptoe_web_dir)/deps/prefix/lib/cmake/SDL2"
    tiptoe_web_cmake_lib libsdl2-image $pc "$sdl" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
    jobs+=($!)
    tiptoe_web_cmake_lib libsdl2-mixer $pc "$sdl" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON \
        -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON &
    jobs+=($!)
    tiptoe_web_cmake_lib libsdl2-ttf $pc "$sdl" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF &
    jobs+=($!)
    tiptoe_web_wait "${jobs[@]}"
    # Their CMake builds install no pkg-config files; the game finds its libraries through them.
    tiptoe_web_pc SDL2_image "" ""
    tiptoe_web_pc SDL2_mixer "" ""
    tiptoe_web_pc SDL2_ttf freetype2 ""
}

#   tiptoe_web_pc <library> <other modules it needs> <extra libs>
tiptoe_web_pc() {
    local prefix
    prefix="$(tiptoe_web_dir)/deps/prefix"
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1, built for the web page
Version: 2
Requires: sdl2 $2
Libs: -L\${libdir} -l$1 $3
Cflags: -I\${includedir}/SDL2
PC
}

# puppeteer-core (driving Debian's chromium; it downloads no browser) for the page tests and
# the page benchmark, kept out of the source tree.
tiptoe_web_node_packages() {
    local node
    node="$(tiptoe_web_dir)/node"
    [ -d "$node/node_modules/puppeteer-core" ] && return 0
    if ! command -v npm >/dev/null; then
        echo "web: the node at $(command -v node) has no npm beside it; install the npm of that Node.js" >&2
        return 1
    fi
    mkdir -p "$node"
    PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node" --no-audit --no-fund --loglevel error "$TIPTOE_PUPPETEER"
}

# The game as a page: the native asset pack (built with the desktop tools), then the game
# with emscripten into build-web/game, the page in build-web/dist.
tiptoe_web_build() {
    tiptoe_web_install_packages
    tiptoe_web_libs
    local native=${TIPTOE_BUILD_DIR:-$TIPTOE_ROOT/build}
    # A build folder of its own is made for playing only: no tests, no benchmarks.
    [ -f "$native/CMakeCache.txt" ] ||
        cmake -S "$TIPTOE_ROOT" -B "$native" -DTIPTOE_TESTS=OFF -DTIPTOE_BENCH=OFF >/dev/null
    cmake --build "$native" -j "$(nproc)" --target assets web_icons page_words
    local web
    web=$(tiptoe_web_dir)
    PKG_CONFIG_LIBDIR="$web/deps/prefix/lib/pkgconfig" tiptoe_emcmake -S "$TIPTOE_ROOT" -B "$web/game" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$web/deps/prefix" \
        -DCMAKE_FIND_ROOT_PATH="$web/deps/prefix" -DTIPTOE_TESTS=OFF -DTIPTOE_BENCH=OFF \
        -DTIPTOE_WEB_ASSETS="$native/assets" -DTIPTOE_WEB_ICONS="$native/web-icons" \
        -DTIPTOE_WEB_WORDS="$native/page-words.json" \
        -DTIPTOE_WEB_DIST="$web/dist" >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build "$web/game" -j "$(nproc)"
}
