#pragma once

#include "engine/core/Types.h"

namespace engine {

class Director;

// A finger's gesture played for a key, through the same touches a finger makes, so the scene
// keeps its own rules for it: a tap held a moment (the button shows itself pressed), or a
// thing picked up and carried along its path to where it goes, rubbing a little there (a tool
// wipes a patch away) before it lets go. The director moves it on at the start of every tick.
class KeyGesture {
public:
    static constexpr int kTouchId = -1;     // no finger, mouse or script uses it
    static constexpr double kTapHold = 0.1; // a tap's press, long enough to be seen
    static constexpr double kCarry = 0.6;   // the carried thing's trip
    static constexpr double kRub = 0.5;     // rubbing at the end of the trip

    explicit KeyGesture(Director& director) : director_(director) {}

    void tap(Vec2 at);
    // Presses and holds (the thing is picked up); putDown() carries it on.
    void pickUp(Vec2 at);
    void putDown(Vec2 to);
    void carry(Vec2 from, Vec2 to);
    // Lets go of a held thing where it is, as a finger taken away does: it goes back.
    void cancel();

    void tick(double dt);
    // Playing, or holding a thing up.
    bool active() const { return phase_ != Phase::Idle; }
    bool holding() const { return phase_ == Phase::Holding; }

private:
    enum class Phase { Idle, Tapping, Holding, Carrying };

    bool press(Vec2 at);
    void finish(Vec2 at);

    Director& director_;
    Phase phase_ = Phase::Idle;
    Vec2 from_, to_;
    double elapsed_ = 0;
    bool rubs_ = false; // which way the last rub went
};

} // namespace engine
