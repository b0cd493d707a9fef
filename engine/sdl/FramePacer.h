#pragma once

namespace engine::sdl {

// How many of the game's fixed ticks a frame of the window owes, from the wall-clock time since
// the frame before. Time carries over from frame to frame, so the game keeps the clock's pace
// without drift. A tick due within a quarter of a tick is taken now rather than next frame: a
// display whose frames come at the tick rate, a little early or late each time, then gets one
// tick every frame instead of none on one and two on the next (a visible stutter). After a
// stall (a dragged window, a page that was hidden) the game catches up at most kMaxCatchUp
// seconds instead of racing through everything it missed.
//
// It also says which ticks' pictures are worth showing. While anything but idle loops runs
// (a breathing button, a drifting cloud), every one; once only idle loops have run for
// kCalmAfter seconds and nobody has touched the game, every kCalmEvery-th: an idle scene is
// shown at 30 frames a second instead of 60, which halves what the screen costs while no one
// plays, and goes back to every frame at the next tick that does anything else, or the next
// touch. The ticks themselves never slow down.
class FramePacer {
public:
    static constexpr double kMaxCatchUp = 0.25;
    static constexpr double kEarly = 0.25; // of a tick
    static constexpr double kCalmAfter = 1.0;
    static constexpr int kCalmEvery = 2;

    int ticksFor(double elapsedSeconds, double tickSeconds);
    // Seconds after the last ticksFor until it would owe a tick: how long a loop with nothing
    // to do can sleep.
    double untilNextTick(double tickSeconds) const;

    // After each tick: whether nothing but idle loops runs.
    void ticked(bool onlyIdleLoops, double tickSeconds);
    // A touch, a key, or anything else from outside: back to every frame at once.
    void touched() { calmFor_ = 0; }
    bool calm() const { return calmFor_ >= kCalmAfter - 1e-9; } // a second of ticks is calm
    // Whether the picture of the ticks run so far should be shown now.
    bool wantsFrame() const { return unshown_ > 0 && (!calm() || unshown_ >= kCalmEvery); }
    void shown() { unshown_ = 0; }

private:
    double owed_ = 0;
    double calmFor_ = 0; // seconds of nothing but idle loops, touches included
    int unshown_ = 0;    // ticks since the picture last shown
};

} // namespace engine::sdl
