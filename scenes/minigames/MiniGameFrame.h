#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <optional>
#include <vector>

// What sets one mini-game's frame apart from the others'. Each game passes its own constant
// table to the frame; everything else about the frame is the same in all four games.
// The rest of what differs is code in the game: the name of its button handler
// (callButtonHandler), the count on the time-up panel (timeUpCount), its own flags reset at
// time-up (onTimeUp). A game that uses buttonGuard as a flag of its own (a freeze, a swat lock)
// simply reads and writes the public field; clearGuardAtTimeUp says whether time-up frees it.
//   odd-tile grid    {1, (548, 320), clean-up, keep guard}
//   stop the animal  {3, (548, 320), clean-up, clear guard}
//   tool sorting     {1, (548, 180), no clean-up, keep guard}, onTimeUp() ends the drag
//   fly swatting     {1, none: coinAward(where the fly was), clean-up, keep guard}
struct MiniGameRules {
    // Coins one award is worth.
    int coinsPerAward = 1;
    // Where the flying coin starts; empty when the game gives the point with every award
    // (the fly swatting game starts it where the fly was).
    std::optional<engine::Vec2> coinStart;
    // Whether the layer stops its actions and schedules before the top-right home fade. A game
    // that keeps running during the fade still never reaches time-up in it (see timer()).
    bool cleanUpBeforeTopHome = true;
    // Whether time-up also clears buttonGuard: the game uses it as a flag of its own (the
    // animal's freeze) that must not keep the panel's buttons locked.
    bool clearGuardAtTimeUp = false;
};

// The frame every mini-game shares: the header with the spinning coin and the coin counter,
// the 60-second time bar ticked by timer(), the 1-2-3-4 countdown, the coin award, the
// time-up panel with its count and coins labels and its home, replay and more-games buttons,
// and the top-right home button.
//
// A game derives from it, passes its rules to the constructor and fills in the hooks below;
// the frame's init() builds the scene in a fixed order and calls the hooks at their places:
//   touch listener, "cacheSlot1", panel with labels and buttons, top-right home button,
//   addBackground(), header bar, flying coin, spinning header coin, coin particles, coin
//   counter, addBehindTimeBar(), time bar and its fill, timer every 1.0 s, addGamePieces(),
//   countdown, addAfterCountdown().
// Touches reach the game's own onTouchBegan/Moved/Ended (a swallowing one-by-one listener is
// registered); the back key is not heard.
//
// The five buttons call callButtonHandler(), through which the game names its own handler
// (eventHandler or MenuCloseCallback); that handler calls handleFrameButton().
class MiniGameFrame : public engine::Layer {
public:
    static constexpr int kGameSeconds = 60;
    static constexpr double kBarStep = 1.66; // percent of the bar per second of play

    explicit MiniGameFrame(const MiniGameRules& rules);
    ~MiniGameFrame() override = default;

    bool init() override;

    // Every 1.0 s from creation: counts a second of play, moves the bar, sounds the last ten
    // seconds and ends the game at 0.
    void timer(float dt);
    // Called after each of the four countdown numbers; the fourth starts the game.
    void countdownCallback();
    // The game earned coinsPerAward coins: the coin flies from coinStart into the counter.
    void coinAward();
    // The same, from a start point of the game's choosing.
    void coinAward(engine::Vec2 start);
    // The frame's half of the game's button handler.
    void handleFrameButton(engine::MenuItemImage* sender);
    // What the hint hand shows a child who waits: the game's own next move while it runs, the
    // time-up panel's replay button once the panel is in; nothing during the countdown, a
    // button's press or the way out.
    std::optional<HintStep> nextStep() const;
    // The time-up panel has popped in all the way: its buttons answer.
    bool panelIn() const;

    const MiniGameRules rules;

    bool running = false;
    bool buttonGuard = false;
    int gameCoins = 0;
    int secondsLeft = kGameSeconds;
    float barPercent = 100.0f;
    int countdownStep = 0;
    // Set when the top-right home button leaves the game: no time-up may follow.
    bool leaving = false;
    // A grown-up chose gentle games (read once, as the game starts): no clock (no time bar, no
    // warnings, no time-up), the top-right home button pays the winnings as time-up would, and
    // what races against the clock (the animal's dash, the flies) takes kGentlePace times as
    // long: two thirds of its speed.
    const bool gentle;
    static constexpr double kGentlePace = 1.5;
    // How long a move of `seconds` at full speed takes in this game.
    double paced(double seconds) const { return gentle ? seconds * kGentlePace : seconds; }

    engine::Sprite* timeUpPanel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::MenuItemImage* panelHomeButton = nullptr;
    engine::MenuItemImage* panelReplayButton = nullptr;
    engine::MenuItemImage* panelMoreGamesButton = nullptr;
    engine::MenuItemImage* topHomeButton = nullptr;
    engine::Sprite* headerBar = nullptr;
    engine::Sprite* flyingCoin = nullptr;
    engine::Sprite* headerCoin = nullptr;
    engine::ParticleSystem* coinParticles = nullptr;
    engine::Label* coinCounter = nullptr;
    engine::Sprite* timeBar = nullptr;
    engine::ProgressTimer* timeBarFill = nullptr;
    engine::Sprite* countdownNumber = nullptr;

protected:
    // The standard generator, modulo n: how every game draws.
    static int random(int n);

    // --- the game's parts, called by init() at their places ---------------------------------
    virtual void addBackground() = 0;
    virtual void addBehindTimeBar() {}
    virtual void addGamePieces() {}
    virtual void addAfterCountdown() {}

    // The number the time-up panel's count label shows; asked once, at time-up, before the
    // labels are set and "COINS" is written.
    virtual int timeUpCount() = 0;
    // The game's own flags to reset at time-up (besides running and, by rule, buttonGuard).
    virtual void onTimeUp() {}

    // The game's next move for the hint hand while it runs, or nothing while it is busy.
    virtual std::optional<HintStep> playStep() const { return std::nullopt; }
    // What a child with keys or a switch can choose while the game runs: every thing a finger
    // could tap or carry, not only the hinted one (that would give the answer away).
    virtual void playChoices(std::vector<engine::FocusChoice>&) const {}
    // A new scene of the same game, for the replay button.
    virtual std::unique_ptr<engine::Scene> newGameScene() = 0;
    // Forwards a frame button press to the game's named handler.
    virtual void callButtonHandler(engine::MenuItemImage* sender) = 0;

private:
    void addTimeUpPanel();
    void addTopHomeButton();
    void addHeader();
    void addTimeBar();
    void startCountdown();
    void timeUp();
    // The game's coins go to the pending winnings.
    void payWinnings();
    void leaveFor(std::unique_ptr<engine::Scene> next);
};
