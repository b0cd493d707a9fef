#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Tick lengths are sums of 1/60; a hair of slack keeps a 0.5 s wait at exactly 30 ticks.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

void Action::start(Node* target) {
    target_ = target;
    cancelled_ = false;
}

bool Action::cancelled() const {
    for (const Action* a = this; a; a = a->parent_)
        if (a->cancelled_)
            return true;
    return false;
}

// Durations often come in as floats (0.35f): snapping to the microsecond gives back the
// decimal the game meant, so long loops land on their ticks.
double snapSeconds(double s) {
    return std::round(std::max(0.0, s) * 1e6) / 1e6;
}

IntervalAction::IntervalAction(double duration) : duration_(snapSeconds(duration)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_)
        return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        update(1.0f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        run();
    }
    return dt;
}

} // namespace engine
