#pragma once

#include "effects/HintHand.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "state/LevelProgress.h"

#include <array>
#include <memory>
#include <optional>

// Ten numbered level buttons for the shoe design, padlocked beyond the player's progress.
// Every button, padlocked or not, opens the same design scene.
class Scene_Level_Selection : public engine::Layer {
public:
    static constexpr int kLevels = kLevelCount;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    // What the hint hand shows once the buttons have popped in: the highest open level.
    std::optional<HintStep> nextStep() const;

    std::array<engine::Sprite*, kLevels> levelButtons{};
    std::array<engine::Vec2, kLevels> levelSpots{{{298, 470},
                                                  {478, 470},
                                                  {658, 470},
                                                  {838, 470},
                                                  {298, 320},
                                                  {478, 320},
                                                  {658, 320},
                                                  {838, 320},
                                                  {478, 170},
                                                  {678, 170}}};
    std::array<engine::Sprite*, kLevels> levelLocks{};
    std::array<engine::Rect, kLevels> buttonRects{};
    engine::ParticleSystem* sparkle = nullptr;

    int lockCount = 0;
    bool ready = false;
    bool picked = false;
    bool backPressed = false;
    int popIndex = -1;

private:
    // Buttons and padlocks stand this far from their reference spots.
    static constexpr engine::Vec2 kButtonOffset{-30, -50};

    void pop();
    void pressLevel(int index, engine::Vec2 location);
};
