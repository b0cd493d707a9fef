#pragma once

namespace engine::sdl {

// How many of the game's fixed ticks a frame of the window owes, from the wall-clock time since
// the frame before. Time carries over from frame to frame, so the game keeps the clock's pace
// without drift. A tick due within a quarter of a tick is taken now rather than next frame: a
// display whose frames come at the tick rate, a little early or late each time, then gets one
// tick every frame instead of none on one and two on the next (a visible stutter). After a
// stall (a dragged window, a page that was hidden) the game catches up at most kMaxCatchUp
// seconds instead of racing through everything it missed.
class FramePacer {
public:
    static constexpr double kMaxCatchUp = 0.25;
    static constexpr double kEarly = 0.25; // of a tick

    int ticksFor(double elapsedSeconds, double tickSeconds);

private:
    double owed_ = 0;
};

} // namespace engine::sdl
