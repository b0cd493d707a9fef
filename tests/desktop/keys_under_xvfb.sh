#!/usr/bin/env bash
# Playing with keys in the real window on a virtual display. First real key presses (xdotool):
# Space on the home scene does the next step (play), Tab brings the focus ring up on the
# cleaning, keypad Enter presses it. Then a scripted run by keys alone (Space for the next
# step, Tab and the arrows for the ring, a carry picked up and put down with two presses) in
# the opengl and opengles2 windows against the headless frames, by route_under_xvfb.sh: the
# ring must be drawn in the window exactly where and as the headless frame draws it.
#
#   keys_under_xvfb.sh BINARY FRAME_COMPARE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# Waits up to 20 s for a line of the trace.
wait_for() {
    for _ in $(seq 200); do
        grep -q "$1" "$trace" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "never traced: $1"
    return 1
}

source "$here/window_support.sh"

play_keys() {
    trace="$dir/keys.jsonl"
    "$binary" --mute --until 60 --settings "$dir/keys-settings" --set ARRVAL=7 \
        --trace "$trace" &
    game=$!
    trap 'kill "$game" 2>/dev/null || true' EXIT
    local window
    window=$(find_window)
    wait_for '"file":"m_name.mp3"' # the play button is growing in
    # Space until the play button takes it: a press before it has grown in does nothing.
    for _ in $(seq 40); do
        grep -q '"name":"Scene_Selection"' "$trace" && break
        xdotool key --window "$window" space
        sleep 0.5
    done
    wait_for '"name":"Scene_Selection"'
    wait_for '"file":"m_select.mp3"' # its fade is over: keys count again
    xdotool key --window "$window" Tab
    wait_for '"event":"focus","x":893,"y":200'
    xdotool key --window "$window" KP_Enter
    wait_for '"name":"Scene_Loading"'
}

if [ "${1:-}" = "--keys" ]; then
    binary=$2
    dir=$3
    play_keys
    exit 0
fi

binary=$1 compare=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if command -v xdotool >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$0" --keys "$binary" "$dir"
    echo "Space pressed play, Tab brought the ring onto the cleaning and keypad Enter pressed it"
else
    echo "no xdotool: real key presses not checked"
fi

# Home, the selection and the shop by keys, with the ring drawn at each screenshot.
{
    echo "at 8.0 key space        # play: the next step"
    echo "at 12.0 key tab         # the ring on the cleaning"
    echo "# screenshot 12.5 ring-selection"
    echo "at 13.0 key return"
    echo "at 28.0 key tab         # the ring on the first piece of trash"
    echo "# screenshot 28.2 ring-trash"
    echo "at 28.5 key return      # picked up: the ring goes to the bin"
    echo "# screenshot 28.8 ring-bin"
    echo "at 29.5 key space       # carried there"
    echo "# screenshot 29.8 carrying"
    echo "at 31.0 key escape      # the ring on the next piece; escape is the back key"
    echo "# screenshot 33.0 back"
} >"$dir/keys-route.txt"
"$here/route_under_xvfb.sh" "$binary" "$compare" "$dir/keys-route.txt" --until 34 --set ARRVAL=7
echo "the ring drawn in the opengl and opengles2 windows matches the headless frames"
