#include "engine/core/Application.h"
#include "engine/headless/TestDriver.h"
#include "engine/sdl/DesktopInput.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;
using engine::sdl::DesktopInput;
using engine::sdl::StandInAds;

namespace {

struct Counting : engine::Layer {
    int began = 0, moved = 0, ended = 0, cancelled = 0, backs = 0;
    Vec2 lastMoved, lastEnded;
    bool init() override {
        enableTouches();
        enableBackKey();
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override { return ++began > 0; }
    void onTouchMoved(const engine::Touch& t) override {
        ++moved;
        lastMoved = t.getLocation();
    }
    void onTouchEnded(const engine::Touch& t) override {
        ++ended;
        cancelled += t.cancelled;
        lastEnded = t.getLocation();
    }
    void onKeyReleased(engine::KeyCode k) override { backs += k == engine::KeyCode::Back; }
};

struct CountingApp : engine::Application {
    int away = 0, back = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++away; }
    void applicationWillEnterForeground() override { ++back; }
};

struct Input : ::testing::Test {
    engine::TestDriver d;
    StandInAds ads{[this] { return d.time(); }};
    CountingApp app;
    DesktopInput input{d.director(), ads, app};
    Counting* layer = nullptr;

    void SetUp() override {
        d.run(engine::Scene::withLayer<Counting>("Counting"));
        layer = d.layer<Counting>();
        ASSERT_TRUE(layer);
    }
    void showCard() {
        ads.preload("home");
        d.advance(1);
        ads.show("home");
        ASSERT_TRUE(ads.card());
    }
};

} // namespace

TEST_F(Input, TouchesAndBackReachTheGameWhenNoCardIsUp) {
    input.down(1, {10, 10});
    input.move(1, {20, 10});
    input.up(1, {30, 10});
    input.back();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(Input, APressOnTheAdCardClosesItAndGoesNoFurther) {
    showCard();
    input.down(1, {548, 320});
    input.move(1, {560, 320});
    input.up(1, {560, 320});
    EXPECT_FALSE(ads.card());
    EXPECT_EQ(layer->began + layer->moved + layer->ended, 0);
    // The next touch is the game's again.
    input.down(2, {548, 320});
    input.up(2, {548, 320});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(Input, BackClosesTheAdCardFirst) {
    showCard();
    input.back();
    EXPECT_FALSE(ads.card());
    EXPECT_EQ(layer->backs, 0);
    input.back();
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(Input, AwayAndBackReachTheApplicationOnceEach) {
    input.foreground(); // not away yet: nothing
    input.background();
    input.background(); // focus lost and minimised both report
    EXPECT_EQ(app.away, 1);
    input.foreground();
    input.foreground();
    EXPECT_EQ(app.back, 1);
    input.background();
    EXPECT_EQ(app.away, 2);
}

// A finger (or the mouse button) let go while the window is away is never reported: going away
// ends every held touch where it is, as cancelled, and what comes of it later reaches nothing.
TEST_F(Input, GoingAwayEndsEveryHeldTouch) {
    input.down(1, {100, 100});
    input.move(1, {200, 150});
    input.down(2, {300, 300});
    input.down(3, {-50, 300}); // outside the play area: nobody's
    input.background();
    EXPECT_EQ(layer->ended, 2);
    EXPECT_EQ(layer->cancelled, 2);
    EXPECT_EQ(d.director().touchesDown(), 0u);
    // The release comes after the window is back (or never), and the pointer moves on.
    input.foreground();
    input.move(1, {900, 100});
    input.up(1, {900, 100});
    input.up(2, {300, 300});
    input.up(3, {-50, 300});
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 2);
    // The next press is an ordinary touch again.
    input.down(1, {50, 50});
    input.up(1, {60, 50});
    EXPECT_EQ(layer->ended, 3);
    EXPECT_EQ(layer->cancelled, 2);
    EXPECT_EQ(layer->lastEnded, Vec2(60, 50));
}

TEST_F(Input, AHeldGameComesBackOnlyOnceTheWindowIsBackAndTheHoldIsOver) {
    input.hold(true); // a page turned to portrait
    EXPECT_EQ(app.away, 1);
    input.background(); // and then hidden
    input.foreground(); // shown again, still in portrait
    EXPECT_TRUE(input.away());
    EXPECT_EQ(app.back, 0);
    input.hold(false);
    EXPECT_FALSE(input.away());
    EXPECT_EQ(app.back, 1);
    input.background();
    input.hold(true);
    input.foreground(); // turned back while hidden: still held
    EXPECT_EQ(app.back, 1);
    input.hold(false);
    EXPECT_EQ(app.away, 2);
    EXPECT_EQ(app.back, 2);
}

TEST_F(Input, APressOutsideThePlayAreaReachesNothing) {
    // The black bars beside a wide window, past each edge, far away.
    const Vec2 outside[] = {{-40, 320}, {1136, 320}, {1368, 120},
                            {548, -1},  {548, 700},  {-5000, 9000}};
    int id = 1;
    for (Vec2 p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        input.down(id, p);
        input.move(id, {548, 320}); // even dragged into the play area afterwards
        input.up(id, {548, 320});
        ++id;
        EXPECT_EQ(layer->began + layer->moved + layer->ended, 0);
    }
    // The edges themselves still belong to the play area.
    input.down(id, {0, 0});
    input.up(id, {1096, 640});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(Input, AHeldTouchThatLeavesIsHeldAtTheEdge) {
    struct Case {
        Vec2 to;
        Vec2 clamped;
    };
    const Case cases[] = {{{1448, 520}, {1096, 520}}, {{-300, 100}, {0, 100}},
                          {{500, 900}, {500, 640}},   {{700, -80}, {700, 0}},
                          {{2000, -2000}, {1096, 0}}, {{300, 200}, {300, 200}}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        input.down(id, {548, 320});
        input.move(id, c.to);
        EXPECT_EQ(layer->lastMoved, c.clamped);
        input.up(id, c.to + Vec2{5, 5});
        EXPECT_EQ(layer->lastEnded.x, std::clamp(c.to.x + 5, 0.0f, 1096.0f));
        EXPECT_EQ(layer->lastEnded.y, std::clamp(c.to.y + 5, 0.0f, 640.0f));
        ++id;
    }
    EXPECT_EQ(layer->began, 6);
    EXPECT_EQ(layer->ended, 6);
}
