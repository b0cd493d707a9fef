#include "engine/core/Application.h"
#include "engine/headless/TestDriver.h"
#include "engine/sdl/DesktopInput.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::sdl::DesktopInput;
using engine::sdl::StandInAds;

namespace {

struct Counting : engine::Layer {
    int began = 0, moved = 0, ended = 0, backs = 0;
    bool init() override {
        enableTouches();
        enableBackKey();
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override { return ++began > 0; }
    void onTouchMoved(const engine::Touch&) override { ++moved; }
    void onTouchEnded(const engine::Touch&) override { ++ended; }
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
