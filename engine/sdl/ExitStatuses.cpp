/*
 * Keeps the table of the program's exit statuses, each with the text that explains what leads to
 * it, behind one accessor that gives every caller the same read-only list.
 */
#include "engine/sdl/ExitStatuses.h"

namespace engine::sdl {

const std::vector<ExitStatusInfo>& exitStatuses() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The texts are not tied to the values runDesktop returns: a new way to fail there
    // has to be added to the matching entry by hand.
    static const std::vector<ExitStatusInfo> statuses = {
        {0, "The game ended (the exit dialog's yes), --until was reached, or --help or --version "
            "answered."},
        {1, "Something went wrong in the run: a script line not understood, a trace or "
            "screenshot that cannot be written (before or during the run), a screenshot time "
            "the run never reached, a missing asset folder or one without its picture index, a "
            "settings folder that cannot be "
            "made, SDL or its window not starting, settings that could not be saved (a read-only "
            "store among them), a startup report that could not be written, or a render call "
            "SDL refused (the player saw a wrong picture)."},
        {2, "The command line or the settings folder cannot be used: an unknown option or a bad "
            "value, a script that cannot be read whole, --set values the store cannot hold, an "
            "output that is one of the run's "
            "inputs, no usable settings folder, another game already running on it, or a "
            "window run on a machine without a display (SDL's offscreen or dummy video "
            "driver)."},
    };
    return statuses;
}

} // namespace engine::sdl
