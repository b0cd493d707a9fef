#!/usr/bin/env bash
# What the drawing leaves out and folds together changes no pixel: the whole route played
# headless twice, drawn as it is and with TIPTOE_PLAIN_DRAWING=1 (every command drawn as the
# nodes gave it: nothing culled or cut round what covers it, shades and a fade's black blended
# over everything), must give the same frame at every screenshot the route names, within two
# levels a channel (a colour darkened in one step rounds once, blended in two it rounds twice),
# and the same trace.
#
#   plain_drawing.sh BINARY FRAME_COMPARE ROUTE
set -euo pipefail

binary=$1 compare=$2 route=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

mapfile -t shots < <(awk '$1 == "#" && $2 == "screenshot" { print $3 " " $4 }' "$route")
[ "${#shots[@]}" -gt 0 ] || { echo "no screenshots in $route"; exit 1; }
run() {
    local name=$1 args=()
    shift
    for s in "${shots[@]}"; do
        read -r at shot <<<"$s"
        args+=(--screenshot "$at" "$dir/$shot-$name.png")
    done
    env "$@" "$binary" --headless --stand-in-ads --seed 7 --script "$route" \
        --settings "$dir/$name-settings" --trace "$dir/$name.jsonl" "${args[@]}" \
        >"$dir/$name.out" 2>&1 || { echo "the $name run failed:"; head -20 "$dir/$name.out"; exit 1; }
}
run optimised TIPTOE_PLAIN_DRAWING=0
run plain TIPTOE_PLAIN_DRAWING=1

status=0
diff -q "$dir/optimised.jsonl" "$dir/plain.jsonl" >/dev/null ||
    { echo "the traces differ:"; diff "$dir/optimised.jsonl" "$dir/plain.jsonl" | head; status=1; }
for s in "${shots[@]}"; do
    read -r at shot <<<"$s"
    if ! out=$("$compare" "$dir/$shot-optimised.png" "$dir/$shot-plain.png" 2); then
        echo "$shot ($at s): $out"
        status=1
    fi
done
[ $status = 0 ] && echo "${#shots[@]} frames the same drawn plain"
exit $status
