/*
 * Turns elapsed time into whole ticks through a running balance, and times how long only idle
 * loops have run.
 */
#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {

int FramePacer::ticksFor(double elapsedSeconds, double tickSeconds) {
    owed_ = std::min(owed_ + std::max(elapsedSeconds, 0.0), kMaxCatchUp);
    int ticks = 0;
    // A 20 ms tick runs once 15 ms are owed and leaves -5 ms, which the next frame pays back.
    while (owed_ >= tickSeconds * (1 - kEarly)) {
        owed_ -= tickSeconds;
        ++ticks;
    }
    return ticks;
}

double FramePacer::untilNextTick(double tickSeconds) const {
    return std::max(0.0, tickSeconds * (1 - kEarly) - owed_);
}

void FramePacer::ticked(bool onlyIdleLoops, double tickSeconds) {
    ++unshown_;
    calmFor_ = onlyIdleLoops ? calmFor_ + tickSeconds : 0;
}

} // namespace engine::sdl
