# Sourced by the window tests: finds the game's window on the virtual display.

# The game's window ($game is its process), once it is mapped (up to 60 s: beside the rest of
# the suite on a loaded machine a window has taken over 10 s to come up). Found by the game's
# process, not by its title alone: two `xvfb-run -a` started at once can share a display, and
# another test's game window there is no window of ours.
find_window() {
    local window=""
    for _ in $(seq 600); do
        window=$(xdotool search --pid "$game" --name '^Tiptoe$' 2>/dev/null | head -1) &&
            [ -n "$window" ] && break
        if ! kill -0 "$game" 2>/dev/null; then
            echo "the game ended before its window came up" >&2
            return 1
        fi
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "the game's window never came up" >&2
        return 1
    fi
    echo "$window"
}
