#pragma once

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

#include <array>
#include <functional>

// The grown-ups' corner, a panel over the home scene behind the grown-up gate: switches for
// the voices, the other sounds, the music and carrying with a tap, how long to play before a
// break, the privacy sentence, and a fresh start that asks twice (a tap, then a two-second
// hold on a button of another colour). While it is open it takes every touch and the back key;
// back or its close button closes it.
class ParentsCorner : public engine::Layer {
public:
    enum Switch { Voices, Sounds, Music, EasyCarry, kSwitches };

    // Opens the corner over the running scene; onClose runs when it closes.
    static ParentsCorner* open(std::function<void()> onClose);
    static ParentsCorner* current();

    explicit ParentsCorner(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    void close();

    static constexpr double kHoldSeconds = 2.0;
    static constexpr std::array<engine::Vec2, kSwitches> kSwitchSpots{
        {{200, 360}, {370, 360}, {540, 360}, {710, 360}}};
    static constexpr std::array<engine::Vec2, 4> kBreakSpots{
        {{330, 200}, {470, 200}, {610, 200}, {750, 200}}};
    static constexpr engine::Vec2 kResetSpot{890, 370};
    static constexpr engine::Vec2 kCloseSpot{985, 555};

    engine::Sprite* shade = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* closeButton = nullptr;
    std::array<engine::Sprite*, kSwitches> switches{};
    std::array<engine::Sprite*, 4> breakChoices{};
    engine::Sprite* resetButton = nullptr;
    engine::Sprite* holdButton = nullptr; // the second step: hold it down
    engine::Sprite* holdFill = nullptr;   // grows over the hold button while it is held
    engine::Label* resetCaption = nullptr;
    engine::Label* resetWarning = nullptr;
    engine::Label* privacy = nullptr;
    bool resetAsked = false; // the first step was taken
    bool holding = false;

private:
    void showSwitch(int which);
    void showBreak();
    void toggle(int which);
    void chooseBreak(int index);
    void askReset(bool asked);
    void startHold();
    void stopHold();

    std::function<void()> onClose_;
    bool closed_ = false;
};
