// The hub's hint: nothing while its buttons pop in or once a game is chosen; following it opens
// a game.

#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "game/hint_follower.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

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
