#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

#include <functional>
#include <optional>
#include <vector>

// The next step a waiting scene wants from the child: a tap on a spot, or a piece carried
// from where it lies to where it goes. In design points.
struct HintStep {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    engine::Vec2 from; // the tapped spot, or where the carry starts
    engine::Vec2 to;   // where the carry ends (the tapped spot again for a tap)
    // False while the step is right but its moment has not come (a tap that must meet a moving
    // piece): the wait goes on and the hand shows at the first moment that it is true.
    bool timely = true;

    static HintStep tap(engine::Vec2 at) { return {Kind::Tap, at, at, true}; }
    static HintStep drag(engine::Vec2 from, engine::Vec2 to) {
        return {Kind::Drag, from, to, true};
    }
    bool operator==(const HintStep&) const = default;
};

// A pointing hand that shows a child who has stopped what to do next. After kWait seconds
// in which the scene waits (it names a next step), nobody touches and no transition runs,
// the hand presses twice on a tap's spot or carries along a drag's path, then hides and
// comes back every few seconds while the wait goes on. The first touch hides it and starts
// the wait again; the touch itself goes on to the scene exactly as if the hand were not
// there. Each showing is traced as a "hint" event. A key is the child doing something too, and
// Press (Space, Enter, a switch) with no focus ring up carries the step out, visibly and through
// the same touches a finger makes; the step is also one of the ring's choices.
class HintHand : public engine::Sprite {
public:
    // What the scene waits for, or nothing while it is busy (an entrance, a piece still
    // travelling, a panel on its way).
    using NextStep = std::function<std::optional<HintStep>()>;

    static constexpr double kWait = 5.0;      // waiting before the first showing
    static constexpr double kPause = 2.0;     // hidden between two showings
    static constexpr double kCarry = 1.0;     // a drag's trip along its path
    static constexpr double kPressLead = 0.4; // from a tap's showing to its first press
    static constexpr int kZOrder = 100000;    // over every panel of every scene
    static constexpr float kChoiceSide = 110; // the ring round the step's spot
    // The fingertip in the 120 x 140 picture (40 from the left, 22 from the top): the anchor.
    static constexpr engine::Vec2 kFingertip{40.0f / 120, 1 - 22.0f / 140};

    // Adds a hand over everything in `layer`, asking `nextStep` on every tick.
    static HintHand* attach(engine::Layer& layer, NextStep nextStep);

    explicit HintHand(NextStep nextStep);

    // Where a node's anchor is on screen, in design points (for buttons inside menus and
    // panels).
    static engine::Vec2 spotOf(const engine::Node* node);

    bool isShowing() const { return showing_; }
    // Waiting counted so far towards the next showing.
    double waited() const { return waited_; }

    void onEnter() override;

private:
    void update(float dt);
    void show(const HintStep& step);
    void showingDone();
    void stand();
    void restart();
    // The step, while nothing else is under way (a touch, a key's gesture, a gate).
    std::optional<HintStep> stepNow() const;
    void carryOutStep();
    void offerStep(std::vector<engine::FocusChoice>& out) const;

    NextStep nextStep_;
    double waited_ = 0;
    bool showing_ = false;
    bool soundPlayed_ = false;
    uint64_t keysSeen_ = 0;
};
