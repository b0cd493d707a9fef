#pragma once

#include "effects/HintHand.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <memory>
#include <optional>

// The two activities as big picture buttons: shop cleaning, always open, and shoe design,
// padlocked until the shop has been cleaned once. A pick is stored in "character" and the
// loading scene carries it out.
class Scene_Selection : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    // What the hint hand shows: the shop cleaning until the shop has been cleaned once, then
    // the shoe design it opened.
    std::optional<HintStep> nextStep() const;

    std::array<engine::Sprite*, 2> activityButtons{};
    // Button i is drawn 60 to the left of its spot.
    std::array<engine::Vec2, 2> buttonSpots{{{953, 200}, {268, 170}}};
    engine::Sprite* padlock = nullptr;
    int selectionLock = 0;
    bool designUnlocked = false;
    bool picked = false;
    bool backPressed = false;
    engine::ParticleSystem* sparkle = nullptr;
    std::array<engine::Rect, 2> buttonRects{};

private:
    void pick(int index);
};
