#!/usr/bin/env bash
# Opens the game's real window on a virtual X display for a few seconds and checks that it ran
# the opening scenes and drew them: the trace reaches the home scene and the screenshot, read
# back from the window, is a 1096 x 640 picture with something on it.
set -euo pipefail
binary=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --mute --until 3 --settings "$dir/settings" --trace "$dir/trace.jsonl" \
    --screenshot 2.5 "$dir/home.png"

grep -q '"event":"scene","op":"replace","name":"Scene_Home"' "$dir/trace.jsonl"
grep -q '"event":"exit","status":0' "$dir/trace.jsonl"
file "$dir/home.png" | grep -q "PNG image data, 1096 x 640"
# A blank frame compresses to a few kilobytes; the home scene is far more.
size=$(stat -c %s "$dir/home.png")
[ "$size" -gt 20000 ] || { echo "screenshot looks blank ($size bytes)"; exit 1; }
echo "window opened and drew the home scene ($size byte screenshot)"
