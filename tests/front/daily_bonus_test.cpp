/*
 * Runs the daily bonus scene under a TestDriver with stored progress, presses its collect button
 * or the back key, and checks the result through the trace, the settings and the scene's own
 * fields. The fixture's start() has to come first, since it stores the progress, runs the scene
 * and sets the pointer the tests read. Cases that need several runs build a new driver for each
 * one, so no balance or trace carries over.
 */
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Selection.h"

#include <gtest/gtest.h>

using namespace gametest;
using engine::Vec2;

namespace {

constexpr Vec2 kCollect{948, 100};

class DailyBonusTest : public ::testing::Test {
protected:
    // The settings go in before the scene is created, because the ladder and the balance label are
    // built from them. Clearing the trace at the end means that later counts see only what the
    // test itself causes.
    Scene_DailyBonus* start(int day, int coin) {
        d.settings().setIntegers({{"DAY", day}, {"coin", coin}, {"ARRVAL", day}});
        d.run(Scene_DailyBonus::createScene());
        bonus = d.layer<Scene_DailyBonus>();
        d.advance(0.5);
        d.trace().clear();
        return bonus;
    }
    // One flag for each tick sprite in ladder order, so comparing with a vector of seven also
    // checks how many there are.
    std::vector<bool> ticksShown() {
        std::vector<bool> out;
        for (auto* t : bonus->tickSprites)
            out.push_back(t->isVisible());
        return out;
    }

    engine::TestDriver d;
    // Borrowed from the running scene: null until start(), and not to be read once another scene
    // has taken over.
    Scene_DailyBonus* bonus = nullptr;
};

} // namespace

TEST_F(DailyBonusTest, TheLadderIsLaidOutWithTheBalance) {
    start(0, 75);
    EXPECT_EQ(bonus->balanceLabel->getString(), "75");
    EXPECT_EQ(bonus->balanceLabel->getPosition(), Vec2(573, 580));
    EXPECT_EQ(bonus->balanceLabel->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(bonus->daySprites[2]->getPosition(), Vec2(798, 390));
    EXPECT_EQ(bonus->tickSprites[2]->getPosition(), Vec2(798, 430));
    EXPECT_EQ(bonus->daySprites[6]->getLocalZOrder(), 6);
    EXPECT_EQ(ticksShown(), std::vector<bool>(7, false));
    EXPECT_EQ(d.engine().assets().misses(), 0);
}

TEST_F(DailyBonusTest, FirstDayPaysAHundredAndTicksDayOne) {
    start(0, 0);
    // Read after start(), so that writes made while setting up do not count.
    const int writes = d.settings().fileWrites();
    d.tap(kCollect);
    // The vector fixes the order as well as the values: DAY goes from 0 to 1 and the coins from 0
    // to 100.
    EXPECT_EQ(settingWrites(d.trace()),
              (std::vector<std::string>{"DBCOUNT=0", "ARRVAL=1", "DAY=1", "coin=100"}));
    // One write for all four: a kill part-way can never keep the bonus taken without its coins.
    EXPECT_EQ(d.settings().fileWrites(), writes + 1);
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
    EXPECT_EQ(bonus->coinBalance, 100);
    EXPECT_EQ(bonus->flyingCoin->getPosition(), Vec2(298, 420)); // placed on day one at once
    EXPECT_TRUE(bonus->tickSprites[0]->isVisible());
    EXPECT_FALSE(bonus->tickSprites[1]->isVisible());

    const double collected = d.time();
    d.advanceTo(collected + 0.55);
    EXPECT_EQ(bonus->flyingCoin->getPosition(), Vec2(548, 580));
    EXPECT_EQ(bonus->balanceLabel->getString(), "100");
    // 0.98 and 1.02 stand on either side of the one-second mark at which the scene leaves.
    d.advanceTo(collected + 0.98);
    EXPECT_TRUE(replacements(d.trace()).empty());
    d.advanceTo(collected + 1.02);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Selection"});
    EXPECT_EQ(frame(d).transition, engine::TransitionKind::Fade);
    d.advanceTo(collected + 2.1);
    EXPECT_NE(d.layer<Scene_Selection>(), nullptr);
}

TEST_F(DailyBonusTest, SeventhDayPaysFiveHundredAndTheLadderStaysFull) {
    // 20 coins plus 500 make 520. ARRVAL still moves on to 7, but DAY stays at 6, the last index
    // of the ladder.
    start(6, 20);
    EXPECT_EQ(ticksShown(), (std::vector<bool>{true, true, true, true, true, true, false}));
    d.tap(kCollect);
    EXPECT_EQ(settingWrites(d.trace()),
              (std::vector<std::string>{"DBCOUNT=0", "ARRVAL=7", "DAY=6", "coin=520"}));
    EXPECT_EQ(bonus->flyingCoin->getPosition(), Vec2(548, 80));
    EXPECT_EQ(ticksShown(), std::vector<bool>(7, true));
    d.advance(0.6);
    EXPECT_EQ(bonus->balanceLabel->getString(), "520");
}

TEST_F(DailyBonusTest, EachDayPaysItsOwnReward) {
    // Indexed by the stored DAY, which counts from 0.
    const int rewards[] = {100, 250, 300, 350, 400, 450, 500};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        engine::TestDriver local;
        local.settings().setInteger("DAY", day);
        local.run(Scene_DailyBonus::createScene());
        local.step();
        local.tap(kCollect);
        EXPECT_EQ(local.settings().getInteger("coin", 0), rewards[day]);
    }
}

// Day index 2 pays 300, so 10 becomes 310, and any second payment would show as a larger sum.
TEST_F(DailyBonusTest, CollectingTwicePaysOnce) {
    start(2, 10);
    d.tap(kCollect);
    d.advance(0.2);
    d.tap(kCollect);
    // Calling the handler directly goes past the touch handling, so the handler itself has to
    // refuse the repeat.
    bonus->menuCloseCallback(bonus->collectButton);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 310);
    EXPECT_EQ(d.settings().getInteger("ARRVAL", 0), 3);
    EXPECT_EQ(d.settings().getInteger("DAY", 0), 3);
    EXPECT_EQ(d.trace().count("setting", "key", "coin"), 1);
    d.advance(1.0);
    EXPECT_EQ(replacements(d.trace()).size(), 1u);
}

TEST_F(DailyBonusTest, OtherSendersDoNothing) {
    start(0, 0);
    bonus->menuCloseCallback(nullptr);
    EXPECT_FALSE(bonus->collected);
    EXPECT_TRUE(d.trace().all("setting").empty());
}

TEST_F(DailyBonusTest, BackFadesHomeOnceWithoutAMessage) {
    start(0, 0);
    d.back();
    // No time passes between the two presses, so the second one arrives while the first is still
    // being carried out.
    d.back();
    EXPECT_EQ(d.trace().count("effects_stop"), 1);
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
    EXPECT_EQ(d.trace().count("message"), 0);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
    EXPECT_TRUE(d.trace().all("setting").empty()); // nothing collected
}

TEST_F(DailyBonusTest, TouchesOffTheButtonDoNothing) {
    start(0, 0);
    d.tap({548, 320});
    d.tap({298, 420});
    EXPECT_FALSE(bonus->collected);
    EXPECT_EQ(d.trace().count("sound"), 0);
}

// Collecting leaves for the selection after a second; a back press before that wins.
TEST(DailyBonusBack, BackAfterCollectingStaysHome) {
    // All three waits end before the one-second mark, the last of them only just.
    for (double wait : {0.0, 0.5, 0.95}) {
        SCOPED_TRACE(wait);
        engine::TestDriver d;
        d.run(Scene_DailyBonus::createScene());
        d.advance(0.5);
        d.tap(kCollect);
        d.advance(wait);
        d.back();
        // Long enough for a move to the selection left over from the collecting to show up in the
        // trace.
        d.advance(4.0);
        EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
        EXPECT_NE(d.layer<Scene_Home>(), nullptr);
        EXPECT_EQ(d.settings().getInteger("coin", 0), 100); // what was collected stays
    }
}
