#!/usr/bin/env bash
# Opens the game's real window on a virtual X display and checks that it ran the opening
# scenes and drew them: the trace reaches the home scene and the screenshot, read back from the
# window, is a 1096 x 640 picture with something on it. With xdotool at hand it also plays a
# real click and Escape into a widened window (bars at the sides) and follows them in the trace.
set -euo pipefail

# Waits up to 20 s for a line of the trace.
wait_for() {
    for _ in $(seq 200); do
        grep -q "$1" "$dir/input.jsonl" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "never traced: $1"
    return 1
}

source "$(dirname "$0")/window_support.sh"

play_input() {
    "$binary" --mute --until 40 --settings "$dir/input-settings" --set ARRVAL=7 \
        --trace "$dir/input.jsonl" &
    game=$!
    trap 'kill "$game" 2>/dev/null || true' EXIT
    local window
    window=$(find_window)
    # 1600 x 640: the play area keeps its size with 252-pixel bars left and right.
    xdotool windowsize "$window" 1600 640
    wait_for '"file":"m_name.mp3"' # the play button is growing in
    sleep 0.5
    # Play sits at design (548, 250): window (252 + 548, 640 - 250).
    xdotool mousemove --window "$window" 800 390 click 1
    wait_for '"name":"Scene_Selection"'
    wait_for '"file":"m_select.mp3"' # its fade is over: keys count again
    xdotool key --window "$window" Escape
    wait_for '"text":"showSlot1"'
}

# Holds a piece of trash in the shop, hides the window (unmapped, as when minimised), lets the
# button go while it is hidden and brings the window back: the piece must have gone back, not
# follow the pointer over the bin with no button held; a real drag afterwards still bins it.
play_away() {
    cat >"$dir/to-shop.txt" <<'SCRIPT'
at 8.0 tap 548 250
at 11.0 tap 893 200
SCRIPT
    "$binary" --mute --until 60 --settings "$dir/away-settings" --set ARRVAL=7 \
        --script "$dir/to-shop.txt" --trace "$dir/away.jsonl" &
    game=$!
    trap 'kill "$game" 2>/dev/null || true' EXIT
    local window
    window=$(find_window)
    # 1096 x 640: window pixels are design points, y flipped.
    xdotool windowsize "$window" 1096 640
    trace="$dir/away.jsonl"
    for _ in $(seq 300); do
        grep -q '"name":"Scene_Decoration"' "$trace" 2>/dev/null && break
        sleep 0.1
    done
    sleep 6 # the shop's entrance
    # The banana peel at design (128, 100): picked up, carried part of the way.
    xdotool mousemove --window "$window" 128 534 mousedown 1
    for x in 160 200 240 280 320; do
        xdotool mousemove --window "$window" "$x" 530
        sleep 0.05
    done
    xdotool windowunmap "$window"
    sleep 0.5
    xdotool mouseup 1
    sleep 0.3
    xdotool windowmap "$window"
    sleep 1
    # Over the bin with no button held: a stuck piece would follow and go in.
    for x in 500 700 900 968; do
        xdotool mousemove --window "$window" "$x" 520
        sleep 0.1
    done
    sleep 1.5
    if grep -q '"key":"coin"' "$trace"; then
        echo "a piece let go while the window was hidden went into the bin"
        return 1
    fi
    # SDL never saw the release made while the window was hidden, so it takes the next press
    # for one it already has and passes on only its release: a click to clear that, then a real
    # drag from the same spot still bins the piece.
    xdotool mousemove --window "$window" 600 400 click 1
    sleep 0.3
    xdotool mousemove --window "$window" 128 534 mousedown 1
    for x in 300 500 700 900 968; do
        xdotool mousemove --window "$window" "$x" 520
        sleep 0.05
    done
    xdotool mouseup 1
    for _ in $(seq 50); do
        grep -q '"key":"coin","value":3' "$trace" && return 0
        sleep 0.1
    done
    echo "the piece could not be carried to the bin after the window came back"
    return 1
}

# The later phases run inside their own virtual displays: ./window_under_xvfb.sh --input BINARY DIR
if [ "${1:-}" = "--input" ]; then
    binary=$2
    dir=$3
    play_input
    exit 0
fi
if [ "${1:-}" = "--away" ]; then
    binary=$2
    dir=$3
    play_away
    exit 0
fi

binary=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --mute --until 3 --settings "$dir/settings" --trace "$dir/trace.jsonl" \
    --screenshot 2.5 "$dir/home.png"

grep -q '"event":"scene","op":"replace","name":"Scene_Home"' "$dir/trace.jsonl"
grep -q '"event":"exit","status":0' "$dir/trace.jsonl"
# The PNG header's width and height, big-endian after the signature and chunk head.
read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$dir/home.png")
width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
[ "$width" = 1096 ] && [ "$height" = 640 ] || { echo "screenshot is $width x $height"; exit 1; }
# A blank frame compresses to a few kilobytes; the home scene is far more.
size=$(stat -c %s "$dir/home.png")
[ "$size" -gt 20000 ] || { echo "screenshot looks blank ($size bytes)"; exit 1; }
echo "window opened and drew the home scene ($size byte screenshot)"

if ! command -v xdotool >/dev/null; then
    echo "no xdotool: real mouse and key input not checked"
    exit 0
fi

xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --input "$binary" "$dir"
echo "a click in the widened window pressed play and Escape went back"
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --away "$binary" "$dir"
echo "a piece held when the window was hidden went back, and a drag afterwards binned it"
