#pragma once

// A grown-up's fresh start: the settings store begins again as on a fresh install but for the
// grown-ups' own "parent_" keys (what it held is kept beside it as "settings.json.before-reset"),
// and so does the game: music wanted, a new play count, the launch counted towards the daily
// bonus, and the splash. False, with nothing changed, when the old store could not be kept aside.
bool startAfresh();
