// The daily bonus across launches of one install: each launch is a new engine on the same
// settings folder, through the real start-up and the home scene's play button.
#include "app/AppDelegate.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace gametest;

namespace {

constexpr engine::Vec2 kPlayButton{548, 250};
constexpr engine::Vec2 kCollectButton{948, 100};

class DailyBonusLaunches : public ::testing::Test {
protected:
    void SetUp() override {
        install = std::filesystem::temp_directory_path() /
                  ("tiptoe-install-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(install);
        std::filesystem::create_directories(install);
    }
    void TearDown() override { std::filesystem::remove_all(install); }

    struct Launch {
        std::string afterPlay; // the scene the play button led to
        int dbcount = 0;       // "DBCOUNT" as the home scene read it
    };

    // One cold start: splash, home, wait for the play button, press it; collect when the bonus
    // shows and collect is true.
    Launch launch(bool collect = true) {
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), install);
        AppDelegate app;
        d.launch(app);
        d.advance(8.0);
        Launch result;
        auto* home = d.layer<Scene_Home>();
        EXPECT_NE(home, nullptr);
        if (!home)
            return result;
        result.dbcount = home->dailyCount;
        d.tap(kPlayButton);
        d.advance(1.5);
        const auto changes = replacements(d.trace());
        result.afterPlay = changes.empty() ? "" : changes.back();
        if (collect && d.layer<Scene_DailyBonus>()) {
            d.tap(kCollectButton);
            d.advance(0.5);
        }
        return result;
    }

    int stored(const std::string& key) {
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), install);
        return d.settings().getInteger(key, 0);
    }

    void store(const std::string& key, int value) {
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), install);
        d.settings().setInteger(key, value);
    }

    std::filesystem::path install;
};

} // namespace

TEST_F(DailyBonusLaunches, FirstBonusAtOnceThenOnTheThirdAndFourthLaunchesAfter) {
    const std::vector<std::string> expected = {
        "Scene_DailyBonus",                                        // first run
        "Scene_Selection",  "Scene_Selection", "Scene_DailyBonus", // three launches later
        "Scene_Selection",  "Scene_Selection", "Scene_Selection",  "Scene_DailyBonus"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i + 1));
        EXPECT_EQ(launch().afterPlay, expected[i]);
    }
    EXPECT_EQ(stored("ARRVAL"), 3);
    EXPECT_EQ(stored("DAY"), 3);
    EXPECT_EQ(stored("coin"), 100 + 250 + 300);
}

TEST_F(DailyBonusLaunches, ADueBonusStaysDueUntilCollected) {
    launch(); // collects the first
    launch();
    launch();
    EXPECT_EQ(launch(false).afterPlay, "Scene_DailyBonus"); // due, left without collecting
    const Launch again = launch(false);
    EXPECT_EQ(again.afterPlay, "Scene_DailyBonus");
    EXPECT_EQ(again.dbcount, 3); // held at the due value, not past it
    EXPECT_EQ(launch().afterPlay, "Scene_DailyBonus");
    EXPECT_EQ(launch().afterPlay, "Scene_Selection");
}

TEST_F(DailyBonusLaunches, TheSeventhBonusIsTheLastAndTheCountStopsAfterIt) {
    store("ARRVAL", 6);
    store("DBCOUNT", 7);
    store("DAY", 6);
    EXPECT_EQ(launch().afterPlay, "Scene_DailyBonus"); // DBCOUNT reaches 8
    EXPECT_EQ(stored("ARRVAL"), 7);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("launch after the last bonus " + std::to_string(i + 1));
        const Launch l = launch();
        EXPECT_EQ(l.afterPlay, "Scene_Selection");
        EXPECT_EQ(l.dbcount, 0);
    }
    EXPECT_EQ(stored("DBCOUNT"), 0);
}
