// Fly swatting: the flies and their launches along the five paths, the swat with its lock,
// the squashed fly, the coin on every second swat, and a whole game.

#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay4.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

constexpr Vec2 kTopHome{998, 590};
constexpr double kFirstLaunch = 4.0; // the first one-second tick of play

void expectNear(Vec2 a, Vec2 b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << "y " << a.y;
    EXPECT_NEAR(a.y, b.y, tolerance) << "x " << a.x;
}

class FlySwatting : public ::testing::Test {
protected:
    void open() {
        d.run(miniPlay4::createScene());
        game = d.layer<miniPlay4>();
    }
    // The first launch: path and rest of fly 1, fly 2 and fly 3, in that order.
    void launchAt4(std::initializer_list<int> draws) {
        d.advanceTo(kFirstLaunch - 0.05);
        d.engine().random().scriptStandard(draws);
        d.advanceTo(kFirstLaunch + 0.01);
    }
    engine::Sprite* body(int k) { return game->flies[k - 1].body; }
    engine::Sprite* squashed(int k) { return game->flies[k - 1].squashed; }
    // Taps fly k where it is, with the draw that picks the swat's sound.
    void swat(int k, int sound = 0) {
        d.engine().random().scriptStandard({sound});
        d.tap(body(k)->getPosition());
    }
    int swatSounds() {
        int n = 0;
        for (int s = 1; s <= 3; ++s)
            n +=
                d.trace().count("sound", "file", "miniGame/mg_m_fly_" + std::to_string(s) + ".mp3");
        return n;
    }

    engine::TestDriver d;
    miniPlay4* game = nullptr;
};

} // namespace

TEST_F(FlySwatting, ThreeFliesWaitBelowTheScreenBehindTheKitchenFront) {
    open();
    struct Limb {
        Vec2 at, anchor;
    };
    const std::vector<std::vector<Limb>> limbs = {
        {{{73, 85}, {1, 0.9f}},
         {{78, 85}, {0, 0.9f}},
         {{73, 85}, {1, 0.6f}},
         {{78, 85}, {0, 0.6f}}},
        {{{73, 80}, {1, 1}}, {{78, 80}, {0, 1}}, {{75, 80}, {1, 0.6f}}, {{81, 80}, {0, 0.6f}}},
        {{{70, 110}, {1, 0.9f}},
         {{83, 110}, {0, 0.9f}},
         {{68, 110}, {1, 0.7f}},
         {{83, 110}, {0, 0.7f}}},
    };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const miniPlay4::Fly& fly = game->flies[k - 1];
        const std::string name = "miniGame/mg_p4_fly_" + std::to_string(k);
        EXPECT_EQ(fly.body->getTexture()->name, name + ".png");
        EXPECT_EQ(fly.body->getPosition(), (Vec2{348.0f + 200 * (k - 1), -580}));
        EXPECT_EQ(fly.body->getLocalZOrder(), 2);
        const std::vector<engine::Sprite*> parts = {fly.wings[0], fly.wings[1], fly.legs[0],
                                                    fly.legs[1]};
        const std::vector<std::string> pictures = {"_feather_1", "_feather_2", "_leg_1", "_leg_2"};
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i]->getParent(), fly.body);
            EXPECT_EQ(parts[i]->getTexture()->name, name + pictures[i] + ".png");
            EXPECT_EQ(parts[i]->getPosition(), limbs[k - 1][i].at) << i;
            EXPECT_EQ(parts[i]->getAnchorPoint(), limbs[k - 1][i].anchor) << i;
            EXPECT_EQ(parts[i]->getLocalZOrder(), i < 2 ? 0 : -1) << i;
        }
        EXPECT_EQ(fly.squashed->getTexture()->name, "miniGame/mg_p4_fly_2.png");
        EXPECT_EQ(fly.squashed->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(fly.squashed->getScale(), 0.0f);
        EXPECT_LT(fly.squashed->getLocalZOrder(), game->overlay->getLocalZOrder());
    }
    EXPECT_EQ(game->overlay->getLocalZOrder(), 48);
    EXPECT_EQ(game->background->getLocalZOrder(), 0);

    // Nothing flies and nothing can be swatted during the countdown.
    d.advanceTo(3.4);
    d.tap(body(1)->getPosition());
    EXPECT_EQ(game->flyActive, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(body(1)->getPosition(), (Vec2{348, -580}));
    EXPECT_EQ(game->hits, 0);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(FlySwatting, AllThreeFliesTakeOffTogetherAndEachLandsOnItsOwn) {
    open();
    // Fly 1 on path 0 without rest, fly 2 on path 2 resting 1 s, fly 3 on path 4 resting 2 s.
    launchAt4({0, 0, 2, 1, 4, 2});
    EXPECT_EQ(game->flyActive, (std::array<bool, 3>{true, true, true}));
    EXPECT_FLOAT_EQ(body(1)->getRotation(), 40);
    EXPECT_FLOAT_EQ(body(2)->getRotation(), 0);
    EXPECT_FLOAT_EQ(body(3)->getRotation(), -45);

    d.advanceTo(kFirstLaunch + 0.8);
    expectNear(body(1)->getPosition(), {398, 300});
    for (int k = 1; k <= 3; ++k) {
        const engine::Rect box = body(k)->getBoundingBox();
        EXPECT_TRUE(body(k)->isVisible()) << k;
        EXPECT_GT(box.maxY(), 0) << k;
        EXPECT_LT(box.minY(), 640) << k;
        // Pulsing and flapping on the way.
        EXPECT_LE(body(k)->getScale(), 1.0f);
        EXPECT_GE(body(k)->getScale(), 0.9f);
    }
    EXPECT_NE(game->flies[0].wings[0]->getRotation(), 0.0f);

    // Fly 1 is out at the top after 1.7 s, lands and stays up there until the next tick.
    d.advanceTo(kFirstLaunch + 1.75);
    EXPECT_FALSE(game->flyActive[0]);
    expectNear(body(1)->getPosition(), {248, 820});
    EXPECT_EQ(body(1)->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(game->flyActive[1]);
    EXPECT_TRUE(game->flyActive[2]);
    d.tap({248, 639});
    EXPECT_EQ(game->hits, 0);

    // The next ticks launch each idle fly again: fly 1 at 6 s, flies 2 and 3 at 8 s.
    d.engine().random().scriptStandard({1, 0});
    d.advanceTo(6.01);
    EXPECT_TRUE(game->flyActive[0]);
    expectNear(body(1)->getPosition(), {848, -180}, 15);
    d.advanceTo(7.85);
    EXPECT_FALSE(game->flyActive[1]);
    EXPECT_FALSE(game->flyActive[2]);
    d.engine().random().scriptStandard({3, 0, 3, 0});
    d.advanceTo(8.01);
    EXPECT_TRUE(game->flyActive[1]);
    EXPECT_TRUE(game->flyActive[2]);
    // The same path for both.
    d.advance(1.0);
    EXPECT_EQ(body(2)->getPosition(), body(3)->getPosition());
}

TEST_F(FlySwatting, ASwatLeavesASquashedFlyThatFadesAndTheFlyIsLaunchedAgain) {
    open();
    launchAt4({0, 2, 2, 2, 4, 2});
    d.advanceTo(kFirstLaunch + 0.6);
    const Vec2 at = body(1)->getPosition();
    const float rotation = body(1)->getRotation();
    swat(1, 1);
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_fly_2.mp3"), 1);
    EXPECT_TRUE(game->buttonGuard);
    EXPECT_EQ(game->selectedFly, 1);
    EXPECT_EQ(game->hits, 1);
    EXPECT_EQ(game->gameCoins, 0);
    EXPECT_EQ(body(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(squashed(1)->getPosition(), at);
    EXPECT_FLOAT_EQ(squashed(1)->getRotation(), rotation);
    EXPECT_EQ(squashed(1)->getTexture()->name, "miniGame/mg_p4_fly_1_died.png");
    // While the swat is in progress the top home button is refused too.
    d.tap(kTopHome);
    EXPECT_TRUE(gametest::replacements(d.trace()).empty());

    d.advance(0.05);
    EXPECT_FLOAT_EQ(squashed(1)->getScale(), 1.0f);
    EXPECT_FALSE(body(1)->isVisible());
    EXPECT_FALSE(game->flyActive[0]);
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_EQ(body(1)->getPosition(), at);
    d.advance(0.5);
    EXPECT_EQ(squashed(1)->getOpacity(), 255);
    d.advance(0.2);
    EXPECT_EQ(squashed(1)->getOpacity(), 0);

    d.engine().random().scriptStandard({3, 0});
    d.advanceTo(5.01);
    EXPECT_TRUE(game->flyActive[0]);
    EXPECT_TRUE(body(1)->isVisible());
    EXPECT_TRUE(game->flyActive[1]); // the others fly on
}

TEST_F(FlySwatting, AHiddenFlyIsNotHitAgainAndOneTapSwatsOneFly) {
    open();
    // Flies 1 and 2 on the same path, one over the other.
    launchAt4({2, 2, 2, 2, 4, 2});
    d.advanceTo(kFirstLaunch + 0.5);
    ASSERT_EQ(body(1)->getPosition(), body(2)->getPosition());
    swat(1);
    EXPECT_EQ(game->hits, 1);
    EXPECT_TRUE(body(2)->isVisible());
    EXPECT_TRUE(game->flyActive[1]);
    // Within the swat the lock holds.
    swat(2);
    EXPECT_EQ(game->hits, 1);
    d.advance(0.1);
    // Its squashed picture still shows, but the hidden fly is out of play; fly 2 is not.
    const Vec2 where = squashed(1)->getPosition();
    d.tap(where);
    EXPECT_EQ(game->selectedFly, 2);
    EXPECT_EQ(game->hits, 2);
    d.advance(0.1);
    d.tap(where);
    EXPECT_EQ(game->hits, 2);
    EXPECT_EQ(swatSounds(), 2);
}

TEST_F(FlySwatting, EverySecondSwatEarnsACoinThatFliesFromTheFly) {
    open();
    launchAt4({0, 2, 2, 2, 4, 2});
    d.advanceTo(kFirstLaunch + 0.5);
    const std::array<int, 3> coins = {0, 1, 1};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Vec2 at = body(k)->getPosition();
        swat(k);
        EXPECT_EQ(game->hits, k);
        EXPECT_EQ(game->gameCoins, coins[k - 1]);
        if (k == 2) {
            EXPECT_TRUE(game->flyingCoin->isVisible());
            EXPECT_EQ(game->flyingCoin->getPosition(), at);
        }
        d.advance(0.1);
    }
    // Fly 1 again after its relaunch: the fourth swat, the second coin.
    d.engine().random().scriptStandard({2, 2});
    d.advanceTo(5.5);
    swat(1);
    EXPECT_EQ(game->hits, 4);
    EXPECT_EQ(game->gameCoins, 2);
    d.advance(0.6);
    EXPECT_EQ(game->coinCounter->getString(), "2");
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
}

TEST_F(FlySwatting, ARelaunchedFlySwattedAgainKeepsItsNewSquashInView) {
    open();
    launchAt4({0, 2, 2, 2, 4, 2});
    d.advanceTo(kFirstLaunch + 0.9);
    swat(1);
    d.engine().random().scriptStandard({0, 2});
    d.advanceTo(5.5);
    ASSERT_TRUE(game->flyActive[0]);
    // The first squash is fading now; the second stands for half a second.
    swat(1);
    EXPECT_EQ(game->hits, 2);
    d.advance(0.4);
    EXPECT_EQ(squashed(1)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(squashed(1)->getScale(), 1.0f);
}

TEST_F(FlySwatting, TheFlappingOfAFlyDoesNotPileUpOverItsLaunches) {
    open();
    launchAt4({0, 0, 0, 0, 0, 0});
    // Each fly lands after 1.7 s and is launched again at the next even second.
    for (int n = 0; n < 4; ++n) {
        d.engine().random().scriptStandard({0, 0, 0, 0, 0, 0});
        d.advance(2.0);
    }
    for (const miniPlay4::Fly& fly : game->flies) {
        EXPECT_EQ(fly.wings[0]->getNumberOfRunningActions(), 2u);
        EXPECT_EQ(fly.wings[1]->getNumberOfRunningActions(), 2u);
        EXPECT_EQ(fly.legs[0]->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(fly.legs[1]->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(FlySwatting, AWholeGamePaysTheSwatsCoinsAndThenTheFliesAreLeftAlone) {
    open();
    launchAt4({0, 2, 2, 2, 4, 2});
    d.advanceTo(kFirstLaunch + 0.5);
    swat(1);
    d.advance(0.1);
    swat(2);
    d.advanceTo(62.5);
    d.advanceTo(63.0);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 1);
    EXPECT_EQ(game->countLabel->getString(), "2");
    EXPECT_EQ(game->coinsLabel->getString(), "1");

    // No launches after time-up, and no swats.
    d.advance(3.0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(game->flyActive[k - 1]) << k;
        d.tap(body(k)->getPosition());
    }
    EXPECT_EQ(game->hits, 2);
    EXPECT_EQ(swatSounds(), 2);
}

TEST_F(FlySwatting, OpenedFromTheHubItsCoinsWaitThereAfterTheGame) {
    d.run(miniSelection::createScene());
    d.advance(2.5);
    d.tap(d.layer<miniSelection>()->gameButtonSpots[3]);
    d.advance(1.6);
    game = d.layer<miniPlay4>();
    ASSERT_NE(game, nullptr);
    // The first launch comes at the game's fourth second.
    d.advance(2.35);
    d.engine().random().scriptStandard({0, 2, 2, 2, 4, 2});
    d.advance(0.6);
    ASSERT_TRUE(game->flyActive[0]);
    swat(1);
    d.advance(0.1);
    swat(2);
    ASSERT_EQ(game->hits, 2);
    d.advance(60);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 1);
    EXPECT_EQ(game->countLabel->getString(), "2");
    d.tap({388, 130});
    d.advance(1.3);
    miniSelection* hub = d.layer<miniSelection>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->coinCounter->getString(), "1");
    EXPECT_EQ(d.trace().count("missing"), 0);
}
