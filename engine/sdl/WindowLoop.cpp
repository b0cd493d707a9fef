#include "engine/sdl/Loops.h"

#include <SDL.h>

#include <cmath>

namespace engine::sdl {

void attachPlatform(Engine&) {}

int runShown(GameRun& run) {
    run.resumeClock();
    while (true) {
        if (std::optional<int> status = run.pass())
            return *status;
        switch (run.wait()) {
        case GameRun::Wait::ForEvent:
            SDL_WaitEvent(nullptr);
            run.resumeClock();
            break;
        case GameRun::Wait::UntilTick:
            // Asleep until the next game frame is due; a press or a key wakes it at once.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(run.untilNextTick() * 1000)));
            break;
        case GameRun::Wait::None:
            break;
        }
    }
}

} // namespace engine::sdl
