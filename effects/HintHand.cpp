#include "effects/HintHand.h"

#include "app/GrownUpGate.h"
#include "effects/Animations.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"

#include <string>
#include <utility>

using namespace engine;

namespace {

constexpr const char* kPointing = "c_hand_1.png";
constexpr const char* kPressing = "c_hand_2.png";
constexpr const char* kChime = "m_hint.mp3";
// Summed tick lengths can end a hair under 5.0; this slack lets the showing start on that tick and
// not one later.
constexpr double kTimeEpsilon = 1e-7;

ActionPtr pose(Sprite* hand, const char* picture) {
    // The bare picture pointer is kept until the action runs, so it must outlive the sequence, as
    // the string literals above do.
    return act::call([hand, picture] { Animations::changetexture(hand, picture); });
}

} // namespace

HintHand* HintHand::attach(Layer& layer, NextStep nextStep) {
    return layer.addChild(std::make_unique<HintHand>(std::move(nextStep)), kZOrder);
}

HintHand::HintHand(NextStep nextStep)
    : nextStep_(std::move(nextStep)), keysSeen_(director().keysHeard()) {
    const Texture* picture = textures().addImage(kPointing);
    setTexture(picture);
    setTextureRect({0, 0, picture->size.width, picture->size.height});
    setContentSize(picture->size);
    setAnchorPoint(kFingertip);
    setVisible(false);
    // Shown again and again while the child waits: a window may show it at its idle rate.
    setIdleMotion(true);
    // Hears every touch first, as it is drawn on top, and never claims one: the scene
    // under it gets the touch exactly as without the hand.
    TouchListener listener;
    listener.swallowTouches = false;
    listener.onTouchBegan = [this](const Touch&) {
        restart();
        return false;
    };
    addTouchListener(std::move(listener));
    // Any key is the child doing something; a press with no ring up does the step shown.
    KeyListener keys;
    keys.onKeyReleased = [this](KeyCode key) {
        if (key == KeyCode::Press)
            carryOutStep();
    };
    keys.focusChoices = [this](std::vector<FocusChoice>& out) { offerStep(out); };
    addKeyListener(std::move(keys));
    schedule([this](float dt) { update(dt); }, 0, "hint");
}

Vec2 HintHand::spotOf(const Node* node) {
    const Node* parent = node->getParent();
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // is taken as it is.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void HintHand::onEnter() {
    Sprite::onEnter();
    // Back on screen (an overlay closed): the wait starts again.
    restart();
}

std::optional<HintStep> HintHand::stepNow() const {
    Director& d = director();
    if (d.inTransition() || d.touchesDown() > 0 || GrownUpGate::current() ||
        d.keyGesture().active())
        return std::nullopt;
    return nextStep_();
}

void HintHand::carryOutStep() {
    const std::optional<HintStep> step = stepNow();
    if (!step)
        return;
    KeyGesture& gesture = director().keyGesture();
    if (step->kind == HintStep::Kind::Tap)
        gesture.tap(step->from);
    else
        gesture.carry(step->from, step->to);
}

void HintHand::offerStep(std::vector<FocusChoice>& out) const {
    const std::optional<HintStep> step = stepNow();
    if (!step)
        return;
    // Round the thing the step touches, or a square at its spot.
    Node* scene = const_cast<HintHand*>(this)->getScene();
    const std::optional<Rect> thing =
        scene ? FocusRing::thingAt(*scene, step->from, this) : std::nullopt;
    const Rect box = thing.value_or(Rect{step->from.x - kChoiceSide / 2,
                                         step->from.y - kChoiceSide / 2, kChoiceSide, kChoiceSide});
    if (step->kind == HintStep::Kind::Tap)
        out.push_back({box, {}, step->from});
    else
        out.push_back({box, {step->to}, step->from});
}

void HintHand::restart() {
    stand();
    waited_ = 0;
}

void HintHand::stand() {
    // Dropping the sequence also drops its closing showingDone(), so a showing cut short by a
    // touch cannot set waited_ later.
    stopAllActions();
    setVisible(false);
    showing_ = false;
}

void HintHand::update(float dt) {
    const Director& d = director();
    // Nothing to show a child under a grown-up's question, nor one who has just pressed a key.
    const bool keyed = d.keysHeard() != keysSeen_;
    keysSeen_ = d.keysHeard();
    if (keyed || d.inTransition() || d.touchesDown() > 0 || GrownUpGate::current()) {
        restart();
        return;
    }
    const std::optional<HintStep> step = nextStep_();
    if (!step) {
        restart();
        return;
    }
    if (showing_)
        return;
    waited_ += dt;
    if (waited_ >= kWait - kTimeEpsilon && step->timely)
        show(*step);
}

void HintHand::show(const HintStep& step) {
    showing_ = true;
    const Node* scene = getScene();
    const auto* named = dynamic_cast<const Scene*>(scene);
    const std::string sceneName = named ? named->name() : std::string();
    if (step.kind == HintStep::Kind::Tap)
        trace().record("hint",
                       {{"scene", sceneName}, {"kind", std::string("tap")}, {"at", step.from}});
    else
        trace().record("hint", {{"scene", sceneName},
                                {"kind", std::string("drag")},
                                {"from", step.from},
                                {"to", step.to}});
    if (!soundPlayed_) {
        soundPlayed_ = true;
        audio().playEffect(kChime);
    }

    setPosition(step.from);
    setOpacity(0);
    setScale(1.0f);
    setVisible(true);
    if (step.kind == HintStep::Kind::Tap) {
        runAction(act::sequence(
            pose(this, kPointing), act::fadeIn(0.2), act::delay(kPressLead - 0.2),
            pose(this, kPressing), act::delay(0.2), pose(this, kPointing), act::delay(0.25),
            pose(this, kPressing), act::delay(0.2), pose(this, kPointing), act::delay(0.8),
            act::fadeOut(0.2), act::call([this] { showingDone(); })));
    } else {
        runAction(act::sequence(pose(this, kPressing), act::fadeIn(0.2), act::delay(0.2),
                                act::moveTo(kCarry, step.to), act::delay(0.2),
                                pose(this, kPointing), act::delay(0.3), act::fadeOut(0.2),
                                act::call([this] { showingDone(); })));
    }
}

void HintHand::showingDone() {
    // This is stand() and not restart(), as waited_ then becomes 5.0 - 2.0 = 3.0, leaving 2 s to
    // count.
    stand();
    // The next showing comes after a short pause, not after a whole wait.
    waited_ = kWait - kPause;
}
