#pragma once

#include "effects/HintHand.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <memory>
#include <optional>

// The title screen: the shopkeeper slides in, the title drops, the buttons arrive and the play
// button spins into view. Play leads to the daily bonus when one is due, otherwise to the
// activity selection; the back key opens an exit dialog with four promoted apps.
class Scene_Home : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    void onKeyReleased(engine::KeyCode key) override;

    void eventHandler(engine::MenuItemImage* sender);
    void menuSoundCallback(engine::MenuItemImage* sender);
    void backMenuCallback(engine::MenuItemImage* sender);
    // The grown-ups' button: the gate, then their corner over the home scene.
    void parentsCallback(engine::MenuItemImage* sender);
    // What the hint hand shows while the scene waits: the play button, once it is revealed.
    std::optional<HintStep> nextStep() const;

    engine::Sprite* shopkeeper = nullptr;
    engine::Sprite* eyes = nullptr;
    engine::Sprite* lips = nullptr;
    std::array<engine::Sprite*, 3> titlePieces{};
    int titleIndex = -1;

    engine::MenuItemImage* playButton = nullptr;
    engine::MenuItemImage* moreGamesButton = nullptr;
    engine::MenuItemImage* rateButton = nullptr;
    engine::MenuItemImage* soundButton = nullptr;
    engine::MenuItemImage* muteButton = nullptr;
    // Small and calm in the top-right corner, away from the child's buttons.
    engine::MenuItemImage* parentsButton = nullptr;
    static constexpr engine::Vec2 kParentsButtonSpot{1036, 580};

    engine::MenuItemImage* exitYes = nullptr;
    engine::MenuItemImage* exitNo = nullptr;
    std::array<engine::MenuItemImage*, 4> promoIcons{};
    engine::Menu* exitMenu = nullptr;
    engine::Sprite* exitPanel = nullptr;
    engine::Sprite* exitShade = nullptr;
    bool exitShown = false;
    bool playReady = false; // the play button has grown in
    bool backPressed = false;

    int dailyCount = 0; // "DBCOUNT" at creation
    int bonusIndex = 0; // "ARRVAL" at creation

private:
    void buildExitDialog();
    void buildMenus();
    void buildShopkeeper();
    void titleDrop();
    void buttonsEntry();
    void reveal();
    void showExitDialog(bool shown);
    // Which faces of the music toggle show: off while music is not wanted or not allowed.
    void showMusicFaces();
};
