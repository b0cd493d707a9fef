// The hub's hint: nothing while its buttons pop in or once a game is chosen; following it opens
// a game.

#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "game/hint_follower.h"
#include "scenes/minigames/MiniGameFrame.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniPlay2.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniPlay4.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

TEST(HubHint, PointsAtAGameOnceTheButtonsHavePoppedInAndFollowingItOpensTheGame) {
    engine::TestDriver d;
    d.run(miniSelection::createScene());
    miniSelection* hub = d.layer<miniSelection>();
    d.advanceTo(1.9);
    EXPECT_FALSE(hub->nextStep()); // still popping in
    d.advanceTo(2.1);
    const std::optional<HintStep> step = hub->nextStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->kind, HintStep::Kind::Tap);

    gametest::perform(d, *step);
    EXPECT_FALSE(hub->nextStep()); // a game is on its way
    d.advance(0.6);
    EXPECT_EQ(gametest::replacements(d.trace()), std::vector<std::string>{"miniPlay1"});
}

// Each game, while it runs, shows a child who waits its next move, and doing what the hand
// shows scores; once the time-up panel is in, the hand points at play again.
namespace {

struct GameCase {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> create;
    int tries; // moves followed; game 2's moment is the child's to find, the hand points at it
};

void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.name;
}

class GameHint : public ::testing::TestWithParam<GameCase> {};

} // namespace

TEST_P(GameHint, ShowsTheNextMoveWhilePlayingAndPlayAgainAtTimeUp) {
    const GameCase& c = GetParam();
    engine::TestDriver d;
    d.run(c.create());
    auto* game = dynamic_cast<MiniGameFrame*>(d.scene()->getChildAt(0));
    ASSERT_NE(game, nullptr);
    d.advanceTo(2.0);
    EXPECT_FALSE(game->nextStep()) << "the countdown";
    // Waiting while it runs: the hand comes (once a fly has been on the screen for the wait).
    for (int f = 0; f < 60 * 20 && d.trace().count("hint") == 0; ++f)
        d.step();
    ASSERT_TRUE(game->running);
    EXPECT_GE(d.trace().count("hint"), 1);
    // Following the hand scores.
    int followed = 0;
    for (int i = 0; i < 400 && followed < c.tries && game->running; ++i) {
        if (const std::optional<HintStep> step = game->nextStep()) {
            gametest::perform(d, *step);
            ++followed;
        }
        d.step(20);
    }
    EXPECT_GT(game->gameCoins, 0) << "after following " << followed << " hints";
    // Time-up: nothing while the panel pops in, then play again.
    d.advanceTo(63.0 + 0.1);
    ASSERT_FALSE(game->running);
    EXPECT_FALSE(game->nextStep());
    d.advance(1.5);
    const std::optional<HintStep> step = game->nextStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->from, HintHand::spotOf(game->panelReplayButton));
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameHint,
    ::testing::Values(GameCase{"odd_tiles", [] { return miniPlay1::createScene(); }, 20},
                      GameCase{"animal", [] { return miniPlay2::createScene(); }, 60},
                      GameCase{"tools", [] { return miniPlay3::createScene(); }, 10},
                      GameCase{"flies", [] { return miniPlay4::createScene(); }, 30}),
    [](const auto& info) { return std::string(info.param.name); });
