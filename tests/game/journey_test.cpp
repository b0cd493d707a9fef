// Whole journeys through the game as a child plays them, from the launch on: the first day
// (bonus, cleaning, design unlocked), the order loop of design and checkout with its cycle of
// ten, and a mini-game played from the design scene's store panel.

#include "app/AppDelegate.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Selection.h"
#include "scenes/minigames/miniSelection.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/journey_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace journey;

namespace {

class Journey : public ::testing::Test {
protected:
    // A player who has cleaned the shop before and has no bonus due at this launch.
    void returningPlayer(int coins, int lock) {
        d.settings().setIntegers({{"selection_lock", 1},
                                  {"coin", coins},
                                  {"lock", lock},
                                  {"ARRVAL", 1},
                                  {"DBCOUNT", 0}});
        d.trace().clear();
    }

    // Launches the game and waits for the home scene's play button.
    void launchToHome() {
        d.launch(app);
        ASSERT_TRUE(arrive(d, "Scene_Home"));
        d.advance(6.0); // the title, the side buttons, the play button's spin-in
    }

    void tapPlay() { d.tap(d.layer<Scene_Home>()->playButton->getPosition()); }

    // Picks activity 0 (cleaning) or 1 (design) and rides the loading scene to what follows.
    void pickActivity(int index, const std::string& next) {
        ASSERT_TRUE(arrive(d, "Scene_Selection"));
        d.tap(d.layer<Scene_Selection>()->activityButtons[index]->getPosition());
        ASSERT_TRUE(arrive(d, "Scene_Loading"));
        ASSERT_TRUE(arrive(d, next, 10.0, &cameAt));
    }

    // Home, play, the design button, the loading scene: the level selection.
    void toLevelSelection() {
        ASSERT_NO_FATAL_FAILURE(launchToHome());
        tapPlay();
        ASSERT_NO_FATAL_FAILURE(pickActivity(1, "Scene_Level_Selection"));
    }

    // From the level selection into a design scene whose categories are in.
    Scene_DressUp* startOrder(int level) {
        pickLevel(d, cameAt, level);
        EXPECT_TRUE(arrive(d, "Scene_DressUp", 4.0, &cameAt));
        Scene_DressUp* s = d.layer<Scene_DressUp>();
        if (!s)
            return nullptr;
        meetTheCustomer(d, cameAt);
        EXPECT_TRUE(s->designActive);
        return s;
    }

    // The next arrow of a finished shoe, the whole checkout and the counter's next arrow.
    void serveAtCounter(Scene_DressUp* s) {
        ASSERT_TRUE(s->nextButton->isVisible());
        d.tap(s->nextButton->getPosition());
        ASSERT_TRUE(arrive(d, "Scene_Counter", 4.0, &cameAt));
        checkOut(d, cameAt);
        Scene_Counter* counter = d.layer<Scene_Counter>();
        ASSERT_TRUE(counter->allPaid);
        ASSERT_TRUE(counter->nextButton->isVisible());
        d.tap(counter->nextButton->getPosition());
    }

    // Which of the ten levels show open.
    std::vector<bool> openLevels() {
        std::vector<bool> out;
        for (engine::Sprite* padlock : d.layer<Scene_Level_Selection>()->levelLocks)
            out.push_back(!padlock->isVisible());
        return out;
    }
    static std::vector<bool> firstOpen(int n) {
        std::vector<bool> out(Scene_Level_Selection::kLevels, false);
        for (int k = 0; k < n; ++k)
            out[k] = true;
        return out;
    }

    engine::TestDriver d;
    AppDelegate app;
    double cameAt = 0; // creation time of the scene last arrived at
};

} // namespace

TEST_F(Journey, FirstDayFromTheBonusThroughACleanShopToTheLevelSelection) {
    ASSERT_NO_FATAL_FAILURE(launchToHome());
    tapPlay();

    // A fresh install has its first bonus due.
    ASSERT_TRUE(arrive(d, "Scene_DailyBonus"));
    Scene_DailyBonus* bonus = d.layer<Scene_DailyBonus>();
    EXPECT_EQ(bonus->dayCount, 0);
    d.tap(bonus->collectButton->getPosition());
    EXPECT_EQ(d.settings().getInteger("coin"), 100);
    EXPECT_EQ(d.settings().getInteger("DAY"), 1);
    EXPECT_EQ(d.settings().getInteger("ARRVAL"), 1);

    // Shoe design is still padlocked: touching it only clicks.
    ASSERT_TRUE(arrive(d, "Scene_Selection"));
    Scene_Selection* selection = d.layer<Scene_Selection>();
    EXPECT_TRUE(selection->padlock->isVisible());
    d.tap(selection->activityButtons[1]->getPosition());
    d.advance(2.5);
    EXPECT_EQ(d.layer<Scene_Selection>(), selection);
    EXPECT_FALSE(selection->picked);
    d.tap(selection->activityButtons[0]->getPosition());
    ASSERT_TRUE(arrive(d, "Scene_Loading"));
    ASSERT_TRUE(arrive(d, "Scene_Decoration", 10.0));

    Scene_Decoration* shop = d.layer<Scene_Decoration>();
    EXPECT_EQ(shop->coinCount, 100);
    cleanTheShop(d);
    EXPECT_TRUE(shop->shoeStageDone);
    EXPECT_EQ(d.settings().getInteger("coin"), 282);
    EXPECT_EQ(shop->coinLabel->getString(), "282");
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 1);
    ASSERT_TRUE(shop->completeBanner->isVisible());
    tapOn(d, shop->completeNextButton);

    // Back at the selection, shoe design is open now.
    ASSERT_TRUE(arrive(d, "Scene_Selection"));
    selection = d.layer<Scene_Selection>();
    EXPECT_TRUE(selection->designUnlocked);
    EXPECT_FALSE(selection->padlock->isVisible());
    ASSERT_NO_FATAL_FAILURE(pickActivity(1, "Scene_Level_Selection"));
    EXPECT_EQ(d.layer<Scene_Level_Selection>()->lockCount, 0);
    EXPECT_EQ(openLevels(), firstOpen(1));

    EXPECT_EQ(sceneChanges(d.trace()),
              (std::vector<std::string>{"run Scene_Splash", "replace Scene_Home",
                                        "replace Scene_DailyBonus", "replace Scene_Selection",
                                        "replace Scene_Loading", "replace Scene_Decoration",
                                        "replace Scene_Selection", "replace Scene_Loading",
                                        "replace Scene_Level_Selection"}));
    // The bonus, then every cleaning task's award on top of it, each written as it came.
    EXPECT_EQ(writes(d.trace(), "coin"),
              (std::vector<int>{100, 103, 106, 109, 112, 122, 132, 142, 152, 162, 172, 182, 202,
                                222, 242, 262, 282}));
    EXPECT_EQ(writes(d.trace(), "character"), (std::vector<int>{0, 1}));
    // Written when the next button is touched and again by the celebration.
    EXPECT_EQ(writes(d.trace(), "selection_lock"), (std::vector<int>{1, 1}));
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(Journey, OrdersOpenTheNextLevelAndTheTenthStartsTheCycleAgain) {
    returningPlayer(60, 9);
    ASSERT_NO_FATAL_FAILURE(toLevelSelection());
    EXPECT_EQ(openLevels(), firstOpen(10));

    // The tenth order: one part bought, the other four free.
    Scene_DressUp* s = startOrder(10);
    ASSERT_NE(s, nullptr);
    pressBuy(d, 0, 2);
    EXPECT_EQ(d.settings().getInteger("coin"), 10);
    EXPECT_EQ(d.settings().getInteger("dress1"), 50);
    applyPart(d, 0, 2);
    applyPart(d, 1, 0);
    applyPart(d, 2, 1);
    applyPart(d, 3, 0);
    applyPart(d, 4, 1);
    EXPECT_EQ(s->chosenItem[0], 2);
    ASSERT_NO_FATAL_FAILURE(serveAtCounter(s));
    EXPECT_EQ(d.settings().getInteger("lock"), 10);

    // All ten show open once more, and the stored count starts again.
    ASSERT_TRUE(arrive(d, "Scene_Level_Selection", 3.0, &cameAt));
    EXPECT_EQ(d.layer<Scene_Level_Selection>()->lockCount, 10);
    EXPECT_EQ(openLevels(), firstOpen(10));
    EXPECT_EQ(d.settings().getInteger("lock"), 0);

    // The first order of the new cycle: the bought item now applies without paying.
    s = startOrder(1);
    ASSERT_NE(s, nullptr);
    touchItem(d, 0, 2);
    EXPECT_FALSE(s->buyPanel->isVisible());
    d.advance(1.05);
    for (int k = 1; k < Scene_DressUp::kCategories; ++k)
        applyPart(d, k, 0);
    ASSERT_NO_FATAL_FAILURE(serveAtCounter(s));
    EXPECT_EQ(d.settings().getInteger("lock"), 1);

    ASSERT_TRUE(arrive(d, "Scene_Level_Selection", 3.0));
    EXPECT_EQ(d.layer<Scene_Level_Selection>()->lockCount, 1);
    EXPECT_EQ(openLevels(), firstOpen(2));

    EXPECT_EQ(sceneChanges(d.trace()),
              (std::vector<std::string>{
                  "run Scene_Splash", "replace Scene_Home", "replace Scene_Selection",
                  "replace Scene_Loading", "replace Scene_Level_Selection", "replace Scene_DressUp",
                  "replace Scene_Counter", "replace Scene_Level_Selection", "replace Scene_DressUp",
                  "replace Scene_Counter", "replace Scene_Level_Selection"}));
    EXPECT_EQ(writes(d.trace(), "lock"), (std::vector<int>{10, 0, 1}));
    // The purchase, then 3 coins for each scan and each note of the two checkouts.
    EXPECT_EQ(changes(d.trace(), "coin"),
              (std::vector<int>{60, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46}));
    EXPECT_EQ(d.settings().getInteger("coin"), 46);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(Journey, MiniGameWinningsFromTheStorePanelBuyThePartAndTheOrderIsServed) {
    returningPlayer(49, 0);
    ASSERT_NO_FATAL_FAILURE(toLevelSelection());
    Scene_DressUp* s = startOrder(1);
    ASSERT_NE(s, nullptr);

    // One coin short of the 50-coin upper: the store panel offers the mini-games.
    pressBuy(d, 1, 2);
    d.advance(1.05);
    ASSERT_TRUE(s->storePanel->isVisible());
    tapOn(d, s->storeButtons[1]);
    ASSERT_TRUE(arrive(d, "miniSelection", 2.0));
    miniSelection* hub = d.layer<miniSelection>();
    d.advance(2.1); // the game buttons pop in
    d.tap(hub->gameButtons[0]->getPosition());

    ASSERT_TRUE(arrive(d, "miniPlay1", 3.0, &cameAt));
    EXPECT_EQ(d.director().stackDepth(), 2u); // the design scene waits underneath
    miniPlay1* game = d.layer<miniPlay1>();
    playOddTiles(d);
    ASSERT_FALSE(game->running);
    ASSERT_EQ(game->secondsLeft, 0);
    const int won = game->gameCoins;
    ASSERT_GT(won, 0);
    // Countdown (3.5 s), then sixty seconds of play.
    const auto finished = gametest::soundTimes(d.trace(), "miniGame/mg_m_finish.mp3");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NEAR(finished[0] - cameAt, 63.0, kTick + 1e-6);
    EXPECT_EQ(d.settings().getInteger("COINS"), won);
    EXPECT_EQ(d.settings().getInteger("coin"), 49); // nothing moves while the design is paused

    d.advance(1.0); // the result panel pops up
    EXPECT_EQ(game->coinsLabel->getString(), std::to_string(won));
    tapOn(d, game->panelHomeButton);
    ASSERT_TRUE(arrive(d, "miniSelection", 2.0));
    hub = d.layer<miniSelection>();
    EXPECT_EQ(hub->coinCounter->getString(), std::to_string(won));
    d.tap(hub->closeButton->getPosition());

    // Closing pops back to the same design scene; the winnings follow within 0.2 s.
    while (d.trace().count("scene", "op", "pop") == 0 && d.time() < cameAt + 80)
        d.step();
    ASSERT_EQ(d.layer<Scene_DressUp>(), s);
    const double popped = gametest::times(d.trace(), "scene", "op", "pop").at(0);
    while (d.settings().getInteger("coin") == 49 && d.time() < popped + 1.0)
        d.step();
    EXPECT_LE(d.time() - popped, 0.2 + 1e-6);
    EXPECT_EQ(d.settings().getInteger("coin"), 49 + won);
    EXPECT_EQ(d.settings().getInteger("COINS"), 0);
    EXPECT_EQ(s->coinLabel->getString(), std::to_string(49 + won));
    EXPECT_FALSE(s->storePanel->isVisible()) << "the store panel still covers the counter";

    // Rich enough now: buy the upper.
    pressBuy(d, 1, 2);
    EXPECT_EQ(d.settings().getInteger("sole1"), 50);
    EXPECT_EQ(d.settings().getInteger("coin"), won - 1);
    EXPECT_EQ(d.trace().all("music").back().text("file"), "m_bg.mp3"); // the hub's music is over

    // The design scene carries on as before the store: the shoe is finished and served.
    applyPart(d, 1, 2);
    for (int k : {0, 2, 3, 4})
        applyPart(d, k, 1);
    ASSERT_NO_FATAL_FAILURE(serveAtCounter(s));
    ASSERT_TRUE(arrive(d, "Scene_Level_Selection", 3.0));
    EXPECT_EQ(openLevels(), firstOpen(2));
    EXPECT_EQ(d.settings().getInteger("coin"), won - 1 + 18);

    EXPECT_EQ(sceneChanges(d.trace()),
              (std::vector<std::string>{
                  "run Scene_Splash", "replace Scene_Home", "replace Scene_Selection",
                  "replace Scene_Loading", "replace Scene_Level_Selection", "replace Scene_DressUp",
                  "push miniSelection", "replace miniPlay1", "replace miniSelection",
                  "pop Scene_DressUp", "replace Scene_Counter", "replace Scene_Level_Selection"}));
    EXPECT_EQ(d.trace().count("missing"), 0);
}
