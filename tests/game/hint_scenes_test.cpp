// Every scene that waits for the child shows its first step with the hint hand once it has
// settled and waited 5 s; the mini-games, introduced by their countdown, never do.

#include "effects/HintHand.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/front/Scene_Selection.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniPlay2.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniPlay4.h"
#include "scenes/minigames/miniSelection.h"
#include "scenes/shop/Scene_Counter.h"
#include "scenes/shop/Scene_Decoration.h"
#include "scenes/shop/Scene_DressUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using engine::Vec2;

namespace {

using Factory = std::unique_ptr<engine::Scene> (*)();

bool near(Vec2 a, Vec2 b, float within) {
    return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

} // namespace

TEST(HintScenes, EachWaitingSceneShowsItsFirstStepAfterSettlingAndFiveSeconds) {
    struct Case {
        const char* scene;
        Factory make;
        double settled; // when the entrance is over and the scene waits
        const char* kind;
        Vec2 from, to; // a tap's spot is `from`
    } cases[] = {
        {"Scene_Home", &Scene_Home::createScene, 5.5, "tap", {548, 250}, {}},
        {"Scene_DailyBonus", &Scene_DailyBonus::createScene, 0, "tap", {948, 100}, {}},
        {"Scene_Selection", &Scene_Selection::createScene, 0, "tap", {893, 200}, {}},
        {"Scene_Level_Selection", &Scene_Level_Selection::createScene, 5.0, "tap", {268, 420}, {}},
        {"Scene_Decoration", &Scene_Decoration::createScene, 0, "drag", {128, 100}, {968, 120}},
        {"Scene_DressUp", &Scene_DressUp::createScene, 3.6, "tap", {306, 500}, {}},
        {"Scene_Counter", &Scene_Counter::createScene, 4.0, "drag", {348, 270}, {628, 150}},
        {"miniSelection", &miniSelection::createScene, 2.0, "tap", {393, 460}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::TestDriver d;
        d.run(c.make());
        d.advanceTo(c.settled + HintHand::kWait + 0.3);
        const std::vector<engine::TraceEvent> hints = d.trace().all("hint");
        ASSERT_EQ(hints.size(), 1u);
        const engine::TraceEvent& h = hints[0];
        EXPECT_GE(h.t, c.settled + HintHand::kWait - 0.05);
        EXPECT_EQ(h.text("scene"), c.scene);
        EXPECT_EQ(h.text("kind"), c.kind);
        // Buttons that sway are pointed at where they are at that moment.
        if (std::string(c.kind) == "tap") {
            EXPECT_TRUE(near(h.point("at"), c.from, 10.5))
                << h.point("at").x << "," << h.point("at").y;
        } else {
            EXPECT_TRUE(near(h.point("from"), c.from, 10.5))
                << h.point("from").x << "," << h.point("from").y;
            EXPECT_TRUE(near(h.point("to"), c.to, 0.5))
                << h.point("to").x << "," << h.point("to").y;
        }
    }
}

// A mini-game shows its next move only to a child who waits: never while a finger is down
// (here one resting on the floor of the game), soon once it is lifted.
TEST(HintScenes, MiniGamesShowTheirNextMoveOnlyWhileNobodyTouches) {
    const Factory games[] = {&miniPlay1::createScene, &miniPlay2::createScene,
                             &miniPlay3::createScene, &miniPlay4::createScene};
    for (Factory make : games) {
        engine::TestDriver d;
        d.run(make());
        const std::string name = d.scene()->name();
        SCOPED_TRACE(name);
        d.director().touchBegan(42, {20, 20});
        d.advanceTo(25.0);
        EXPECT_EQ(d.trace().count("hint", "scene", name), 0);
        d.director().touchEnded(42, {20, 20});
        d.advanceTo(50.0);
        EXPECT_GE(d.trace().count("hint", "scene", name), 1);
    }
}
