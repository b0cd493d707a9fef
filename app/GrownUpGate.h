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
// sum written in words ("What is six plus seven?") whose answer is keyed in, both digits, on a
// pad of ten number keys. The right digits let the link through; a wrong digit, the back key or
// a tap outside the panel closes the gate and nothing opens. While it is open it takes every
// touch and the back key, so nothing beneath reacts. The numbers come from the self-seeding
// random source, so a seeded run asks the same questions.
//
// Made so that a child cannot get through by luck: a random tap on the pad is a right digit one
// time in ten, and two are needed; a touch that began before the gate, or in its first second
// (the second tap of a double tap that opened it), answers nothing; and once the gate has ended
// it keeps swallowing touches until every finger it holds is lifted and a moment has passed, so
// the second tap of a double tap on its last key never reaches the button beneath.
class GrownUpGate : public engine::Layer {
public:
    static constexpr int kKeys = 10;
    // How long the gate stands before its keys answer.
    static constexpr double kSettleSeconds = 1.0;
    // How long an ended gate still swallows touches.
    static constexpr double kLingerSeconds = 0.5;

    // Opens a gate over the running scene; onPass runs once a grown-up answers it. Nothing opens
    // (and onPass never runs) without a running scene or while a gate is still there.
    static GrownUpGate* open(std::function<void()> onPass);
    // The gate asking its question over the running scene, or null (also while an ended gate
    // is still swallowing its last touches).
    static GrownUpGate* current();

    explicit GrownUpGate(std::function<void()> onPass) : onPass_(std::move(onPass)) {}
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The question: first + second = answer, keyed in as its digits (tens first).
    int first = 0;
    int second = 0;
    int answer = 0;
    // The digits keyed in so far.
    std::string entered;
    // True once the keys answer (kSettleSeconds after opening).
    bool settled = false;
    // True once the gate has passed, failed or closed.
    bool ended = false;
    // choices[i] is the digit written on choiceButtons[i].
    std::array<int, kKeys> choices{};

    engine::Sprite* shade = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* question = nullptr;
    engine::Label* entry = nullptr;
    std::array<engine::MenuItemImage*, kKeys> choiceButtons{};

    // Centres of the keys, in design points: 1 to 5 above, 6 to 9 and 0 below, as on a phone.
    static constexpr std::array<engine::Vec2, kKeys> kChoiceSpots{{{324, 288},
                                                                   {436, 288},
                                                                   {548, 288},
                                                                   {660, 288},
                                                                   {772, 288},
                                                                   {324, 176},
                                                                   {436, 176},
                                                                   {548, 176},
                                                                   {660, 176},
                                                                   {772, 176}}};
    static constexpr std::array<int, kKeys> kKeyDigits{{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}};

private:
    void drawQuestion();
    void showEntry();
    void choose(engine::MenuItemImage* sender);
    // Traces how the gate ended, hides it and leaves it swallowing touches for a moment.
    void finish(const char* op);
    // Leaves the scene once no finger is on the screen (checked every tick after the linger).
    void leaveWhenLetGo();

    std::function<void()> onPass_;
};
