/*
 * Checks when actions and schedules start, step and end, by moving the fixture's clock in steps of
 * a sixtieth of a second. A test puts actions on the layer or on a fresh sprite, advances the
 * driver and then reads the node's state or a counter that a callback raised. Nothing moves
 * between calls to d.step() and d.advance(), so lambdas may capture the test's locals by reference
 * as long as they are not run after the test body.
 */
#include "EngineFixture.h"

#include "engine/core/ProgressTimer.h"

using namespace engine;

namespace {
// One driver step, used as the widest lateness a chain of actions may show.
constexpr double kTick = 1.0 / 60.0;
}

TEST_F(EngineTest, ChainedWaitsDoNotDrift) {
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 20; ++i)
        steps.push_back(act::delay(0.5));
    double endedAt = -1;
    steps.push_back(act::call([&] { endedAt = d.time(); }));
    layer->runAction(act::sequence(std::move(steps)));
    d.advance(11);
    // Twenty waits of 0.5 make 10 seconds. If each wait began only on the tick after the last one
    // ended, the error would grow to about 20 ticks, a third of a second, and break the one-tick
    // limit below.
    EXPECT_GE(endedAt, 10.0 - 1e-9);
    EXPECT_LT(endedAt, 10.0 + kTick);
}

TEST_F(EngineTest, ActionsFirstStepOnTheNextTick) {
    Sprite* s = addSprite();
    s->runAction(act::moveBy(1.0, {60, 0}));
    // runAction() alone must not move the sprite. At 60 points a second a step is worth one point,
    // so the first step gives 101 and the other 59 give 160.
    EXPECT_FLOAT_EQ(s->getPositionX(), 100);
    d.step();
    EXPECT_NEAR(s->getPositionX(), 101, 1e-3);
    d.step(59);
    EXPECT_FLOAT_EQ(s->getPositionX(), 160);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, InstantStepsReachedBySequenceRunInTheSameTick) {
    std::vector<double> calls;
    layer->runAction(act::sequence(act::call([&] { calls.push_back(d.time()); }), act::delay(0.5),
                                   act::call([&] { calls.push_back(d.time()); }),
                                   act::call([&] { calls.push_back(d.time()); })));
    EXPECT_TRUE(calls.empty()); // nothing at once
    d.advance(1);
    ASSERT_EQ(calls.size(), 3u);
    // The first call has to wait for the first tick, yet the 0.5 wait is not pushed back by it:
    // the second call comes at 0.5, not at 0.5 plus a tick.
    EXPECT_NEAR(calls[0], kTick, 1e-9);
    EXPECT_NEAR(calls[1], 0.5, 1e-9); // the wait counts from runAction, not from the call
    EXPECT_DOUBLE_EQ(calls[1], calls[2]);
}

TEST_F(EngineTest, SpawnAndRepeatForeverKeepTheirRhythm) {
    Sprite* s = addSprite();
    int beats = 0;
    // A spawn lasts as long as its longest part, here the 0.5 rotation, so 10 seconds hold 20
    // beats and 20 turns of 90 degrees, 1800 in all.
    s->runAction(act::repeatForever(
        act::sequence(act::spawn(act::scaleTo(0.25, 2.0f), act::rotateBy(0.5, 90)),
                      act::call([&] { ++beats; }))));
    d.advance(10);
    EXPECT_EQ(beats, 20);
    EXPECT_NEAR(std::fmod(s->getRotation(), 90.0f), 0, 0.01);
}

TEST_F(EngineTest, RepeatRunsItsCountThenFinishes) {
    int n = 0;
    layer->runAction(act::repeat(act::sequence(act::delay(0.1), act::call([&] { ++n; })), 3));
    // Three rounds of 0.1 end near 0.3, which leaves time for a fourth if the count were not kept.
    d.advance(1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, ConcurrentMovesAddUp) {
    Sprite* s = addSprite("box.png", {0, 0});
    // Each move must add its own change to the current position. If both wrote start plus
    // progress, the later one would wipe out the other's axis.
    s->runAction(act::moveBy(1.0, {100, 0}));
    s->runAction(act::moveBy(1.0, {0, 50}));
    d.advance(1);
    EXPECT_NEAR(s->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(s->getPositionY(), 50, 1e-3);
    // moveTo ends on its target when nothing else moves the node.
    s->runAction(act::moveTo(0.3, {548, 320}));
    d.advance(0.5);
    EXPECT_EQ(s->getPosition(), Vec2(548, 320));
}

struct EndState {
    const char* name;
    // A factory rather than an action, so that an action is made only when its case runs.
    std::function<ActionPtr()> make;
    std::function<void(Sprite*)> check;
};

TEST_F(EngineTest, EachActionEndsOnItsTarget) {
    const EndState cases[] = {
        {"scaleTo xy", [] { return act::scaleTo(0.5, 1.15f, 0.5f); },
         [](Sprite* s) {
             EXPECT_FLOAT_EQ(s->getScaleX(), 1.15f);
             EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f);
         }},
        {"scaleBy", [] { return act::scaleBy(0.5, 3.0f); },
         [](Sprite* s) { EXPECT_FLOAT_EQ(s->getScale(), 3.0f); }},
        {"rotateTo short way", [] { return act::rotateTo(0.5, -45); },
         [](Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), -45); }},
        {"fadeOut", [] { return act::fadeOut(0.5); },
         [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 0); }},
        {"fadeTo", [] { return act::fadeTo(0.5, 200); },
         [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 200); }},
        {"tintTo", [] { return act::tintTo(0.2, 128, 128, 128); },
         [](Sprite* s) {
             EXPECT_EQ(s->getColor(), (Color3B{128, 128, 128}));
         }},
        {"blink restores", [] { return act::blink(0.2, 6); },
         [](Sprite* s) { EXPECT_TRUE(s->isVisible()); }},
        {"hide", [] { return act::hide(); }, [](Sprite* s) { EXPECT_FALSE(s->isVisible()); }},
        {"orbit camera edge-on", [] { return act::orbitCamera(0.35, 1, 0, 0, 90, 0, 0); },
         [](Sprite* s) { EXPECT_NEAR(s->getCameraSpin(), 0, 1e-5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = addSprite();
        s->runAction(c.make());
        // Longer than the longest case, 0.5, so what is checked is the resting state after the
        // action has finished.
        d.advance(0.6);
        c.check(s);
    }
}

TEST_F(EngineTest, BlinkTogglesVisibilityWhileRunning) {
    Sprite* s = addSprite();
    s->runAction(act::blink(1.0, 2));
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        d.step();
        hiddenFrames += s->isVisible() ? 0 : 1;
    }
    // Two blinks in 60 frames hide the sprite for about half of them; the margin of 2 allows for
    // frames that fall on a switch.
    EXPECT_NEAR(hiddenFrames, 30, 2);
}

TEST_F(EngineTest, ProgressToMovesTheBar) {
    auto bar = ProgressTimer::create(Sprite::create("box.png"));
    ProgressTimer* b = layer->addChild(std::move(bar));
    b->setPercentage(100);
    b->runAction(act::progressTo(1.0, 50));
    d.advance(0.5);
    // Halfway from 100 to 50 is 75. The next advance goes past the end, to 1.1, where the value
    // must be exactly the target.
    EXPECT_NEAR(b->getPercentage(), 75, 0.5);
    d.advance(0.6);
    EXPECT_FLOAT_EQ(b->getPercentage(), 50);
}

TEST_F(EngineTest, SchedulesKeepLeftoverTime) {
    int calls = 0;
    layer->schedule([&](float) { ++calls; }, 0.2f, "count");
    d.advance(1.0);
    EXPECT_EQ(calls, 5);
    d.advance(99.0);
    // An interval of 0.2 is 12 ticks. Were the leftover dropped and a call came every 13 ticks,
    // the 6000 ticks of 100 seconds would give only 461 calls.
    EXPECT_EQ(calls, 500);
    layer->unschedule("count");
    d.advance(1.0);
    EXPECT_EQ(calls, 500);
    EXPECT_FALSE(layer->isScheduled("count"));
}

TEST_F(EngineTest, PauseKeepsProgressAndCleanupStopsEverythingBelow) {
    Sprite* s = addSprite("box.png", {0, 0});
    s->runAction(act::moveBy(1.0, {60, 0}));
    d.advance(0.5);
    s->pause();
    d.advance(5);
    // Half of the move is done, and the 5 paused seconds must not count towards the rest.
    EXPECT_NEAR(s->getPositionX(), 30, 1e-3);
    s->resume();
    d.advance(0.5);
    EXPECT_NEAR(s->getPositionX(), 60, 1e-3);

    int calls = 0;
    s->runAction(act::repeatForever(act::rotateBy(1, 360)));
    layer->schedule([&](float) { ++calls; }, 0.1f, "tick");
    // The endless rotation sits on the child sprite and the schedule on the layer itself, so
    // cleanup has to reach both levels.
    layer->cleanup();
    d.advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, StoppingOwnActionsFromACallbackEndsTheSequence) {
    int after = 0;
    layer->runAction(
        act::sequence(act::call([&] { layer->stopAllActions(); }), act::call([&] { ++after; })));
    d.advance(0.5);
    EXPECT_EQ(after, 0);
}
