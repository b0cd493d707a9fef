// The hint hand's choice of step in the front scenes, from their state: the open activity not
// yet done, the highest open level, nothing once the child has chosen or a grown-up's dialog
// is up; and the play button still plays with the hand pressing on it.

#include "game/GameTestSupport.h"
#include "game/hint_follower.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/front/Scene_Selection.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vec2;

TEST(FrontHints, SelectionPointsAtTheCleaningUntilTheShopIsCleanThenAtTheDesign) {
    struct Case {
        int selectionLock;
        Vec2 button; // where the activity's button stands
    } cases[] = {{0, {893, 200}}, {1, {208, 170}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectionLock);
        engine::TestDriver d;
        d.settings().setInteger(keys::kSelectionLock, c.selectionLock);
        d.run(Scene_Selection::createScene());
        const auto step = gametest::awaitHint<Scene_Selection>(d, "Scene_Selection");
        ASSERT_TRUE(step);
        EXPECT_EQ(step->kind, HintStep::Kind::Tap);
        EXPECT_EQ(step->from, c.button);
        // Once picked, the scene is on its way out.
        d.tap(c.button);
        EXPECT_FALSE(d.layer<Scene_Selection>()->nextStep());
    }
}

TEST(FrontHints, LevelSelectionPointsAtTheHighestOpenLevelOnceTheButtonsHavePoppedIn) {
    struct Case {
        int lock;
        int level; // 1-based
    } cases[] = {{0, 1}, {3, 4}, {9, 10}, {10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        engine::TestDriver d;
        d.settings().setInteger(keys::kLock, c.lock);
        d.run(Scene_Level_Selection::createScene());
        Scene_Level_Selection* s = d.layer<Scene_Level_Selection>();
        d.advanceTo(4.9);
        EXPECT_FALSE(s->nextStep()); // still popping in
        d.advanceTo(5.1);
        ASSERT_TRUE(s->nextStep());
        EXPECT_EQ(s->nextStep()->from, s->levelButtons[c.level - 1]->getPosition());
        EXPECT_FALSE(s->levelLocks[c.level - 1]->isVisible());
    }
}

TEST(FrontHints, DailyBonusPointsAtCollectUntilItIsPressed) {
    engine::TestDriver d;
    d.run(Scene_DailyBonus::createScene());
    Scene_DailyBonus* s = d.layer<Scene_DailyBonus>();
    d.step();
    ASSERT_TRUE(s->nextStep());
    EXPECT_EQ(s->nextStep()->from, HintHand::spotOf(s->collectButton));
    d.tap(s->nextStep()->from);
    EXPECT_TRUE(s->collected);
    EXPECT_FALSE(s->nextStep());
}

TEST(FrontHints, HomeWaitsForPlayButNotUnderTheExitDialog) {
    engine::TestDriver d;
    d.run(Scene_Home::createScene());
    Scene_Home* s = d.layer<Scene_Home>();
    d.advanceTo(5.0);
    EXPECT_FALSE(s->nextStep()); // the play button is still growing in
    d.advanceTo(6.0);
    ASSERT_TRUE(s->nextStep());
    EXPECT_EQ(s->nextStep()->from, Vec2(548, 250));

    d.back();
    ASSERT_TRUE(s->exitShown);
    d.advanceTo(15.0);
    EXPECT_FALSE(s->nextStep());
    EXPECT_EQ(d.trace().count("hint"), 0);
}

TEST(FrontHints, PlayStillPlaysWithTheHandPressingOnIt) {
    engine::TestDriver d;
    d.run(Scene_Home::createScene());
    d.advanceTo(11.0); // the play button waited 5 s: the hand is on it
    ASSERT_EQ(d.trace().count("hint", "scene", "Scene_Home"), 1);
    d.tap({548, 250});
    EXPECT_EQ(gametest::replacements(d.trace()), std::vector<std::string>{"Scene_DailyBonus"});
}
