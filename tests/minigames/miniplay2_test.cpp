// Stop the animal: the dashes through the middle and their alternating exits, freezing and
// releasing by tap, the match on the outline and the next animal, a whole game, and the hint.

#include "effects/Animations.h"
#include "effects/HintHand.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay2.h"
#include "scenes/minigames/miniSelection.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using gametest::kTick;

namespace {

constexpr Vec2 kMiddle{548, 320};
constexpr Vec2 kAnywhere{300, 450};
constexpr Vec2 kTopHome{998, 590};
constexpr Vec2 kPanelHome{388, 130};
constexpr Vec2 kPanelReplay{548, 140};
// Ticks of half a dash: in to the middle, or out to the exit.
constexpr int kHalfDash = 12;

void expectAt(const engine::Node* n, Vec2 p) {
    EXPECT_NEAR(n->getPositionX(), p.x, 0.01) << "y " << n->getPositionY();
    EXPECT_NEAR(n->getPositionY(), p.y, 0.01) << "x " << n->getPositionX();
}

class StopTheAnimal : public ::testing::Test {
protected:
    void open(std::initializer_list<int> draws) {
        d.engine().random().scriptStandard(draws);
        d.run(miniPlay2::createScene());
        game = d.layer<miniPlay2>();
    }
    // Steps until the next dash has begun; the animal leaves on the tick after.
    void nextDash() {
        for (int i = 0; i < 600 && !game->running; ++i)
            d.step();
        for (int i = 0; i < 60 && game->dashing; ++i)
            d.step();
        for (int i = 0; i < 60 && !game->dashing; ++i)
            d.step();
        ASSERT_TRUE(game->dashing);
    }
    // Steps until the running dash is over.
    void finishDash() {
        for (int i = 0; i < 60 && game->dashing; ++i)
            d.step();
        ASSERT_FALSE(game->dashing);
    }
    // A dash frozen in the middle of the screen, matched on the next check.
    void matchInTheMiddle() {
        nextDash();
        d.step(kHalfDash);
        expectAt(game->animal, kMiddle);
        d.tap(kAnywhere);
        ASSERT_TRUE(game->buttonGuard);
        d.advance(0.1);
        ASSERT_TRUE(game->matched);
    }
    int replacements() { return static_cast<int>(gametest::replacements(d.trace()).size()); }

    engine::TestDriver d;
    miniPlay2* game = nullptr;
};

} // namespace

TEST_F(StopTheAnimal, TheAnimalWaitsAtTheLeftEdgeOverItsOutlineDuringTheCountdown) {
    open({6});
    EXPECT_EQ(game->animalIndex, 6);
    EXPECT_EQ(game->outline->getTexture()->name, "miniGame/mg_p2_animal_7_bound.png");
    EXPECT_EQ(game->animal->getTexture()->name, "miniGame/mg_p2_animal_7.png");
    expectAt(game->outline, kMiddle);
    EXPECT_FLOAT_EQ(game->animal->getScale(), 0.5f);
    // The target zone is the replay button's picture around the middle, the animal's
    // rectangle its whole picture.
    EXPECT_EQ(game->targetRect, (engine::Rect{473, 245, 150, 150}));
    EXPECT_EQ(game->targetMarker->getOpacity(), 0);
    EXPECT_TRUE(game->isScheduled("chrMove"));
    EXPECT_TRUE(game->isScheduled("gameStart"));

    d.advance(1.0);
    EXPECT_EQ(game->animal->getColor(), (engine::Color3B{128, 128, 128}));
    d.tap(kAnywhere);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_FALSE(game->tapLocked);
    d.advanceTo(3.5);
    expectAt(game->animal, (Vec2{-2, 490}));
    EXPECT_FALSE(game->dashing);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(StopTheAnimal, DashesCrossTheMiddleAndLeaveLeftFirstThenRightAndLeft) {
    // Animal, then per dash the height above or below the middle and its side.
    open({0, 100, 1, 200, 0, 0, 1});
    nextDash();
    const double start = d.time();
    EXPECT_NEAR(start, 3.6, 1e-6);
    d.step(kHalfDash);
    expectAt(game->animal, kMiddle);
    d.step(kHalfDash);
    expectAt(game->animal, (Vec2{-2, -170}));
    EXPECT_FALSE(game->dashing);
    EXPECT_EQ(game->dashX, 550);
    EXPECT_EQ(game->dashY, 175);

    nextDash();
    EXPECT_NEAR(d.time() - start, 0.5, 1e-6);
    d.step(kHalfDash);
    expectAt(game->animal, kMiddle);
    d.step(kHalfDash);
    expectAt(game->animal, (Vec2{1098, 145}));
    EXPECT_EQ(game->dashY, -275);

    nextDash();
    d.step(2 * kHalfDash);
    expectAt(game->animal, (Vec2{-2, 595}));
    EXPECT_EQ(game->dashY, 75);
    // Passing the outline unfrozen is no match.
    EXPECT_EQ(game->points, 0);
    EXPECT_EQ(game->gameCoins, 0);
}

TEST_F(StopTheAnimal, ATapFreezesTheDashAnywhereAndTheNextLetsItFinish) {
    open({0, 100, 1});
    nextDash();
    d.step(4);
    d.tap(kAnywhere);
    EXPECT_TRUE(game->buttonGuard);
    EXPECT_TRUE(game->animal->isPaused());
    const Vec2 frozen = game->animal->getPosition();
    EXPECT_GT(frozen.x, -2);
    EXPECT_LT(frozen.x, 548 - 205); // clear of the outline: no match
    // A second tap within 0.15 s is not taken.
    d.step(3);
    d.tap(kAnywhere);
    EXPECT_TRUE(game->buttonGuard);
    d.advance(1.0);
    expectAt(game->animal, frozen);
    EXPECT_TRUE(game->dashing);
    EXPECT_FALSE(game->matched);

    d.tap(kAnywhere);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_FALSE(game->animal->isPaused());
    d.step(2 * kHalfDash - 4);
    expectAt(game->animal, (Vec2{-2, -170}));
    EXPECT_FALSE(game->dashing);
    EXPECT_EQ(game->points, 0);
}

TEST_F(StopTheAnimal, ATapInTheGapBetweenDashesFreezesNothing) {
    open({0, 100, 1});
    nextDash();
    d.step(2 * kHalfDash);
    ASSERT_FALSE(game->dashing);
    d.tap(kAnywhere);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_FALSE(game->animal->isPaused());
    EXPECT_TRUE(game->tapLocked);
    // The next dash starts within 0.1 s and runs its course unhindered.
    const double tapped = d.time();
    for (int i = 0; i < 10 && !game->dashing; ++i)
        d.step();
    EXPECT_LE(d.time() - tapped, 0.1 + 1e-6);
    const double started = d.time();
    finishDash();
    EXPECT_NEAR(d.time() - started, 0.4, 1e-6);
    expectAt(game->animal, (Vec2{1098, 145}));
    EXPECT_FALSE(game->tapLocked);
}

TEST_F(StopTheAnimal, FrozenOnTheOutlineTheAnimalShowsInColourAndANewOneComes) {
    // Animal 4; 4 + 2 points; then animal 10; then the first dash's exit draws.
    open({3, 2, 9, 100, 1});
    matchInTheMiddle();
    const double matchedAt = d.time();
    EXPECT_EQ(game->points, 6);
    EXPECT_EQ(game->gameCoins, 3);
    EXPECT_FLOAT_EQ(game->animal->getScale(), 0.0f);
    EXPECT_EQ(game->outline->getTexture()->name, "miniGame/mg_p2_animal_4.png");
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_done.mp3"), 1);
    EXPECT_TRUE(game->matchParticles->isActive());
    EXPECT_TRUE(game->flyingCoin->isVisible());
    expectAt(game->flyingCoin, kMiddle);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
    d.advance(0.6);
    EXPECT_EQ(game->coinCounter->getString(), "3");

    // The match holds the game: the animal stays frozen and no second match is counted.
    d.advanceTo(matchedAt + 1.15);
    EXPECT_TRUE(game->matched);
    EXPECT_TRUE(game->animal->isPaused());
    EXPECT_EQ(game->points, 6);
    EXPECT_LT(game->outline->getScale(), 0.5f);

    d.advanceTo(matchedAt + 1.25);
    EXPECT_FALSE(game->matched);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_EQ(game->animalIndex, 9);
    EXPECT_EQ(game->outline->getTexture()->name, "miniGame/mg_p2_animal_10_bound.png");
    EXPECT_EQ(game->animal->getTexture()->name, "miniGame/mg_p2_animal_10.png");
    // The interrupted dash goes on from the middle while the new animal grows in.
    const double resumed = d.time();
    d.advance(0.1);
    EXPECT_FLOAT_EQ(game->animal->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(game->outline->getScale(), 1.0f);
    finishDash();
    EXPECT_NEAR(d.time() - resumed, 0.2, 0.1);
    expectAt(game->animal, (Vec2{-2, -170}));
    EXPECT_EQ(game->points, 6);
}

TEST_F(StopTheAnimal, ATapDuringTheMatchLetsTheUnseenAnimalRunOn) {
    open({3, 0, 5, 100, 1, 200, 0});
    matchInTheMiddle();
    d.advance(0.2);
    d.tap(kAnywhere);
    EXPECT_FALSE(game->buttonGuard);
    d.advance(0.5);
    // The first dash ended and another began, unseen; a freeze now counts no second match.
    EXPECT_FLOAT_EQ(game->animal->getScale(), 0.0f);
    EXPECT_EQ(game->dashX, 550);
    d.tap(kAnywhere);
    EXPECT_TRUE(game->buttonGuard);
    d.advance(0.3);
    EXPECT_TRUE(game->matched);
    EXPECT_EQ(game->points, 4);
    EXPECT_EQ(game->gameCoins, 3);
    // The next animal lets it go again.
    d.advance(0.4);
    EXPECT_FALSE(game->matched);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_FALSE(game->animal->isPaused());
}

TEST_F(StopTheAnimal, WhileTheAnimalIsFrozenTheTopHomeButtonIsRefused) {
    open({0});
    nextDash();
    d.step(3);
    d.tap(kAnywhere);
    ASSERT_TRUE(game->buttonGuard);
    d.tap(kTopHome);
    d.advance(0.2);
    EXPECT_EQ(replacements(), 0);
    d.tap(kAnywhere);
    d.tap(kTopHome);
    EXPECT_EQ(gametest::replacements(d.trace()), (std::vector<std::string>{"miniSelection"}));
    EXPECT_FALSE(game->isScheduled("chrMove"));
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
}

TEST_F(StopTheAnimal, AWholeGamePaysItsCoinsAndEndsWithTheAnimalFrozenButThePanelFree) {
    d.settings().setInteger("COINS", 10);
    open({0, 3, 1});
    matchInTheMiddle();
    d.advance(2.0);
    // A dash frozen near its end just before time-up: the animal stays, the guard is cleared.
    d.advanceTo(62.0);
    nextDash();
    d.step(2);
    d.tap(kAnywhere);
    ASSERT_TRUE(game->buttonGuard);
    const Vec2 frozen = game->animal->getPosition();
    d.advanceTo(63.0);
    EXPECT_FALSE(game->running);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_TRUE(game->animal->isPaused());
    expectAt(game->animal, frozen);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 13);
    EXPECT_EQ(game->countLabel->getString(), "7");
    EXPECT_EQ(game->coinsLabel->getString(), "3");
    // Taps are refused now and no further dash starts.
    d.tap(kAnywhere);
    EXPECT_FALSE(game->buttonGuard);
    d.advance(1.0);
    expectAt(game->animal, frozen);
    d.tap(kPanelHome);
    d.advance(0.25);
    EXPECT_EQ(gametest::replacements(d.trace()), (std::vector<std::string>{"miniSelection"}));
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 13);
}

TEST_F(StopTheAnimal, ANewAnimalAfterTimeUpLeavesAPanelPressInCharge) {
    open({0});
    // A match in the last second: its next animal comes after the panel is up.
    d.advanceTo(62.4);
    nextDash();
    ASSERT_GE(d.time(), 62.45);
    ASSERT_LE(d.time(), 62.65);
    d.step(kHalfDash);
    d.tap(kAnywhere);
    d.advance(0.1);
    ASSERT_TRUE(game->matched);
    const double matchedAt = d.time();
    d.advanceTo(63.0);
    ASSERT_FALSE(game->running);

    d.advanceTo(matchedAt + 1.1);
    d.tap(kPanelReplay);
    ASSERT_TRUE(game->buttonGuard);
    d.advanceTo(matchedAt + 1.22);
    ASSERT_FALSE(game->matched);
    // The replay press is still being handled: the top button may not take over.
    EXPECT_TRUE(game->buttonGuard);
    d.tap(kTopHome);
    d.advance(0.5);
    EXPECT_EQ(gametest::replacements(d.trace()), (std::vector<std::string>{"miniPlay2"}));
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_click.mp3"), 1);
}

TEST_F(StopTheAnimal, OpenedFromTheHubItsCoinsWaitThereAfterTheGame) {
    d.run(miniSelection::createScene());
    d.advance(2.5);
    d.engine().random().scriptStandard({0, 1, 5});
    d.tap(d.layer<miniSelection>()->gameButtonSpots[1]);
    d.advance(1.6);
    game = d.layer<miniPlay2>();
    ASSERT_NE(game, nullptr);
    matchInTheMiddle();
    d.advance(60);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 3);
    EXPECT_EQ(game->countLabel->getString(), "5");
    d.tap(kPanelHome);
    d.advance(1.3);
    miniSelection* hub = d.layer<miniSelection>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->coinCounter->getString(), "3");
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// A child who waits is shown where the scoring tap goes: the hand stands over the outline, and
// it presses just as the animal passes over its outline: the first press of every showing, in
// gentle games too with their slower dash, and in the timed game the second as well.
TEST_F(StopTheAnimal, TheHintHandPressesOverTheOutlineAsTheAnimalCrossesIt) {
    for (const bool gentle : {false, true}) {
        SCOPED_TRACE(gentle ? "gentle" : "timed");
        engine::TestDriver d;
        d.settings().setInteger(parents::kGentle, gentle ? 1 : 0);
        d.run(miniPlay2::createScene());
        auto* game = d.layer<miniPlay2>();
        HintHand* hand = nullptr;
        for (engine::Node* child : game->getChildren())
            if (auto* h = dynamic_cast<HintHand*>(child))
                hand = h;
        ASSERT_NE(hand, nullptr);

        // Per press, in order: whether the animal was over its outline while the hand pressed.
        std::vector<bool> met;
        bool pressing = false;
        while (d.time() < 40) {
            d.step();
            const bool nowPressing =
                hand->isVisible() && hand->getTexture()->name == "c_hand_2.png";
            if (nowPressing && !pressing)
                met.push_back(false);
            if (nowPressing &&
                Animations::rectSize(game->animal, 0, 0, 0, 0).intersectsRect(game->targetRect))
                met.back() = true;
            pressing = nowPressing;
        }
        const std::vector<engine::TraceEvent> hints = d.trace().all("hint");
        ASSERT_GE(hints.size(), 5u);
        for (const engine::TraceEvent& hint : hints)
            EXPECT_EQ(hint.point("at"), kMiddle);
        ASSERT_EQ(met.size(), 2 * hints.size());
        for (size_t i = 0; i < met.size(); ++i)
            if (i % 2 == 0 || !gentle)
                EXPECT_TRUE(met[i]) << "press " << i << " with the animal away from its outline";
    }
}
