// The level selection: padlocks from the stored progress, the popping entry, the pick.

#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "scenes/front/Scene_Level_Selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Opens the level selection with a chosen stored progress and reads padlocks, sounds and scene
// changes back. The stored value must be written before the scene is created, as the padlocks are
// set from it.
class LevelSelection : public ::testing::Test {
protected:
    void open(int storedLock) {
        d.settings().setInteger("lock", storedLock);
        d.run(Scene_Level_Selection::createScene());
        d.step();
    }
    void reopen() {
        d.director().replaceScene(Scene_Level_Selection::createScene());
        d.step(2);
    }
    // Looked up anew on each call, because reopen() replaces the scene and a kept pointer would
    // still mean the old one.
    Scene_Level_Selection* levels() { return d.layer<Scene_Level_Selection>(); }
    // Levels count from 1 as on screen, the arrays from 0.
    Vec2 button(int level) { return levels()->levelButtons[level - 1]->getPosition(); }
    int sounds(const std::string& file) { return d.trace().count("sound", "file", file); }
    // A level is open when its padlock is hidden; the numbers returned start at 1, in rising
    // order.
    std::vector<int> openLevels() {
        std::vector<int> out;
        for (int k = 0; k < Scene_Level_Selection::kLevels; ++k)
            if (!levels()->levelLocks[k]->isVisible())
                out.push_back(k + 1);
        return out;
    }
    // Counts scene changes by name in the trace, so a scene entered twice shows as 2 even when the
    // end result looks right.
    int scenesNamed(const std::string& name) {
        int n = 0;
        for (const auto& e : d.trace().all("scene"))
            n += e.text("name") == name;
        return n;
    }

    engine::TestDriver d;
};

// A stored progress, the levels it opens, and the value left in the settings once the scene has
// been shown.
struct PadlockCase {
    int stored;
    std::vector<int> open;
    int storedAfter;
};

class LevelPadlocks : public LevelSelection, public ::testing::WithParamInterface<PadlockCase> {};

} // namespace

TEST_P(LevelPadlocks, OpenLevelsFollowTheOrdersServed) {
    const PadlockCase& c = GetParam();
    open(c.stored);
    EXPECT_EQ(openLevels(), c.open);
    // The scene keeps the value it read, even where the stored one is reset: with 10 it holds 10
    // while the settings already say 0.
    EXPECT_EQ(levels()->lockCount, c.stored);
    EXPECT_EQ(d.settings().getInteger("lock"), c.storedAfter);
}

// Progress n opens n + 1 levels, held between 1 and 10: 3 opens four, -2 only the first, 12 all
// ten. Only exactly 10 is written back as 0; 12 and -2 stay as stored.
INSTANTIATE_TEST_SUITE_P(Lock, LevelPadlocks,
                         ::testing::Values(PadlockCase{0, {1}, 0}, PadlockCase{3, {1, 2, 3, 4}, 3},
                                           PadlockCase{9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9},
                                           PadlockCase{10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
                                           PadlockCase{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12},
                                           PadlockCase{-2, {1}, -2}));

TEST_F(LevelSelection, AFullCycleShowsAllTenOnceThenStartsAgain) {
    open(10);
    EXPECT_EQ(openLevels().size(), 10u);
    // The first visit already reset the stored 10 to 0, so this one starts from a single open
    // level.
    reopen();
    EXPECT_EQ(openLevels(), std::vector<int>{1});
}

TEST_F(LevelSelection, ButtonsStandAtTheirSpotsAndPopInTurn) {
    open(0);
    EXPECT_EQ(button(1), Vec2(268, 420));
    EXPECT_EQ(button(10), Vec2(648, 120));
    EXPECT_EQ(levels()->levelLocks[9]->getPosition(), Vec2(648, 120));

    // Each sound is bracketed by 0.05 seconds on either side. The pops begin at about 1.3 and
    // follow every 0.3, so the tenth comes at 1.3 + 9 x 0.3 = 4.0.
    d.advanceTo(0.95);
    EXPECT_EQ(sounds("m_select.mp3"), 0);
    d.advanceTo(1.05);
    EXPECT_EQ(sounds("m_select.mp3"), 1);
    d.advanceTo(1.25);
    EXPECT_EQ(sounds("m_popUp.mp3"), 0);
    d.advanceTo(1.35);
    EXPECT_EQ(sounds("m_popUp.mp3"), 1);
    EXPECT_EQ(levels()->popIndex, 0);
    d.advanceTo(3.95);
    EXPECT_EQ(sounds("m_popUp.mp3"), 9);
    d.advanceTo(4.05);
    EXPECT_EQ(sounds("m_popUp.mp3"), 10);
    d.advanceTo(4.9);
    EXPECT_EQ(levels()->levelButtons[9]->getRotation(), 0);
    EXPECT_EQ(levels()->levelButtons[9]->getScale(), 1.0f);
    // The last button is already at rest at 4.9, yet the screen takes no pick until 5.0.
    EXPECT_FALSE(levels()->ready);
}

// A padlock never stands still over a spinning button: it turns and bounces with it.
TEST_F(LevelSelection, PadlocksPopWithTheirButtons) {
    open(2);
    bool sawATurn = false;
    while (d.time() < 5.0) {
        d.step();
        // Progress 2 opens levels 1 to 3, so index 3, level 4, is the first with a padlock.
        for (int k = 3; k < Scene_Level_Selection::kLevels; ++k) {
            const engine::Sprite* button = levels()->levelButtons[k];
            const engine::Sprite* lock = levels()->levelLocks[k];
            ASSERT_TRUE(lock->isVisible());
            ASSERT_EQ(lock->getRotation(), button->getRotation()) << "level " << k + 1;
            ASSERT_EQ(lock->getScaleX(), button->getScaleX()) << "level " << k + 1;
            sawATurn = sawATurn || button->getRotation() != 0;
        }
    }
    // Without this the comparisons would also pass if no button ever turned.
    EXPECT_TRUE(sawATurn);
}

TEST_F(LevelSelection, TapsBeforeFiveSecondsAreIgnored) {
    open(0);
    d.advanceTo(5.0 - 1.0 / 60); // one tick early
    d.tap(button(1));
    EXPECT_FALSE(levels()->picked);
    EXPECT_EQ(sounds("m_click.mp3"), 0);

    d.advanceTo(5.0);
    EXPECT_TRUE(levels()->ready);
    d.tap(button(1));
    EXPECT_TRUE(levels()->picked);
    EXPECT_EQ(sounds("m_click.mp3"), 1);
}

TEST_F(LevelSelection, APickPressesTheButtonAndFadesIntoTheDesign) {
    open(0);
    d.advanceTo(5.5);
    // Off the button's centre on purpose, so the sparkle is seen to follow the touch and not the
    // button.
    const Vec2 at = button(6) + Vec2{20, -10};
    d.tap(at); // a padlocked level opens the design all the same
    EXPECT_EQ(levels()->sparkle->getPosition(), at);
    d.tap(button(2)); // a second quick tap changes nothing
    EXPECT_EQ(sounds("m_click.mp3"), 1);

    d.advanceTo(5.55);
    // This name differs from the entry's "m_popUp.mp3" in one capital letter, so the ten entry
    // pops are not counted. The press sounds about 0.1 seconds after the tap.
    EXPECT_EQ(sounds("m_popup.mp3"), 0);
    d.advanceTo(5.65);
    EXPECT_EQ(sounds("m_popup.mp3"), 1);
    EXPECT_TRUE(levels()->sparkle->isActive());
    // Level 2, tapped second, keeps its full size: only the first pick is pressed.
    EXPECT_EQ(levels()->levelButtons[1]->getScale(), 1.0f);

    // The design is entered about 1.3 seconds after the tap at 5.5; the further 0.8 lets the fade
    // finish before the current scene is read.
    d.advanceTo(6.75);
    EXPECT_EQ(scenesNamed("Scene_DressUp"), 0);
    d.advanceTo(6.85);
    EXPECT_EQ(scenesNamed("Scene_DressUp"), 1);
    d.advanceTo(6.85 + 0.8);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), "Scene_DressUp");
}

TEST_F(LevelSelection, TheBackKeyFadesHomeOnce) {
    open(0);
    // The buttons are still popping in here: the back key does not wait for the five seconds that
    // picks do.
    d.advanceTo(2.0);
    d.back();
    d.back();
    EXPECT_EQ(sounds("m_click.mp3"), 1);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot1"), 1);
    d.advance(1.1);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(scenesNamed("Scene_Home"), 1);
}

TEST_F(LevelSelection, TheBackKeyRightAfterAPickStillGoesHome) {
    open(0);
    d.advanceTo(5.5);
    d.tap(button(1));
    d.advance(0.5);
    d.back();
    // Runs to about 8.0, well past 6.8 when the pick would have opened the design, so a change
    // left pending would show.
    d.advance(2.0);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(scenesNamed("Scene_DressUp"), 0);
}
