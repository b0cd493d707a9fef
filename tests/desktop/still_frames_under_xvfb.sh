#!/usr/bin/env bash
# A frame that shows what the window shows already is neither drawn nor presented; one that
# changes is, and so is the frame after the window was shown again. The real GL
# window on a virtual display, its presents counted by bench/present_counter.c (preloaded, it
# wraps SDL_RenderPresent):
#   the splash stands still for its second: the window presents it about once, and the game
#     says it kept the rest unchanged;
#   the home's shopkeeper sways all the time: its frames are all presented;
#   hidden (unmapped) at the home, the window presents nothing; shown again, it draws again.
#
#   still_frames_under_xvfb.sh BINARY PRESENT_COUNTER_SOURCE
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
    binary=$2 dir=$3
    source "$(dirname "$0")/window_support.sh"
    presents() { awk '{print $1; exit}' "$dir/presents" 2>/dev/null || echo 0; }
    export LD_PRELOAD="$dir/present_counter.so"
    # In the sanitizer build the counter is loaded ahead of ASan's runtime, which it does not
    # mind (it wraps no allocation), but ASan refuses to start unless told so.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

    # The splash alone.
    TIPTOE_PRESENT_COUNT="$dir/presents" "$binary" --mute --until 0.9 --settings "$dir/s1" \
        --startup-report >"$dir/splash.txt"
    splash=$(presents)
    splash=${splash:-0}
    unchanged=$(awk '/^frames_unchanged/ {print $2}' "$dir/splash.txt")
    reported=$(awk '/^frames_presented/ {print $2}' "$dir/splash.txt")
    echo "splash: $splash presents, $unchanged frames kept unchanged"
    [ "$splash" -ge 1 ] || { echo "the splash was never presented"; exit 1; }
    [ "$splash" -le 3 ] || { echo "the still splash was presented $splash times"; exit 1; }
    [ "$unchanged" -ge 10 ] || { echo "only $unchanged frames of the splash were kept"; exit 1; }
    [ "$reported" = "$splash" ] || { echo "the game counted $reported presents"; exit 1; }

    # The home, moving.
    rm -f "$dir/presents"
    TIPTOE_PRESENT_COUNT="$dir/presents" "$binary" --mute --until 30 --settings "$dir/s2" \
        --trace "$dir/home.jsonl" --startup-report >"$dir/home.txt" &
    game=$!
    trap 'kill "$game" 2>/dev/null || true' EXIT
    window=$(find_window)
    for _ in $(seq 200); do
        grep -q '"name":"Scene_Home"' "$dir/home.jsonl" 2>/dev/null && break
        sleep 0.1
    done
    sleep 3
    before=$(presents)
    sleep 2
    moving=$(($(presents) - before))
    echo "home: $moving presents in 2 s"
    [ "$moving" -ge 20 ] || { echo "the swaying home was presented only $moving times"; exit 1; }

    # Hidden: at rest, nothing presented; a resize and being shown again draw.
    xdotool windowunmap "$window"
    sleep 1
    before=$(presents)
    sleep 1.5
    [ "$(presents)" = "$before" ] || { echo "the hidden window kept presenting"; exit 1; }
    xdotool windowmap "$window"
    sleep 1.5
    [ "$(presents)" -gt "$before" ] || { echo "shown again, the window was not drawn"; exit 1; }
    echo "hidden: no presents; shown again, it drew"
    exit 0
fi

binary=$1 counter=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! command -v xdotool >/dev/null; then
    echo "no xdotool: the window cannot be resized or hidden here"
    exit 1
fi
cc -shared -fPIC -O2 -o "$dir/present_counter.so" "$counter" -ldl
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --inside "$binary" "$dir"
