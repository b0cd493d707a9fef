/*
 * Launches the application delegate on a test driver and checks what start-up and a trip to the
 * background leave in the trace, the director and the platform record. Simulated time moves only
 * when a test advances it, so each check holds for the moment at which it stands.
 */
#include "app/AppDelegate.h"
#include "app/MusicState.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Splash.h"

#include <gtest/gtest.h>

using namespace gametest;

TEST(AppDelegate, LaunchStartsAdsThenConfiguresTheDisplayAndShowsTheSplash) {
    engine::TestDriver d;
    // Turned on first, so that the check after launch shows the delegate switching it off.
    d.director().setDisplayStats(true);
    AppDelegate app;
    d.launch(app);

    const auto& events = d.trace().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().event, "ad");
    EXPECT_EQ(events.front().text("op"), "init");
    EXPECT_TRUE(d.platform().adInitialised);

    const auto scenes = d.trace().all("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("op"), "run");
    EXPECT_EQ(scenes[0].text("name"), "Scene_Splash");
    EXPECT_NE(d.layer<Scene_Splash>(), nullptr);

    EXPECT_FALSE(d.director().isDisplayStats());
    engine::View* view = d.director().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1096, 640));
    EXPECT_EQ(view->getPolicy(), engine::ResolutionPolicy::ShowAll);
    // Divided in float and then widened: 1.0 / 60 in double differs by more than EXPECT_DOUBLE_EQ
    // allows.
    EXPECT_DOUBLE_EQ(d.director().getAnimationInterval(), static_cast<double>(1.0f / 60));
}

TEST(AppDelegate, EveryProcessStartsWithMusicWantedButSilent) {
    setMusicState(0); // as the previous run left it
    // Constructing the delegate is enough to reset the state; no launch has happened yet.
    AppDelegate app;
    EXPECT_EQ(getMusicState(), 1);

    engine::TestDriver d;
    d.launch(app);
    d.advance(8.0); // splash, fade and the whole home entry
    ASSERT_NE(d.layer<Scene_Home>(), nullptr);
    EXPECT_EQ(d.trace().count("music"), 0);
    EXPECT_FALSE(d.platform().musicPlaying);
}

TEST(AppDelegate, GoingAwayDuringTheSplashFreezesItAndStillReachesHomeOnce) {
    engine::TestDriver d;
    AppDelegate app;
    d.launch(app);
    d.advance(0.5);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(d.director().isAnimating());
    d.advance(3.0);
    EXPECT_TRUE(replacements(d.trace()).empty());
    ASSERT_NE(d.layer<Scene_Splash>(), nullptr);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(d.director().isAnimating());
    // With the 0.5 s before, this makes 0.95 s of splash; the 3.0 s away added nothing.
    d.advance(0.45);
    EXPECT_TRUE(replacements(d.trace()).empty()); // half a second of splash was still owed
    d.advance(3.0);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
}
