/*
 * Runs the loading scene on a test driver and checks how its bar fills, when the ad is requested
 * and which scene follows. A helper steps the driver and collects the changes of the bar; the
 * timing test compares them with a fixed schedule, then reads the trace for the ad request and the
 * page turn. The other tests write the "character" setting before the scene runs, send touches and
 * back presses, or enter the scene a second time.
 */
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/shop/Scene_Decoration.h"

#include <gtest/gtest.h>

#include <utility>

using namespace gametest;

namespace {

// Every change of the bar, as (time, percent).
std::vector<std::pair<double, float>> runBar(engine::TestDriver& d, double until) {
    std::vector<std::pair<double, float>> changes;
    auto* loading = d.layer<Scene_Loading>();
    // The starting value is only the baseline and is not recorded, so a bar going from 0 to 100 by
    // tens gives ten entries, not eleven.
    float last = loading->progressBar->getPercentage();
    // The layer is looked up again before each step, so no further step is taken with this pointer
    // once a transition runs or another layer has taken over.
    while (d.time() < until && d.layer<Scene_Loading>() == loading &&
           !d.director().inTransition()) {
        d.step();
        const float now = loading->progressBar->getPercentage();
        if (now != last)
            changes.emplace_back(d.time(), now);
        last = now;
    }
    return changes;
}

} // namespace

TEST(Scene_Loading, FillsTheBarInTenStepsThenAsksForTheAdAndTurnsThePage) {
    engine::TestDriver d;
    d.run(Scene_Loading::createScene());
    auto* loading = d.layer<Scene_Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->progress, 0);
    EXPECT_EQ(loading->progressBar->getPercentage(), 0);
    EXPECT_EQ(loading->progressBar->getPosition(), engine::Vec2(178, 203));
    EXPECT_EQ(loading->progressBar->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(loading->progressBar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_GT(loading->barFrame->getLocalZOrder(), loading->progressBar->getLocalZOrder());

    const auto changes = runBar(d, 5.6);
    // The steps are half a second apart except after the fifth: the bar rests at 50 percent from
    // 2.0 to 3.0.
    const double expectedTimes[] = {0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 3.5, 4.0, 4.5, 5.0};
    // Stops the test here on a wrong count, since the loop indexes ten expected times and
    // changes.back() below needs an entry.
    ASSERT_EQ(changes.size(), 10u);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(atTick(changes[i].first, expectedTimes[i])) << changes[i].first;
        EXPECT_FLOAT_EQ(changes[i].second, 10.0f * static_cast<float>(i + 1));
    }
    EXPECT_EQ(loading->progress, 100);

    const auto ad = messageTimes(d.trace(), "showSlot2");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_DOUBLE_EQ(ad[0], changes.back().first); // at once after the bar is full

    const auto turns = times(d.trace(), "scene", "op", "replace");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(atTick(turns[0], 5.5)) << turns[0];
    const engine::Frame f = frame(d);
    EXPECT_EQ(f.transition, engine::TransitionKind::PageTurn);
    EXPECT_TRUE(f.backwards);
    // The two checks bracket the end of the page turn, which therefore lasts about two seconds.
    d.advanceTo(turns[0] + 1.95);
    EXPECT_TRUE(d.director().inTransition());
    d.advanceTo(turns[0] + 2.05);
    EXPECT_FALSE(d.director().inTransition());
}

TEST(Scene_Loading, TheStoredActivityPicksTheNextScene) {
    const std::pair<int, const char*> cases[] = {{0, "Scene_Decoration"},
                                                 {1, "Scene_Level_Selection"}};
    for (auto [character, next] : cases) {
        SCOPED_TRACE(character);
        engine::TestDriver d;
        d.settings().setInteger("character", character);
        d.run(Scene_Loading::createScene());
        d.advance(5.6);
        EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{next});
    }
}

TEST(Scene_Loading, NeverWrittenActivityMeansShopCleaning) {
    engine::TestDriver d;
    d.run(Scene_Loading::createScene());
    // The change comes at about 5.5 and the page turn takes two seconds, so by 8.0 the new layer
    // is the running one.
    d.advance(8.0);
    EXPECT_NE(d.layer<Scene_Decoration>(), nullptr);
}

TEST(Scene_Loading, AnyOtherStoredActivityStaysOnAFullBar) {
    for (int character : {2, -1, 7}) {
        SCOPED_TRACE(character);
        engine::TestDriver d;
        d.settings().setInteger("character", character);
        d.run(Scene_Loading::createScene());
        d.advance(10.0);
        EXPECT_TRUE(replacements(d.trace()).empty());
        auto* loading = d.layer<Scene_Loading>();
        ASSERT_NE(loading, nullptr);
        EXPECT_FLOAT_EQ(loading->progressBar->getPercentage(), 100);
    }
}

TEST(Scene_Loading, TouchesAndTheBackKeyDoNothing) {
    engine::TestDriver d;
    d.run(Scene_Loading::createScene());
    // The rounds end at about 5 seconds, before the change at 5.5; the 0.6 added later crosses it,
    // so input that blocked or redirected the change would show.
    for (int i = 0; i < 5; ++i) {
        d.advance(1.0);
        d.tap({548, 270});
        d.back();
    }
    EXPECT_EQ(d.trace().count("sound"), 0);
    EXPECT_EQ(d.trace().count("message"), 1); // only the ad request
    d.advance(0.6);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Decoration"});
}

TEST(Scene_Loading, EachVisitStartsFromAnEmptyBar) {
    engine::TestDriver d;
    d.settings().setInteger("character", 5); // stays put
    d.run(Scene_Loading::createScene());
    d.advance(6.0);
    d.director().replaceScene(Scene_Loading::createScene());
    d.step();
    auto* again = d.layer<Scene_Loading>();
    ASSERT_NE(again, nullptr);
    // The first fill step lands on the first tick, so a new visit reads 10 here, although the
    // earlier one had reached 100.
    EXPECT_EQ(again->progress, 10);
}
