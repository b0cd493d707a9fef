// The rewarded-video scene: pushed over the design scene, it grants nothing and pops itself
// half a second after it starts, inside the fade that brings it in.

#include "scenes/front/Reward_Video.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

// Leaves each test with the video scene just pushed over an empty one and its one-second fade
// still running.
class RewardVideo : public ::testing::Test {
protected:
    void SetUp() override {
        below = runEmptyLayer(d);
        d.step(3);
        // Taken right before the push, because the tests measure the half second from this moment.
        pushed = d.time();
        d.director().pushScene(Reward_Video::createScene(), engine::Transition::fade(1.0));
    }

    engine::TestDriver d;
    engine::Layer* below = nullptr;
    double pushed = 0;
};

} // namespace

TEST_F(RewardVideo, PopsItselfHalfASecondInCuttingTheFadeShort) {
    ASSERT_EQ(d.scene()->name(), "Reward_Video");
    // One tick before and one tick after the half second are checked, so the pop may land a tick
    // early or late but no further off.
    d.advanceTo(pushed + 0.5 - kTick);
    EXPECT_EQ(d.scene()->name(), "Reward_Video");
    EXPECT_TRUE(d.director().inTransition());

    d.advanceTo(pushed + 0.5 + kTick);
    EXPECT_EQ(d.director().stackDepth(), 1u);
    EXPECT_FALSE(d.director().inTransition());
    EXPECT_EQ(d.scene()->name(), "Test");
    const auto pops = times(d.trace(), "scene", "op", "pop");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_NEAR(pops[0] - pushed, 0.5, kTick + 1e-6);
    // The scene underneath must run again after the pop, not just be on top of the stack.
    EXPECT_FALSE(below->isPaused());
}

TEST_F(RewardVideo, GrantsNothingAndIgnoresTheBackKey) {
    d.step();
    d.back();
    d.tap({548, 320});
    d.advance(1.0);
    EXPECT_TRUE(d.trace().all("setting").empty());
    EXPECT_TRUE(d.trace().all("sound").empty());
    EXPECT_TRUE(d.trace().all("message").empty());
    EXPECT_EQ(d.trace().count("scene", "op", "pop"), 1);
    EXPECT_EQ(d.trace().count("missing"), 0);
}
