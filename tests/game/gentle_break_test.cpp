// The gentle break: after the play time a grown-up chose, at the next calm moment (arriving on
// the home scene here), never in the middle of something, and never counting time away.

#include "app/AppDelegate.h"
#include "app/GentleBreak.h"
#include "app/GrownUpGate.h"
#include "app/MusicState.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Break.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/minigames/miniSelection.h"
#include "state/Keys.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace gametest;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

constexpr Vec2 kPlay{548, 250};

class GentleBreak : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tiptoe-break-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            engine::SettingsStore store(folder);
            // Every daily bonus collected: play leads straight to the activity selection.
            store.setIntegers({{parents::kBreak, 15}, {keys::kArrval, 7}});
        }
        d = std::make_unique<engine::TestDriver>(engine::TestDriver::defaultAssetDir(), folder);
        app = std::make_unique<AppDelegate>();
        d->launch(*app);
        d->advanceTo(8.0);
        ASSERT_EQ(d->scene()->name(), "Scene_Home");
    }
    void TearDown() override {
        app.reset();
        d.reset();
        fs::remove_all(folder);
    }

    int shown() { return d->trace().count("break", "op", "show"); }

    // Play from home into the activity selection, once the play button has grown in.
    void toSelection() {
        d->advance(7.0);
        d->tap(kPlay);
        d->advance(2.0);
        ASSERT_EQ(d->scene()->name(), "Scene_Selection");
    }
    void backHome() {
        d->back();
        d->advance(2.5);
    }

    fs::path folder;
    std::unique_ptr<engine::TestDriver> d;
    std::unique_ptr<AppDelegate> app;
};

} // namespace

TEST_F(GentleBreak, ComesAtTheNextCalmMomentAfterThePlayTimeNeverMidTaskNorForTimeAway) {
    // Ten minutes on the home scene, then ten away: only the first ten count.
    d->advance(10 * 60);
    app->applicationDidEnterBackground();
    d->advance(10 * 60);
    app->applicationWillEnterForeground();
    toSelection();
    backHome();
    EXPECT_EQ(shown(), 0) << "time in the background counted towards the break";
    EXPECT_LT(gentle_break::played(), 15 * 60.0);

    // The fifteenth minute passes in the activity selection: nothing comes there.
    toSelection();
    d->advance(6 * 60);
    EXPECT_GE(gentle_break::played(), 15 * 60.0);
    EXPECT_EQ(shown(), 0) << "the break came in the middle of something";
    EXPECT_EQ(d->scene()->name(), "Scene_Selection");

    // Arriving home, the break comes over it, and the home scene waits beneath.
    d->trace().clear();
    backHome();
    ASSERT_EQ(shown(), 1);
    ASSERT_NE(d->layer<Scene_Break>(), nullptr);
    EXPECT_EQ(d->trace().count("music", "file", "m_break.mp3"), 1);
    d->trace().clear();
    d->advance(8.0);
    EXPECT_EQ(soundTimes(d->trace(), "m_btn.mp3").size(), 0u) << "home went on beneath";

    // Nothing but the grown-up gate leads on: not a tap anywhere, not the back key.
    d->tap(kPlay);
    d->back();
    d->advance(2.0);
    EXPECT_NE(d->layer<Scene_Break>(), nullptr);
    EXPECT_EQ(d->trace().count("scene"), 0);
    d->tap(Scene_Break::kParentsButtonSpot);
    ASSERT_NE(GrownUpGate::current(), nullptr);
    ASSERT_TRUE(answerGate(*d, false));
    d->advance(1.0);
    EXPECT_NE(d->layer<Scene_Break>(), nullptr) << "a wrong answer ended the break";
    d->tap(Scene_Break::kParentsButtonSpot);
    ASSERT_TRUE(answerGate(*d));

    EXPECT_EQ(d->trace().count("break", "op", "end"), 1);
    EXPECT_EQ(d->trace().count("scene", "op", "pop"), 1);
    EXPECT_EQ(d->scene()->name(), "Scene_Home");
    EXPECT_LT(gentle_break::played(), 2.0) << "a fresh count";
    d->advance(3.0);
    EXPECT_FALSE(soundTimes(d->trace(), "m_btn.mp3").empty()) << "home goes on where it was";
    // The next arrival home, soon after, brings no break: the count started again.
    toSelection();
    backHome();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(d->layer<Scene_Break>(), nullptr);
}

TEST(GentleBreakLength, OnlyTheLengthsOnOfferCount) {
    engine::TestDriver d;
    for (const auto& [stored, minutes] :
         std::vector<std::pair<int, int>>{{0, 0}, {15, 15}, {30, 30}, {60, 60}, {20, 0}, {-5, 0}}) {
        d.settings().setInteger(parents::kBreak, stored);
        EXPECT_EQ(parents::breakMinutes(), minutes) << stored;
    }
}

TEST(GentleBreakAtTheHub, TheHubsMusicComesBackAfterTheBreak) {
    engine::TestDriver d;
    setMusicState(1);
    d.settings().setInteger(parents::kBreak, 15);
    runEmptyLayer(d);
    d.advance(15 * 60 + 1);
    d.director().replaceScene(miniSelection::createScene(), engine::Transition::fade(1.0));
    d.advance(2.5);
    ASSERT_NE(d.layer<Scene_Break>(), nullptr) << "arriving on the hub is a calm moment";
    const std::vector<engine::TraceEvent> music = d.trace().all("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].text("file"), "miniGame/mg_m_bg.mp3");
    EXPECT_EQ(music[1].text("file"), "m_break.mp3");

    d.tap(Scene_Break::kParentsButtonSpot);
    ASSERT_TRUE(answerGate(d));
    EXPECT_NE(d.layer<miniSelection>(), nullptr);
    const std::vector<engine::TraceEvent> after = d.trace().all("music");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].text("file"), "miniGame/mg_m_bg.mp3");
    EXPECT_TRUE(after[2].flag("loop"));
}
