#!/usr/bin/env bash
# CPU use of the game's real window on a virtual display (Mesa's software OpenGL, as on a
# machine without a usable GPU), in % of one core, averaged over a few seconds:
#   idle home   the home scene at rest in a 1280 x 800 window
#   paused      the same window after the game went to the background
#   software    the home scene on SDL's software renderer in a 1096 x 640 window
# and the frames each window presented a second (counted by bench/present_counter.c, preloaded).
#   route       the whole route drawn frame by frame headless (--draw-all), CPU seconds
#
#   bench/window_cpu.sh [BINARY] [SECONDS] [ASSET_DIR]   (defaults: build/tiptoe, 10, its own)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/tiptoe}
seconds=${2:-10}
assets=()
[ -n "${3:-}" ] && assets=(--assets "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cc -shared -fPIC -O2 -o "$dir/present_counter.so" "$root/bench/present_counter.c" -ldl

# utime + stime of a process, all its threads included, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the game in a window, waits for the home scene to settle, then samples its CPU.
#   sample NAME SIZE SCRIPT [ENV...]
sample() {
    local name=$1 size=$2 script=$3
    shift 3
    rm -rf "$dir/settings"
    env "$@" LD_PRELOAD="$dir/present_counter.so" TIPTOE_PRESENT_COUNT="$dir/presents" \
        "$binary" "${assets[@]}" --mute --settings "$dir/settings" --script "$script" &
    local game=$! window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Tiptoe$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    sleep 6 # splash, then home's opening animations
    local t0 t1 f0 f1 hz
    t0=$(ticks "$game")
    f0=$(cat "$dir/presents" 2>/dev/null || echo 0)
    sleep "$seconds"
    t1=$(ticks "$game")
    f1=$(cat "$dir/presents" 2>/dev/null || echo 0)
    kill "$game"
    wait "$game" 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    awk -v n="$name" -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" -v fa="$f0" -v fb="$f1" \
        'BEGIN { printf "%-10s %6.0f %% of one core, %5.1f frames a second\n", n,
                 100 * (b - a) / hz / s, (fb - fa) / s }'
}

if [ "${TIPTOE_IN_XVFB:-}" != 1 ]; then
    TIPTOE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$binary" "$seconds" "${3:-}"
fi

printf '' >"$dir/idle.txt"
printf 'at 3.0 background\n' >"$dir/paused.txt"
sample "idle home" 1280x800 "$dir/idle.txt"
sample paused 1280x800 "$dir/paused.txt"
sample software 1096x640 "$dir/idle.txt" SDL_RENDER_DRIVER=software

# The whole route, every frame drawn, headless (with the stand-in ads it expects, where the
# binary has them as an option).
ads=()
"$binary" --help | grep -q -- --stand-in-ads && ads=(--stand-in-ads)
start=$(date +%s.%N)
/usr/bin/time -f "%U %S" -o "$dir/route.time" "$binary" "${assets[@]}" "${ads[@]}" --headless --draw-all --seed 7 \
    --until 600 --settings "$dir/route-settings" --script "$root/tests/e2e/route.txt" \
    --trace "$dir/route.jsonl" >/dev/null 2>&1
end=$(date +%s.%N)
played=$(grep '"event":"exit"' "$dir/route.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/')
read -r user sys <"$dir/route.time"
awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v p="$played" \
    'BEGIN { printf "route      %6.1f CPU seconds (%.1f s wall) for %.0f s of play\n", u + s, b - a, p }'
