#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The daily coin gift: a ladder of seven days with the collected ones ticked. Collect pays
// the next day's coins once and moves on to the activity selection.
class Scene_DailyBonus : public engine::Layer {
public:
    static constexpr int kDays = 7;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

    void menuCloseCallback(engine::MenuItemImage* sender);
    // What the hint hand shows: the collect button, until it is pressed.
    std::optional<HintStep> nextStep() const;

    bool leaving = false;
    bool collected = false;
    // Centre of each day slot, day 1 first; the third sits a little higher than its row.
    std::array<engine::Vec2, kDays> dayPositions{
        {{298, 420}, {548, 420}, {798, 430}, {298, 200}, {548, 200}, {798, 200}, {548, 80}}};
    std::array<int32_t, kDays> dayRewards{100, 250, 300, 350, 400, 450, 500};
    int32_t dayCount = 0;    // "DAY" at creation: days already collected
    int32_t coinBalance = 0; // the scene's copy of the wallet
    std::string fontFile = "f_DalelandsUncialCondensed.otf";
    engine::Vec2 coinHeaderPosition{548, 580};
    std::array<engine::Sprite*, kDays> daySprites{};
    std::array<engine::Sprite*, kDays> tickSprites{};
    engine::Sprite* flyingCoin = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::MenuItemImage* collectButton = nullptr;
};
