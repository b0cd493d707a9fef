// Gentle mini-games, the grown-ups' switch: no clock in any of the four games, the winnings
// paid when the child leaves by the home button, and the animal's dash and the flies at two
// thirds of their speed.

#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniPlay2.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniPlay4.h"
#include "scenes/minigames/miniSelection.h"
#include "state/Keys.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::Vec2;

namespace {

constexpr Vec2 kTopHome{998, 590};

MiniGameFrame* openGame(engine::TestDriver& d, bool gentle,
                        const std::function<std::unique_ptr<engine::Scene>()>& create) {
    if (gentle)
        d.settings().setInteger(parents::kGentle, 1);
    d.run(create());
    return d.layer<MiniGameFrame>();
}

int sounds(engine::TestDriver& d, const std::string& file) {
    return static_cast<int>(gametest::soundTimes(d.trace(), file).size());
}

// Seconds from the start of the animal's first dash to its end.
double firstDash(bool gentle) {
    engine::TestDriver d;
    d.engine().random().scriptStandard({0, 100, 1});
    auto* game = static_cast<miniPlay2*>(openGame(d, gentle, miniPlay2::createScene));
    for (int i = 0; i < 600 && !game->dashing; ++i)
        d.step();
    const double start = d.time();
    for (int i = 0; i < 600 && game->dashing; ++i)
        d.step();
    EXPECT_FALSE(game->dashing);
    return d.time() - start;
}

// Seconds from the first launch of fly 1 (the same path, no rest) to its landing.
double firstFlight(bool gentle) {
    engine::TestDriver d;
    auto* game = static_cast<miniPlay4*>(openGame(d, gentle, miniPlay4::createScene));
    d.advanceTo(3.95);
    d.engine().random().scriptStandard({0, 0, 2, 0, 4, 0});
    for (int i = 0; i < 600 && !game->flyActive[0]; ++i)
        d.step();
    const double start = d.time();
    for (int i = 0; i < 600 && game->flyActive[0]; ++i)
        d.step();
    EXPECT_FALSE(game->flyActive[0]);
    return d.time() - start;
}

} // namespace

// In each of the four games: the countdown still starts the play, but no second is ever
// counted, no warning or finish sounds, no panel comes and the time bar is not shown.
TEST(GentleGames, NoGameHasAClock) {
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<engine::Scene>()>>>
        games{{"odd tile", miniPlay1::createScene},
              {"stop the animal", miniPlay2::createScene},
              {"tool sorting", miniPlay3::createScene},
              {"fly swatting", miniPlay4::createScene}};
    for (const auto& [name, create] : games) {
        SCOPED_TRACE(name);
        engine::TestDriver d;
        MiniGameFrame* game = openGame(d, true, create);
        ASSERT_NE(game, nullptr);
        d.advanceTo(MiniGameFrame::kGameSeconds * 2.0);
        EXPECT_TRUE(game->running);
        EXPECT_EQ(game->secondsLeft, MiniGameFrame::kGameSeconds);
        EXPECT_FALSE(game->timeBar->isVisible());
        EXPECT_EQ(game->timeUpPanel->getScale(), 0.0f);
        EXPECT_EQ(sounds(d, "miniGame/mg_m_time.mp3"), 0);
        EXPECT_EQ(sounds(d, "miniGame/mg_m_finish.mp3"), 0);
        EXPECT_TRUE(gametest::messageTimes(d.trace(), "showSlot2").empty());
    }
}

// Without time-up, the home button is where the game's coins reach "COINS"; a timed game left
// early still pays nothing, as before.
TEST(GentleGames, LeavingByTheHomeButtonPaysTheWinnings) {
    for (const bool gentle : {true, false}) {
        SCOPED_TRACE(gentle ? "gentle" : "timed");
        engine::TestDriver d;
        d.settings().setInteger(keys::kCoins, 4);
        MiniGameFrame* game = openGame(d, gentle, miniPlay1::createScene);
        d.advanceTo(gentle ? 200.0 : 30.0);
        game->coinAward();
        game->coinAward();
        const int won = game->gameCoins;
        ASSERT_GT(won, 0);
        d.advance(1.0);
        d.tap(kTopHome);
        d.advance(2.5);
        ASSERT_NE(d.layer<miniSelection>(), nullptr);
        EXPECT_EQ(d.settings().getInteger(keys::kCoins), gentle ? 4 + won : 4);
    }
}

TEST(GentleGames, TheAnimalAndTheFliesMoveAtTwoThirdsOfTheirSpeed) {
    const double dash = firstDash(false), gentleDash = firstDash(true);
    ASSERT_GT(dash, 0.1);
    EXPECT_NEAR(gentleDash / dash, 1.5, 0.1);
    const double flight = firstFlight(false), gentleFlight = firstFlight(true);
    ASSERT_GT(flight, 0.5);
    EXPECT_NEAR(gentleFlight / flight, 1.5, 0.1);
}
