#pragma once

#include "engine/core/Engine.h"
#include "engine/sdl/GameRun.h"

namespace engine::sdl {

// The headless run: as fast as the machine goes, drawing only the frames someone will see.
int runHeadless(GameRun& run);

// The run a person sees: the window's loop on the desktop (WindowLoop.cpp), the browser's
// animation frames on the page (engine/web/PageLoop.cpp); each build links one of the two.
int runShown(GameRun& run);

// What the shown platform adds to the engine before the game starts (the page keeps its
// settings in the browser's storage).
void attachPlatform(Engine& engine);

} // namespace engine::sdl
