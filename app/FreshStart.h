#pragma once

#include <functional>

// A grown-up's fresh start: the settings store begins again as on a fresh install but for the
// grown-ups' own "parent_" keys (what it held is kept beside it as "settings.json.before-reset",
// or "-2", "-3"... after the first), and so does the game: music wanted, a new play count, the
// launch counted towards the daily bonus, and the splash. False, with nothing changed in the
// game or on disk, when the old store could not be kept aside or the new one written.
// onceErased runs as soon as the store has started afresh, before the game does (the corner
// closes then, and stays open, saying so, when the fresh start could not be done).
bool startAfresh(const std::function<void()>& onceErased = {});
