#pragma once

#include "scenes/minigames/MiniGameFrame.h"

#include <array>
#include <memory>

// Fly swatting: three flies with flapping wings take off from below the screen along one of
// five flight paths and fly out at the top; every second each fly on the ground is launched
// again. A tap on a fly swats it, leaving a squashed fly that fades; every second swat earns
// a coin, which flies from where the fly was.
//
// The frame's buttonGuard is the swat lock: set while a swat is in progress.
class miniPlay4 : public MiniGameFrame {
public:
    static constexpr int kFlies = 3;
    static constexpr int kPaths = 5;

    static constexpr MiniGameRules kRules{
        .coinsPerAward = 1,
        .coinStart = std::nullopt,
        .cleanUpBeforeTopHome = true,
        .clearGuardAtTimeUp = false,
    };

    // One fly: its body with two wings in front and two legs behind.
    struct Fly {
        engine::Sprite* body = nullptr;
        std::array<engine::Sprite*, 2> wings{};
        std::array<engine::Sprite*, 2> legs{};
        // What is left of it after a swat.
        engine::Sprite* squashed = nullptr;
    };

    miniPlay4() : MiniGameFrame(kRules) {}

    static std::unique_ptr<engine::Scene> createScene();

    // The game's button handler: the frame's five buttons.
    void MenuCloseCallback(engine::MenuItemImage* sender);

    // Every 1.0 s: launches every fly that is not in the air.
    void flyAnimation(float dt);

    bool onTouchBegan(const engine::Touch& touch) override;

    // Fly k (1..3) is flies[k - 1] and flyActive[k - 1].
    std::array<Fly, kFlies> flies{};
    std::array<bool, kFlies> flyActive{};
    int hits = 0;
    // The fly number (1..3) of the swat in progress.
    int selectedFly = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* overlay = nullptr;

protected:
    void addBackground() override;
    void addGamePieces() override;
    int timeUpCount() override { return hits; }
    // A fly on the screen, to swat.
    std::optional<HintStep> playStep() const override;
    // Every fly in the air (the ring follows the one it is on as it flies).
    void playChoices(std::vector<engine::FocusChoice>& out) const override;
    std::unique_ptr<engine::Scene> newGameScene() override { return createScene(); }
    void callButtonHandler(engine::MenuItemImage* sender) override { MenuCloseCallback(sender); }

private:
    void addFly(int k);
    void launch(int k);
    void flap(Fly& fly);
    void land(int k);
    void swat(int k);
    void swatStep();
};
