#!/usr/bin/env bash
# The grown-ups' corner in the real window on a virtual display: the home scene's button, the
# gate answered, the corner and its second tab, the fresh start's second step held down (let go
# in time) and the back key closing it, played by a script in the opengl and opengles2 windows and compared
# with the headless frames by route_under_xvfb.sh. The script is written here: the gate's
# question (seeded) is read from a first headless run's trace, as a grown-up reads the screen.
#
#   parents_under_xvfb.sh BINARY FRAME_COMPARE
set -euo pipefail

binary=$1 compare=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

echo "at 7.0 tap 1036 580" >"$dir/ask.txt"
"$binary" --headless --seed 7 --until 8 --script "$dir/ask.txt" --settings "$dir/ask-settings" \
    --trace "$dir/ask.jsonl" >/dev/null 2>&1
gate=$(grep '"event":"gate","op":"open"' "$dir/ask.jsonl" | head -1)
[ -n "$gate" ] || { echo "the grown-ups' button opened no gate"; exit 1; }
answer=$(sed -E 's/.*"answer":([0-9]+).*/\1/' <<<"$gate")

{
    echo "at 7.0 tap 1036 580"
    at=8.6
    for digit in $(grep -o . <<<"$answer"); do
        key=$(grep -oE "\{\"n\":$digit,\"x\":[0-9]+,\"y\":[0-9]+\}" <<<"$gate")
        x=$(sed -E 's/.*"x":([0-9]+).*/\1/' <<<"$key")
        y=$(sed -E 's/.*"y":([0-9]+).*/\1/' <<<"$key")
        echo "at $at tap $x $y"
        at=$(awk -v a="$at" 'BEGIN { printf "%.1f", a + 0.3 }')
    done
    echo "# screenshot 10.5 corner"
    # The second tab, then the fresh start's row on it.
    echo "at 10.6 tap 718 495"
    echo "# screenshot 10.7 second-tab"
    echo "at 10.8 tap 905 140"
    echo "at 11.2 down 905 140"
    echo "# screenshot 12.0 hold"
    echo "at 12.4 up 905 140"
    echo "at 13.0 back"
    echo "# screenshot 14.5 closed"
    # Then out through the exit dialog's yes, which ends the run.
    echo "at 15.0 back"
    echo "at 16.0 tap 350 515"
} >"$dir/corner.txt"

# The script does what it says: the corner opens, nothing is erased, back closes it.
"$binary" --headless --seed 7 --until 20 --script "$dir/corner.txt" \
    --settings "$dir/check-settings" --trace "$dir/check.jsonl" >/dev/null 2>&1
for line in '"event":"gate","op":"pass"' '"event":"parents","op":"open"' \
    '"event":"parents","op":"close"' '"event":"exit","status":0'; do
    grep -q "$line" "$dir/check.jsonl" || { echo "never traced: $line"; exit 1; }
done
if grep -q '"op":"reset"' "$dir/check.jsonl"; then
    echo "a hold let go before two seconds started afresh"
    exit 1
fi

"$here/route_under_xvfb.sh" "$binary" "$compare" "$dir/corner.txt"
echo "the grown-ups' corner drew in the window as it does headless"
