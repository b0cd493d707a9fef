#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <memory>
#include <optional>

// The mini-game hub: the winnings still waiting for the wallet ("COINS"), four buttons that
// each open a timed coin game, and a close button back to the shoe design scene underneath.
// It plays its own music while it and the games are up.
class miniSelection : public engine::Layer {
public:
    static constexpr int kGames = 4;

    // A new hub; stops the music and starts the hub's own, looped, when music is on.
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;

    // Every button of the hub calls this with itself as sender.
    void eventHandler(engine::MenuItemImage* sender);
    // What the hint hand shows once the buttons have popped in: the first game.
    std::optional<HintStep> nextStep() const;

    bool buttonGuard = false;
    std::array<engine::MenuItemImage*, kGames> gameButtons{};
    std::array<engine::Vec2, kGames> gameButtonSpots{
        {{393, 460}, {693, 270}, {393, 270}, {693, 460}}};
    engine::MenuItemImage* closeButton = nullptr;
    engine::Label* coinCounter = nullptr;
    engine::Sprite* headerCoin = nullptr;
    engine::Sprite* background = nullptr;

private:
    void openGame(int index);
    void close();
};
