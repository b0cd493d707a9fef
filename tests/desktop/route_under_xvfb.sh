#!/usr/bin/env bash
# The whole route in the real window on a virtual display (Mesa), drawn by SDL's opengl and
# opengles2 renderers, against the headless frames: every screenshot the route names must show
# what the headless run shows at the same game time. Smooth sampling in the window and nearest
# sampling headless differ along edges, so a pixel passes within 8 levels of the colours the
# headless frame has within 2 pixels of it; a whole area drawn wrong fails. Neither run may
# have a render call refused (that ends it with status 1), and both traces must be the
# headless one, line for line.
#
# The window plays unpaced, four game frames to each frame drawn, as fast as it draws (the
# route at the clock's pace would take seven minutes a renderer); screenshots are still drawn
# at their own frame.
#
#   route_under_xvfb.sh BINARY FRAME_COMPARE ROUTE [GAME OPTIONS...]
set -euo pipefail

binary=$1 compare=$2 route=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The links the route opens (rate us) go nowhere.
mkdir "$dir/bin"
printf '#!/bin/sh\nexit 0\n' >"$dir/bin/xdg-open"
chmod +x "$dir/bin/xdg-open"

mapfile -t shots < <(awk '$1 == "#" && $2 == "screenshot" { print $3 " " $4 }' "$route")
[ "${#shots[@]}" -gt 0 ] || { echo "no screenshots in $route"; exit 1; }
shot_args() {
    for s in "${shots[@]}"; do
        read -r at name <<<"$s"
        printf '%s\n' --screenshot "$at" "$dir/$name-$1.png"
    done
}
common=(--stand-in-ads --seed 7 --script "$route" --startup-report "$@")

mapfile -t args < <(shot_args headless)
"$binary" --headless "${common[@]}" --settings "$dir/headless-settings" \
    --trace "$dir/headless.jsonl" "${args[@]}" >"$dir/headless.out" 2>&1 ||
    { cat "$dir/headless.out"; exit 1; }

# Each window on a display of its own (one would take the other's focus and pause it), the
# numbers from this script's process id so runs started together do not race for them.
drivers="opengl opengles2"
display=$((400 + ($$ % 300) * 2))
# Past pairs another run holds already (the grown-ups' corner test runs this script too).
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X$((display + 1))-lock" ]; do
    display=$((display + 2))
done
pids=()
for driver in $drivers; do
    mapfile -t args < <(shot_args "$driver")
    PATH="$dir/bin:$PATH" SDL_RENDER_DRIVER=$driver \
        xvfb-run -n "$display" -s "-screen 0 1280x800x24" "$binary" --mute --unpaced 4 \
        "${common[@]}" --settings "$dir/$driver-settings" --trace "$dir/$driver.jsonl" \
        "${args[@]}" >"$dir/$driver.out" 2>&1 &
    pids+=($!)
    display=$((display + 1))
done
status=0
set -- $drivers
for pid in "${pids[@]}"; do
    driver=$1
    shift
    if ! wait "$pid"; then
        echo "the $driver window run failed:"
        grep -v '^open URL' "$dir/$driver.out" | head -20 || true
        status=1
    fi
done
for driver in $drivers; do
    grep -qx "renderer $driver" "$dir/$driver.out" ||
        { echo "the window was not drawn by $driver: $(grep '^renderer' "$dir/$driver.out" || true)"; status=1; }
    if grep -q '"render_error"' "$dir/$driver.jsonl"; then
        echo "$driver refused render calls:"
        grep '"render_error"' "$dir/$driver.jsonl"
        status=1
    fi
    diff -q "$dir/headless.jsonl" "$dir/$driver.jsonl" >/dev/null ||
        {
            echo "the $driver trace differs from the headless one:"
            diff "$dir/headless.jsonl" "$dir/$driver.jsonl" | head || true
            status=1
        }
    for s in "${shots[@]}"; do
        read -r at name <<<"$s"
        "$compare" "$dir/$name-$driver.png" "$dir/$name-headless.png" 8 2 || status=1
    done
done
exit $status
