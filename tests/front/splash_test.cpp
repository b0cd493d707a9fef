/*
 * Runs the splash scene and checks that it gives way to the home scene after one second, through a
 * fade of one second, whatever is touched meanwhile. Both tests move the driver to chosen times
 * and read scene changes, sounds and messages from its trace.
 */
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Splash.h"

#include <gtest/gtest.h>

using namespace gametest;

TEST(Scene_Splash, ShowsTheSplashForOneSecondThenFadesHomeInOneSecond) {
    engine::TestDriver d;
    d.run(Scene_Splash::createScene());
    auto* splash = d.layer<Scene_Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->splashPicture->getPosition(), engine::Vec2(548, 320));
    EXPECT_EQ(splash->splashPicture->getLocalZOrder(), 1);

    d.advanceTo(0.98);
    EXPECT_TRUE(replacements(d.trace()).empty());
    d.advanceTo(1.0);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
    const auto changes = times(d.trace(), "scene", "op", "replace");
    EXPECT_TRUE(atTick(changes.at(0), 1.0)) << changes.at(0);
    EXPECT_EQ(frame(d).transition, engine::TransitionKind::Fade);

    // The change starts at 1.0, so these two times bracket the end of its one-second fade.
    d.advanceTo(1.95);
    EXPECT_TRUE(d.director().inTransition());
    d.advanceTo(2.05);
    EXPECT_FALSE(d.director().inTransition());
    EXPECT_NE(d.layer<Scene_Home>(), nullptr);
    EXPECT_EQ(d.engine().assets().misses(), 0);
}

TEST(Scene_Splash, TouchesAndTheBackKeyDoNothing) {
    engine::TestDriver d;
    d.run(Scene_Splash::createScene());
    d.advance(0.2);
    d.tap({548, 320});
    d.back();
    d.advance(0.5);
    d.back();
    d.tap({100, 100});
    EXPECT_EQ(d.trace().count("sound"), 0);
    EXPECT_EQ(d.trace().count("message"), 0);
    // Just past the usual change at 1.0: the earlier touches and back presses must neither delay
    // it nor add another.
    d.advanceTo(1.05);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
}
