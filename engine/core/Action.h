#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A timed change of a node. Time is kept in double precision and leftover time is handed on,
// so chained waits never drift: twenty 0.5 s waits end at 10.0 s, within one tick.
class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and takes the node's current state as the starting point;
    // starting again rewinds it (repeats do that).
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over once the action is done (0 otherwise).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual double duration() const { return 0; }
    Node* target() const { return target_; }
    // Stopped by its node (stopAllActions, cleanup); composites check this after call-backs.
    bool cancelled() const;
    void cancel() { cancelled_ = true; }
    void setParent(Action* parent) { parent_ = parent; }

    uint64_t addedTick = 0;

protected:
    Node* target_ = nullptr;
    Action* parent_ = nullptr;
    bool cancelled_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

// Rounds a duration to the microsecond, undoing float noise (0.2f is 0.2000000029...).
double snapSeconds(double seconds);

// An action spread over a duration: update(t) is called with t going from 0 to 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once: its whole effect is in run().
class InstantAction : public Action {
public:
    double step(double dt) override;
    bool isDone() const override { return done_; }
    void start(Node* target) override;
    virtual void run() = 0;

private:
    bool done_ = false;
};

} // namespace engine
