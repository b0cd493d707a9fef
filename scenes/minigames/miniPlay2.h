#pragma once

#include "scenes/minigames/MiniGameFrame.h"

#include <array>
#include <memory>
#include <string>

// Stop the animal on its outline: a grey animal dashes again and again through the middle of
// the screen; a tap freezes it, another lets it go on. Frozen on its outline, it turns into
// the coloured animal for 3 coins and 4 to 8 points, and a new animal takes its place.
//
// The frame's buttonGuard is the animal's freeze flag: while the animal stands frozen the
// frame's buttons are refused, and time-up clears it so the panel's buttons work.
class miniPlay2 : public MiniGameFrame {
public:
    static constexpr int kAnimals = 14;
    static constexpr engine::Vec2 kMiddle{548, 320};
    // The dashing animal is drawn at half its picture's size.
    static constexpr float kAnimalScale = 0.5f;
    // How long a tap locks out the next one.
    static constexpr double kTapLock = 0.15;
    // A dash: in to the middle, then out, each this long at full speed; the next dash starts
    // at the next of chrMove's calls, this far apart.
    static constexpr double kHalfDash = 0.2;
    static constexpr double kDashPoll = 0.1;

    static constexpr MiniGameRules kRules{
        .coinsPerAward = 3,
        .coinStart = engine::Vec2{548, 320},
        .cleanUpBeforeTopHome = true,
        .clearGuardAtTimeUp = true,
    };

    miniPlay2() : MiniGameFrame(kRules) {}

    static std::unique_ptr<engine::Scene> createScene();

    // The game's button handler: the frame's five buttons.
    void MenuCloseCallback(engine::MenuItemImage* sender);

    // Every 0.1 s: sends the animal on its next dash unless one is under way.
    void chrMove(float dt);
    // Every 0.1 s: a frozen animal overlapping the outline is a match.
    void gameStart(float dt);

    bool onTouchBegan(const engine::Touch& touch) override;

    static std::string animalPicture(int index);
    static std::string outlinePicture(int index);

    int animalIndex = 0;
    std::array<engine::Sprite*, 4> background{};
    engine::Sprite* animal = nullptr;
    engine::Sprite* outline = nullptr;
    engine::Sprite* targetMarker = nullptr;
    engine::Rect targetRect;
    engine::Rect animalRect;
    engine::ParticleSystem* matchParticles = nullptr;
    bool dashing = false;
    bool tapLocked = false;
    bool matched = false;
    int points = 0;
    // The next exit point is (548 + dashX, 320 - dashY); dashX flips sides after every dash.
    int dashX = -550;
    int dashY = 490;

protected:
    void addBackground() override;
    void addGamePieces() override;
    int timeUpCount() override { return points; }
    // A tap over the outline, shown so that it presses as the animal crosses it.
    std::optional<HintStep> playStep() const override;
    std::unique_ptr<engine::Scene> newGameScene() override { return createScene(); }
    void callButtonHandler(engine::MenuItemImage* sender) override { MenuCloseCallback(sender); }

private:
    void match();
    void nextAnimal();
};
