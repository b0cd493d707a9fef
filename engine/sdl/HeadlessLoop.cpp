#include "engine/sdl/Loops.h"

namespace engine::sdl {

int runHeadless(GameRun& run) {
    // Game time never waits for the wall clock, and only the frames someone will see are drawn
    // (software drawing costs more than the game).
    while (run.step()) {
        if ((run.options().drawAll && !run.input().away()) || !run.firstFrameDrawn() ||
            run.shotDue())
            run.draw();
        if (!run.takeScreenshots())
            return run.failure();
    }
    return run.end();
}

} // namespace engine::sdl
