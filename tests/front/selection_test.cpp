/*
 * Drives the selection scene, where one of two buttons is picked, and checks what a pick, a locked
 * button and the back key do. The fixture's start() writes the lock setting, runs the scene and
 * moves past the spoken prompt; the tests then tap at fixed positions and read the outcome from
 * the trace, the settings and the scene's own fields. Tests that go through several cases build a
 * new driver for each, since a pick or a back press replaces the scene.
 */
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/front/Scene_Selection.h"

#include <gtest/gtest.h>

using namespace gametest;
using engine::Vec2;

namespace {

// The same positions the set-up test expects of activityButtons[0] and [1], so a tap here lands on
// a button; kCleaning stores 0 and kDesign stores 1.
constexpr Vec2 kCleaning{893, 200};
constexpr Vec2 kDesign{208, 170};

class SelectionTest : public ::testing::Test {
protected:
    Scene_Selection* start(int selectionLock) {
        // A lock of 0 is not written at all, so start(0) leaves the key unset, as on a fresh
        // install.
        if (selectionLock != 0)
            d.settings().setInteger("selection_lock", selectionLock);
        d.run(Scene_Selection::createScene());
        selection = d.layer<Scene_Selection>();
        // The prompt plays at 1.0, so it has already started when a test sends its first touch.
        d.advanceTo(1.2);
        return selection;
    }
    std::vector<std::string> characterWrites() {
        std::vector<std::string> out;
        // The trace holds writes to other keys too; rfind with position 0 matches only at the
        // start of the text, which makes it a prefix test.
        for (const std::string& w : settingWrites(d.trace()))
            if (w.rfind("character=", 0) == 0)
                out.push_back(w);
        return out;
    }

    engine::TestDriver d;
    Scene_Selection* selection = nullptr;
};

} // namespace

TEST_F(SelectionTest, SetUpPreloadsTheAdAndPromptsAfterOneSecond) {
    d.run(Scene_Selection::createScene());
    selection = d.layer<Scene_Selection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(messageTimes(d.trace(), "cacheSlot2"), std::vector<double>{0.0});
    EXPECT_EQ(d.trace().count("ad", "op", "preload"), 1);
    EXPECT_EQ(selection->activityButtons[0]->getPosition(), Vec2(893, 200));
    EXPECT_EQ(selection->activityButtons[1]->getPosition(), Vec2(208, 170));
    EXPECT_EQ(selection->padlock->getPosition(), Vec2(208, 170));
    EXPECT_FALSE(selection->sparkle->isActive());

    d.advanceTo(2.0);
    const auto prompt = soundTimes(d.trace(), "m_select.mp3");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_TRUE(atTick(prompt[0], 1.0)) << prompt[0];
    EXPECT_EQ(d.engine().assets().misses(), 0);
}

TEST_F(SelectionTest, FreshInstallPadlocksDesignSoItOnlyClicks) {
    start(0);
    EXPECT_TRUE(selection->padlock->isVisible());
    EXPECT_FALSE(selection->designUnlocked);
    d.tap(kDesign);
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
    EXPECT_FALSE(selection->picked);
    // Longer than the 1.3 seconds an accepted pick takes to change the scene, so a late reaction
    // to the locked button would be caught.
    d.advance(2.0);
    EXPECT_TRUE(characterWrites().empty());
    EXPECT_TRUE(replacements(d.trace()).empty());
    EXPECT_EQ(d.trace().count("sound", "file", "m_popup.mp3"), 0);
}

TEST_F(SelectionTest, EachOpenButtonStoresItsIndexAndGoesToLoading) {
    const std::pair<Vec2, int> picks[] = {{kCleaning, 0}, {kDesign, 1}};
    for (const auto& [where, character] : picks) {
        SCOPED_TRACE(character);
        engine::TestDriver local;
        local.settings().setInteger("selection_lock", 1);
        local.run(Scene_Selection::createScene());
        auto* s = local.layer<Scene_Selection>();
        EXPECT_FALSE(s->padlock->isVisible());
        local.advanceTo(1.5);
        const double tapped = local.time();
        local.tap(where);
        EXPECT_TRUE(s->picked);
        // The fallback of -1 matches neither index, so a pick that stored nothing fails, even for
        // button 0.
        EXPECT_EQ(local.settings().getInteger("character", -1), character);
        EXPECT_EQ(s->sparkle->getPosition(), where);

        local.advanceTo(tapped + 0.12);
        EXPECT_TRUE(s->sparkle->isActive());
        EXPECT_EQ(local.trace().count("sound", "file", "m_popup.mp3"), 1);
        // The change must fall between 1.28 and 1.32 seconds after the tap, that is at about 1.3;
        // the fade is then bracketed between 0.75 and 0.85 seconds.
        local.advanceTo(tapped + 1.28);
        EXPECT_TRUE(replacements(local.trace()).empty());
        local.advanceTo(tapped + 1.32);
        EXPECT_EQ(replacements(local.trace()), std::vector<std::string>{"Scene_Loading"});
        EXPECT_EQ(frame(local).transition, engine::TransitionKind::Fade);
        local.advanceTo(tapped + 1.3 + 0.75);
        EXPECT_TRUE(local.director().inTransition());
        local.advanceTo(tapped + 1.3 + 0.85);
        EXPECT_FALSE(local.director().inTransition());
        EXPECT_NE(local.layer<Scene_Loading>(), nullptr);
    }
}

TEST_F(SelectionTest, OnlyTheFirstAcceptedPickCounts) {
    start(1);
    d.tap(kCleaning);
    d.advance(0.1);
    d.tap(kDesign);
    d.tap(kCleaning);
    d.advance(2.0);
    EXPECT_EQ(characterWrites(), std::vector<std::string>{"character=0"});
    EXPECT_EQ(d.trace().count("sound", "file", "m_popup.mp3"), 1);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Loading"});
}

TEST_F(SelectionTest, EveryTouchSilencesThePromptFirst) {
    start(0);
    d.tap({548, 600}); // on neither button
    EXPECT_EQ(d.trace().count("effects_stop"), 1);
    EXPECT_EQ(d.trace().count("sound", "file", "m_click.mp3"), 0);
}

TEST_F(SelectionTest, BackFadesHomeOnce) {
    start(0);
    d.back();
    d.back();
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
    EXPECT_EQ(messageTimes(d.trace(), "showSlot1").size(), 1u);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
    // Looks again once the fade has had time to end, so a second change queued by the second back
    // press would show.
    d.advance(1.1);
    EXPECT_NE(d.layer<Scene_Home>(), nullptr);
    EXPECT_EQ(replacements(d.trace()).size(), 1u);
}

// A pick's scene change is still waiting during the press animation and the pause after it;
// a back press then wins, and the child stays home.
TEST(SelectionBack, BackAfterAPickStaysHome) {
    // All the waits end before the pick's own change at about 1.3 seconds; the longest, 1.25,
    // leaves about three ticks.
    for (double wait : {0.0, 0.2, 0.6, 1.25}) {
        SCOPED_TRACE(wait);
        engine::TestDriver d;
        d.run(Scene_Selection::createScene());
        d.advanceTo(1.2);
        d.tap(kCleaning);
        d.advance(wait);
        d.back();
        // Long enough for the pick's change to have come due, so the single replacement shows that
        // it was dropped and not merely late.
        d.advance(4.0);
        EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
        EXPECT_NE(d.layer<Scene_Home>(), nullptr);
    }
}
