#!/usr/bin/env bash
# CPU use of the game's real window on a virtual display (Mesa's software OpenGL, as on a
# machine without a usable GPU), in % of one core, averaged over a few seconds:
#   idle home   the home scene at rest in a 1280 x 800 window
#   paused      the same window after the game went to the background
#   software    the home scene on SDL's software renderer in a 1096 x 640 window
#   bare        beside each of those two windows, a bare SDL2 window of the same size and
#               renderer that only clears and presents 60 times a second (bench/bare_window.c),
#               and the game's CPU as a multiple of it
# and the frames each window presented a second (counted by bench/present_counter.c, preloaded).
#   route       the whole route drawn frame by frame headless (--draw-all), CPU seconds and the
#               peak resident memory
#
#   bench/window_cpu.sh [BINARY] [SECONDS] [ASSET_DIR]   (defaults: build/tiptoe, 10, its own)
#   TIPTOE_BENCH_ROUNDS=N takes turns N times on the idle home (3 by default).
#   TIPTOE_BENCH_NO_ROUTE=1 leaves the route out (the windows only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/tiptoe}
seconds=${2:-10}
assets=()
[ -n "${3:-}" ] && assets=(--assets "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cc -shared -fPIC -O2 -o "$dir/present_counter.so" "$root/bench/present_counter.c" -ldl
# shellcheck disable=SC2046 # sdl2-config gives several words
cc -O2 -o "$dir/bare_window" "$root/bench/bare_window.c" $(sdl2-config --cflags --libs)

# utime + stime of a process, all its threads included, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Waits for the window to be at rest: the bare window after two seconds, the game once its
# splash and home's opening animations are over and it has dropped to its idle rate (at most
# 32 frames presented in a second; a window that never calms is sampled after 30 seconds).
settle() {
    sleep 2
    [ "$1" = bare ] && return
    local before now
    for _ in $(seq 28); do
        before=$(cat "$dir/presents" 2>/dev/null || echo 0)
        sleep 1
        now=$(cat "$dir/presents" 2>/dev/null || echo 0)
        [ "$((now - before))" -le 32 ] && break
    done
    return 0
}

# Starts the game in a window (or, with SCRIPT "bare", the bare window), waits for the home
# scene to settle, then samples its CPU; the share of one core is left in $dir/NAME.cpu.
#   sample NAME SIZE SCRIPT [ENV...]
sample() {
    local name=$1 size=$2 script=$3
    shift 3
    rm -rf "$dir/settings" "$dir/presents"
    local program=("$binary" "${assets[@]}" --mute --settings "$dir/settings" --script "$script")
    [ "$script" = bare ] && program=("$dir/bare_window")
    env "$@" LD_PRELOAD="$dir/present_counter.so" TIPTOE_PRESENT_COUNT="$dir/presents" \
        "${program[@]}" &
    local game=$! window=""
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$game" --name '^Tiptoe$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    settle "$script"
    local t0 t1 f0 f1 hz
    t0=$(ticks "$game")
    f0=$(cat "$dir/presents" 2>/dev/null || echo 0)
    sleep "$seconds"
    t1=$(ticks "$game")
    f1=$(cat "$dir/presents" 2>/dev/null || echo 0)
    kill "$game"
    wait "$game" 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.1f\n", 100 * (b - a) / hz / s }' >"$dir/$name.cpu"
    awk -v n="$name" -v c="$(cat "$dir/$name.cpu")" -v s="$seconds" -v fa="$f0" -v fb="$f1" \
        'BEGIN { printf "%-14s %6.1f %% of one core, %5.1f frames a second\n", n, c, (fb - fa) / s }'
}

# The game's CPU as a multiple of the bare window's.
ratio() {
    awk -v n="$1" -v g="$(cat "$dir/$2.cpu")" -v b="$(cat "$dir/$3.cpu")" \
        'BEGIN { printf "%-14s %6.1f x the bare window\n", n, (b > 0 ? g / b : 0) }'
}

if [ "${TIPTOE_IN_XVFB:-}" != 1 ]; then
    TIPTOE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$binary" "$seconds" "${3:-}"
fi

printf '' >"$dir/idle.txt"
printf 'at 3.0 background\n' >"$dir/paused.txt"
# The bare window's own cost moves with the machine's load from one minute to the next, so the
# game and the bare window take turns, three times, and the middle ratio is the figure.
rounds=${TIPTOE_BENCH_ROUNDS:-3}
for round in $(seq "$rounds"); do
    sample "idle home $round" 1280x800 "$dir/idle.txt"
    sample "bare $round" 1280x800 bare
    ratio "idle home $round" "idle home $round" "bare $round" | tee -a "$dir/ratios"
done
sort -n -k4 "$dir/ratios" | awk -v n="$rounds" 'NR == int((n + 1) / 2) {
    printf "idle home      %6.1f x the bare window (middle of %d rounds)\n", $4, n }'
sample paused 1280x800 "$dir/paused.txt"
sample software 1096x640 "$dir/idle.txt" SDL_RENDER_DRIVER=software
sample "bare software" 1096x640 bare SDL_RENDER_DRIVER=software
ratio software software "bare software"

[ "${TIPTOE_BENCH_NO_ROUTE:-}" = 1 ] && exit 0

# The whole route, every frame drawn, headless (with the stand-in ads it expects, where the
# binary has them as an option).
ads=()
"$binary" --help | grep -q -- --stand-in-ads && ads=(--stand-in-ads)
start=$(date +%s.%N)
/usr/bin/time -f "%U %S %M" -o "$dir/route.time" "$binary" "${assets[@]}" "${ads[@]}" --headless --draw-all --seed 7 \
    --until 600 --settings "$dir/route-settings" --script "$root/tests/e2e/route.txt" \
    --trace "$dir/route.jsonl" >/dev/null 2>&1
end=$(date +%s.%N)
played=$(grep '"event":"exit"' "$dir/route.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/')
read -r user sys rss <"$dir/route.time"
awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v p="$played" -v m="$rss" \
    'BEGIN { printf "route          %6.1f CPU seconds (%.1f s wall) for %.0f s of play, peak memory %.1f MiB\n",
             u + s, b - a, p, m / 1024 }'
