#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::web {

// What the page differs in from a desktop window. The page itself (engine/web/shell.html) reads
// the query string, loads the settings from IndexedDB before the game starts, and pauses the
// sound while the page is hidden; these are the game's side of it.

// Settings writes go on to IndexedDB after every set; with trace=1 in the query every trace
// event is also written to the console as "tiptoe-trace " and its JSON line.
void attachPage(Engine& engine);

// Counts the frames drawn in window.tiptoeFrames (and the first one's time in
// window.tiptoeFirstFrameMs, milliseconds since the page started loading).
void frameDrawn();

// Runs frame() at each of the browser's animation frames until it returns the run's exit
// status, which goes to the page. Never returns: the caller's stack stays as it is for the life
// of the page.
[[noreturn]] void runFrameLoop(std::function<std::optional<int>()> frame);

// Whether the canvas lost what it showed since the last call (its WebGL context was lost and
// given back): the next frame is drawn whole.
bool canvasLostItsPicture();

// Opens a link in a new tab that cannot reach back into the game's page.
void openInNewTab(const std::string& url);

// Whether the page holds the game where it is (a tablet turned to portrait, the session
// over): the game is away for as long as it says so. The page's back (the browser's, or an
// installed app's system back) reaches the game as the back key, through tiptoe_back().
bool pageHoldsGame();

// The game's audio is open: from now on the page decides when it may sound (never while the
// game is held).
void audioOpened();

// Whether a sound started now would only wait for the browser to let the audio run (no gesture
// yet): such a sound is dropped, so the first touch does not play all of them at once.
bool soundWouldWait();

// The game speaks this language from now on: the page fetches its pack when it has not yet, and
// calls `arrived` (through tiptoe_language_arrived()) once the pack's files are in the asset
// folder. True while the pack is on its way.
bool languageChosen(const std::string& language, std::function<void()> arrived);

} // namespace engine::web
