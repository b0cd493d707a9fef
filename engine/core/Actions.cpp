/*
 * Implements the ready-made actions and the composites that chain them, all made through the
 * factory functions at the end, which return owning pointers. start() captures the node's state,
 * so Sequence starts a part when its turn comes and Repeat starts its inner action afresh for
 * another round. step() returns the time it did not use, and composites pass that on to what
 * follows. After stepping a part they check cancelled(), since a call-back may have stopped the
 * node's actions.
 */
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/ProgressTimer.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace engine::act {

namespace {

float lerp(float a, float b, float t) {
    // For byte values t = 1 gives exactly b, so fades and tints end on their goal.
    return a + (b - a) * t;
}

// Moves add up: a move running beside another, or beside a finger dragging the node, keeps
// its own offset instead of fighting over the position.
class MoveBy : public IntervalAction {
public:
    // For an absolute move, delta is the goal itself until start() turns it into an offset.
    MoveBy(double d, Vec2 delta, bool absolute)
        : IntervalAction(d), delta_(delta), target_pos_(delta), absolute_(absolute) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // Starting again measures from where the node is now: with the node at x = 100 and the
        // goal at 300, delta_ becomes 200.
        start_ = previous_ = target->getPosition();
        if (absolute_)
            delta_ = target_pos_ - start_;
    }
    void update(float t) override {
        Vec2 current = target_->getPosition();
        // Whatever moved the node since the last update is taken into start_. Moving x from 0 by
        // 100, the half-way point is 50; if a finger drags it to 60, start_ becomes 10 and t = 0.6
        // gives 70. A moveTo disturbed like this ends 10 past its goal.
        start_ += current - previous_;
        Vec2 p = start_ + delta_ * t;
        target_->setPosition(p);
        previous_ = p;
    }

private:
    Vec2 delta_, target_pos_, start_, previous_;
    bool absolute_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double d, float sx, float sy, bool relative)
        : IntervalAction(d), endX_(sx), endY_(sy), relative_(relative) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
        // The product goes to toX_ and leaves the factor in endX_ intact, so a repeated scaleBy of
        // 2 takes a node from 1 to 2 and then to 4.
        toX_ = relative_ ? startX_ * endX_ : endX_;
        toY_ = relative_ ? startY_ * endY_ : endY_;
    }
    void update(float t) override {
        // Scales do not add up as moves do: with two running on one node, the one stepped last in
        // a tick decides.
        target_->setScale(lerp(startX_, toX_, t), lerp(startY_, toY_, t));
    }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(double d, float degrees, bool relative)
        : IntervalAction(d), angle_(degrees), relative_(relative) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        start_ = previous_ = target->getRotation();
        if (relative_) {
            diff_ = angle_;
        } else {
            // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes
            // +20, so the node ends at 370, the same direction as 10.
            diff_ = std::fmod(angle_ - start_, 360.0f);
            if (diff_ > 180)
                diff_ -= 360;
            if (diff_ < -180)
                diff_ += 360;
        }
    }
    void update(float t) override {
        // A turn by an angle adds to whatever else turns the node meanwhile (two turns side
        // by side make a double turn), as moves by an offset do.
        if (relative_)
            start_ += target_->getRotation() - previous_;
        // An absolute turn keeps its start_ and so overwrites other turns, while a relative one
        // has just taken them in.
        float r = start_ + diff_ * t;
        target_->setRotation(r);
        previous_ = r;
    }

private:
    float angle_, start_ = 0, diff_ = 0, previous_ = 0;
    bool relative_;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // A fade begins at the current opacity, so fadeIn() on an opaque node changes nothing
        // unless the opacity is lowered first.
        from_ = target->getOpacity();
    }
    void update(float t) override {
        // Rounded, as a bare cast would cut a value such as 254.9 down to 254.
        target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
    }

private:
    uint8_t to_;
    float from_ = 255;
};

class TintTo : public IntervalAction {
public:
    TintTo(double d, Color3B to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->getColor();
    }
    void update(float t) override {
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(lerp(a, b, t)));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

private:
    Color3B to_, from_;
};

class Blink : public IntervalAction {
public:
    // At least one blink, or the slice below would divide by zero or turn negative.
    Blink(double d, int times) : IntervalAction(d), times_(std::max(1, times)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        original_ = target->isVisible();
    }
    void update(float t) override {
        // IntervalAction ends with an update at exactly 1, which puts back the visibility found at
        // the start.
        if (t >= 1.0f) {
            target_->setVisible(original_);
            return;
        }
        float slice = 1.0f / times_;
        // A slice is hidden in its first half and shown in its second: with 2 blinks a slice is
        // 0.5, so the node is hidden up to t = 0.25 and shown from there until 0.5.
        target_->setVisible(std::fmod(t, slice) > slice / 2);
    }

private:
    int times_;
    bool original_ = true;
};

class ProgressTo : public IntervalAction {
public:
    ProgressTo(double d, float from, float to, bool fromCurrent)
        : IntervalAction(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // On a node that is not a ProgressTimer the cast gives null, and the action then just lets
        // its time pass.
        bar_ = dynamic_cast<ProgressTimer*>(target);
        if (bar_ && fromCurrent_)
            from_ = bar_->getPercentage();
    }
    void update(float t) override {
        if (bar_)
            bar_->setPercentage(lerp(from_, to_, t));
    }

private:
    ProgressTimer* bar_ = nullptr;
    float from_, to_;
    bool fromCurrent_;
};

class OrbitCamera : public IntervalAction {
public:
    OrbitCamera(double d, float angleZ, float deltaAngleZ)
        : IntervalAction(d), angleZ_(angleZ), deltaZ_(deltaAngleZ) {}
    void update(float t) override {
        float deg = angleZ_ + deltaZ_ * t;
        // The spin is the cosine of the angle: 1 at 0 degrees, 0 at 90 and -1 at 180.
        target_->setCameraSpin(std::cos(deg * std::numbers::pi_v<float> / 180.0f));
    }

private:
    float angleZ_, deltaZ_;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // The base class does the timing, so there is nothing to change on the node.
    void update(float) override {}
};

class Call : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    void run() override {
        // Calling an empty std::function throws, so an action made without one does nothing.
        if (fn_)
            fn_();
    }

private:
    std::function<void()> fn_;
};

class SetVisible : public InstantAction {
public:
    explicit SetVisible(bool v) : visible_(v) {}
    void run() override { target_->setVisible(visible_); }

private:
    bool visible_;
};

class RemoveSelf : public InstantAction {
public:
    void run() override { target_->removeFromParent(); }
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        // The link upwards lets a part find out that the composite around it was cancelled. It is
        // a bare pointer, valid because the parent owns the part.
        for (auto& a : actions_)
            a->setParent(this);
    }
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        done_ = actions_.empty();
        // Later parts wait for their turn, so a moveTo after a moveBy measures from where the
        // first move ended.
        if (!done_)
            actions_[0]->start(target);
    }
    double step(double dt) override {
        double left = dt;
        while (index_ < actions_.size()) {
            Action* current = actions_[index_].get();
            // Leftover time goes straight to the next part: a 0.5 s delay given 0.6 s returns 0.1,
            // which the next part gets in the same tick. Instant actions return all they were
            // given, so several calls in a row run in one tick.
            left = current->step(left);
            // After a cancel the index stays put and the next part is not started, so nothing more
            // is done to the node.
            if (cancelled() || !current->isDone())
                return 0;
            if (++index_ < actions_.size())
                actions_[index_]->start(target_);
        }
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }
    double duration() const override {
        // The sum is 0 when the parts are all instant, which Repeat relies on to hold such a loop
        // to one round a tick.
        double d = 0;
        for (auto& a : actions_)
            d += a->duration();
        return d;
    }

private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
    bool done_ = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        for (auto& a : actions_)
            a->setParent(this);
    }
    void start(Node* target) override {
        Action::start(target);
        // The parts start together, so they all read the node's state before one of them has
        // changed it.
        for (auto& a : actions_)
            a->start(target);
        done_ = actions_.empty();
    }
    double step(double dt) override {
        if (done_)
            return dt;
        bool all = true;
        double left = dt;
        for (auto& a : actions_) {
            if (a->isDone())
                continue;
            // The slowest part decides what is left: if two parts finish in this tick with 0.10
            // and 0.02 s over, 0.02 is handed on. A part still running returns 0.
            left = std::min(left, a->step(dt));
            if (cancelled())
                return 0;
            all = all && a->isDone();
        }
        done_ = all;
        return all ? left : 0;
    }
    bool isDone() const override { return done_; }
    double duration() const override {
        double d = 0;
        for (auto& a : actions_)
            d = std::max(d, a->duration());
        return d;
    }

private:
    std::vector<ActionPtr> actions_;
    bool done_ = false;
};

class Repeat : public Action {
public:
    // inner must not be null, as it is used here at once.
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {
        inner_->setParent(this);
    }
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        done_ = false;
        inner_->start(target);
    }
    double step(double dt) override {
        if (done_)
            return dt;
        double left = dt;
        // Caps the rounds in one step: after 101 of them the remaining time is dropped. A counted
        // repeat of instant steps is also held to one round a step, so three calls take three
        // ticks.
        int cycles = 0;
        while (true) {
            // Time left over from one round runs into the next, so a loop of 0.5 s rounds keeps
            // its beat whatever the tick length.
            left = inner_->step(left);
            if (cancelled() || !inner_->isDone())
                return 0;
            // Rewinding reads the node's state again, so a repeated moveBy goes on from where the
            // last round ended.
            inner_->start(target_);
            ++cycles;
            // count_ is raised for counted repeats alone, so an endless loop cannot overflow it.
            if (times_ > 0 && ++count_ >= times_) {
                done_ = true;
                return left;
            }
            // An endless loop of instant steps runs once a tick, never spins.
            if (inner_->duration() <= 0 || cycles > 100)
                return 0;
        }
    }
    bool isDone() const override { return done_; }
    double duration() const override {
        // An endless repeat makes the duration of a composite around it infinite too, and parts
        // placed after it in a sequence do not get their turn.
        return times_ > 0 ? inner_->duration() * times_ : std::numeric_limits<double>::infinity();
    }

private:
    ActionPtr inner_;
    int times_; // 0 or less: for ever
    int count_ = 0;
    bool done_ = false;
};

} // namespace

ActionPtr moveTo(double s, Vec2 target) {
    return std::make_unique<MoveBy>(s, target, true);
}
ActionPtr moveBy(double s, Vec2 delta) {
    return std::make_unique<MoveBy>(s, delta, false);
}
ActionPtr scaleTo(double s, float scale) {
    return std::make_unique<ScaleTo>(s, scale, scale, false);
}
ActionPtr scaleTo(double s, float sx, float sy) {
    return std::make_unique<ScaleTo>(s, sx, sy, false);
}
ActionPtr scaleBy(double s, float f) {
    return std::make_unique<ScaleTo>(s, f, f, true);
}
ActionPtr scaleBy(double s, float fx, float fy) {
    return std::make_unique<ScaleTo>(s, fx, fy, true);
}
ActionPtr rotateTo(double s, float degrees) {
    return std::make_unique<RotateTo>(s, degrees, false);
}
ActionPtr rotateBy(double s, float degrees) {
    return std::make_unique<RotateTo>(s, degrees, true);
}
ActionPtr fadeIn(double s) {
    return std::make_unique<FadeTo>(s, 255);
}
ActionPtr fadeOut(double s) {
    return std::make_unique<FadeTo>(s, 0);
}
ActionPtr fadeTo(double s, uint8_t opacity) {
    return std::make_unique<FadeTo>(s, opacity);
}
ActionPtr tintTo(double s, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_unique<TintTo>(s, Color3B{r, g, b});
}
ActionPtr blink(double s, int times) {
    return std::make_unique<Blink>(s, times);
}
ActionPtr progressTo(double s, float percent) {
    // The 0 is a filler: start() replaces it with the bar's current percentage.
    return std::make_unique<ProgressTo>(s, 0, percent, true);
}
ActionPtr progressFromTo(double s, float from, float to) {
    return std::make_unique<ProgressTo>(s, from, to, false);
}
ActionPtr orbitCamera(double s, float, float, float angleZ, float deltaAngleZ, float, float) {
    return std::make_unique<OrbitCamera>(s, angleZ, deltaAngleZ);
}
ActionPtr delay(double s) {
    return std::make_unique<Delay>(s);
}
ActionPtr call(std::function<void()> fn) {
    return std::make_unique<Call>(std::move(fn));
}
ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}
ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}
ActionPtr spawn(std::vector<ActionPtr> actions) {
    return std::make_unique<Spawn>(std::move(actions));
}
ActionPtr repeat(ActionPtr action, int times) {
    // Repeat takes 0 or less as endless, so such a count is raised to 1 here and the action plays
    // once.
    return std::make_unique<Repeat>(std::move(action), std::max(1, times));
}
ActionPtr repeatForever(ActionPtr action) {
    return std::make_unique<Repeat>(std::move(action), 0);
}

} // namespace engine::act
