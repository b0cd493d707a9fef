#!/usr/bin/env bash
# The pack's pictures are trimmed to their visible pixels; the window must show exactly what
# the whole pictures would. Plays the opening of the route in the real window on a virtual
# display twice, on the pack and on a copy of it drawn untrimmed, and compares the frames
# (home with the shopkeeper swaying and the play button pulsing, the grown-up gate dimming it,
# the daily bonus, the selection, the shop):
# every pixel within two levels.
#
#   trimmed_pack_under_xvfb.sh BINARY PICTURE_GENERATOR ASSET_DIR FRAME_COMPARE ROUTE
set -euo pipefail

binary=$1 generator=$2 assets=$3 compare=$4 route=$5
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

ln -s "$(cd "$assets" && pwd)" "$dir/trimmed"
cp -r "$assets" "$dir/whole"
"$generator" --manifest "$dir/whole/manifest.txt" --out "$dir/whole" --untrimmed

# Each window on a display of its own: side by side, one would take the other's focus and
# pause it. The display numbers come from this script's process id, so runs started together
# (two here, other window tests beside them) do not race for the same free number.
shots="8.001 8.501 11.001 12.0 21.801"
display=$((200 + ($$ % 100) * 2)) # below the route test's numbers
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X$((display + 1))-lock" ]; do
    display=$((display + 2))
done
pids=()
for pack in trimmed whole; do
    args=()
    for at in $shots; do args+=(--screenshot "$at" "$dir/$pack-$at.png"); done
    xvfb-run -n "$display" -s "-screen 0 1280x800x24" "$binary" --mute --seed 7 --until 22 \
        --settings "$dir/$pack-settings" --script "$route" --assets "$dir/$pack" "${args[@]}" \
        >"$dir/$pack.out" 2>&1 &
    pids+=($!)
    display=$((display + 1))
done
for pid in "${pids[@]}"; do wait "$pid" || { cat "$dir"/*.out; exit 1; }; done
status=0
for at in $shots; do
    # A blank frame compresses to a few kilobytes; a scene is far more.
    size=$(stat -c %s "$dir/trimmed-$at.png")
    [ "$size" -gt 20000 ] || { echo "the frame at $at s looks blank ($size bytes)"; status=1; }
    "$compare" "$dir/trimmed-$at.png" "$dir/whole-$at.png" 2 || status=1
done
exit $status
