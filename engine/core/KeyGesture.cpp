/*
 * Plays a finger's touch on behalf of the keys: press() begins it, tick() moves and ends it as
 * time passes, and cancel() calls it off. A pick-up waits in Holding, with no time limit, until
 * putDown() or cancel(). Later phases count their time from zero.
 */
#include "engine/core/KeyGesture.h"

#include "engine/core/Director.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kRubWidth = 4; // each way, every other tick
} // namespace

bool KeyGesture::press(Vec2 at) {
    if (active())
        return false;
    director_.touchBegan(kTouchId, at);
    from_ = to_ = at;
    elapsed_ = 0;
    // Nobody claimed it, or the scene could not take it: nothing more to play.
    return director_.isTouchDown(kTouchId);
}

void KeyGesture::tap(Vec2 at) {
    if (press(at))
        phase_ = Phase::Tapping;
}

void KeyGesture::pickUp(Vec2 at) {
    if (press(at))
        phase_ = Phase::Holding;
}

void KeyGesture::putDown(Vec2 to) {
    if (phase_ != Phase::Holding)
        return;
    to_ = to;
    elapsed_ = 0;
    phase_ = Phase::Carrying;
}

void KeyGesture::carry(Vec2 from, Vec2 to) {
    pickUp(from);
    // Relies on putDown() ignoring the call outside Holding, as after a touch nobody claimed.
    putDown(to);
}

void KeyGesture::cancel() {
    if (active() && director_.isTouchDown(kTouchId))
        director_.touchCancelled(kTouchId, phase_ == Phase::Holding ? from_ : to_);
    phase_ = Phase::Idle;
}

void KeyGesture::finish(Vec2 at) {
    // Idle comes first, so whatever the touch's end sets off finds this gesture already over.
    phase_ = Phase::Idle;
    director_.touchEnded(kTouchId, at);
}

void KeyGesture::tick(double dt) {
    if (phase_ == Phase::Idle)
        return;
    // The scene changed under the touch, or the game went away: it is over.
    if (!director_.isTouchDown(kTouchId)) {
        phase_ = Phase::Idle;
        return;
    }
    elapsed_ += dt;
    switch (phase_) {
    case Phase::Idle:
    case Phase::Holding:
        break;
    case Phase::Tapping:
        if (elapsed_ >= kTapHold - 1e-7)
            finish(from_);
        break;
    case Phase::Carrying: {
        // The touch travels for kCarry, then rubs over the target for kRub before it lifts.
        if (elapsed_ >= kCarry + kRub - 1e-7) {
            finish(to_);
            break;
        }
        if (elapsed_ < kCarry) {
            const float f = static_cast<float>(std::min(1.0, elapsed_ / kCarry));
            director_.touchMoved(kTouchId, from_ + (to_ - from_) * f);
        } else {
            rubs_ = !rubs_;
            // Swapping sides keeps the touch moving after it has arrived.
            director_.touchMoved(kTouchId, to_ + Vec2{rubs_ ? -kRubWidth : kRubWidth, 0});
        }
        break;
    }
    }
}

} // namespace engine
