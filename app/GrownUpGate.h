#pragma once

#include "engine/core/Layer.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
} // namespace engine

// A question for grown-ups over the running scene, in front of every link out of the game: a
// sum written in words ("What is six plus seven?") and three big number buttons. The right
// number lets the link through; a wrong one, the back key or a tap outside the panel closes the
// gate and nothing opens. While it is open it takes every touch and the back key, so nothing
// beneath reacts. The numbers come from the self-seeding random source, so a seeded run asks
// the same questions.
class GrownUpGate : public engine::Layer {
public:
    static constexpr int kChoices = 3;

    // Opens a gate over the running scene; onPass runs once a grown-up answers it. Nothing opens
    // (and onPass never runs) without a running scene or while a gate is already open there.
    static GrownUpGate* open(std::function<void()> onPass);
    // The gate open over the running scene, or null.
    static GrownUpGate* current();

    explicit GrownUpGate(std::function<void()> onPass) : onPass_(std::move(onPass)) {}
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The question: first + second = answer; choices[i] is on choiceButtons[i], left to right.
    int first = 0;
    int second = 0;
    int answer = 0;
    std::array<int, kChoices> choices{};

    engine::Sprite* shade = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* question = nullptr;
    std::array<engine::MenuItemImage*, kChoices> choiceButtons{};

    // Centres of the number buttons, in design points.
    static constexpr std::array<engine::Vec2, kChoices> kChoiceSpots{
        {{368, 250}, {548, 250}, {728, 250}}};

private:
    void drawQuestion();
    void choose(engine::MenuItemImage* sender);
    // Traces how the gate ended and takes it off the scene.
    void finish(const char* op);

    std::function<void()> onPass_;
    bool finished_ = false;
};
