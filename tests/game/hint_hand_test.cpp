// The hint hand's timing on a small waiting scene: when it shows, what stops it, and that the
// touches under it reach the scene untouched.

#include "effects/HintHand.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A scene that waits for one step whenever it is not busy, and notes every touch it hears.
class Waiting : public engine::Layer {
public:
    bool init() override {
        enableTouches();
        if (withHand)
            hand = HintHand::attach(*this, [this]() -> std::optional<HintStep> {
                if (busy)
                    return std::nullopt;
                return step;
            });
        return true;
    }
    bool onTouchBegan(const engine::Touch& t) override {
        note("began", t);
        return true;
    }
    void onTouchMoved(const engine::Touch& t) override { note("moved", t); }
    void onTouchEnded(const engine::Touch& t) override { note("ended", t); }

    static inline bool withHand = true;
    bool busy = false;
    HintStep step = HintStep::tap({300, 200});
    HintHand* hand = nullptr;
    std::vector<std::string> heard;

private:
    void note(const char* what, const engine::Touch& t) {
        heard.push_back(std::string(what) + " " + std::to_string(t.location.x) + "," +
                        std::to_string(t.location.y) + " from " +
                        std::to_string(t.startLocation.x));
    }
};

class HintHandTiming : public ::testing::Test {
protected:
    void start() {
        d.run(engine::Scene::withLayer<Waiting>("Waiting"));
        w = d.layer<Waiting>();
        ASSERT_NE(w, nullptr);
    }
    std::vector<double> hints() { return gametest::times(d.trace(), "hint"); }

    engine::TestDriver d;
    Waiting* w = nullptr;
};

std::string pictureOf(const engine::Sprite* s) {
    return s->getTexture() ? s->getTexture()->name : std::string();
}

} // namespace

TEST_F(HintHandTiming, ShowsAfterFiveSecondsOfWaitingThenAgainEveryFewSeconds) {
    start();
    d.advanceTo(4.95);
    EXPECT_TRUE(hints().empty());
    EXPECT_FALSE(w->hand->isVisible());

    d.advanceTo(5.05);
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_NEAR(hints()[0], 5.0, 0.02);
    const engine::TraceEvent shown = d.trace().all("hint")[0];
    EXPECT_EQ(shown.text("scene"), "Waiting");
    EXPECT_EQ(shown.text("kind"), "tap");
    EXPECT_EQ(shown.point("at"), Vec2(300, 200));
    EXPECT_TRUE(w->hand->isVisible());
    EXPECT_EQ(w->hand->getPosition(), Vec2(300, 200));

    // It presses twice on the spot, then rests in the pointing pose.
    int presses = 0;
    std::string last = pictureOf(w->hand);
    while (d.time() < 7.0) {
        d.step();
        const std::string now = pictureOf(w->hand);
        if (now != last && now == "c_hand_2.png")
            ++presses;
        last = now;
        EXPECT_EQ(w->hand->getPosition(), Vec2(300, 200));
    }
    EXPECT_EQ(presses, 2);

    d.advanceTo(20.0);
    const std::vector<double> t = hints();
    ASSERT_GE(t.size(), 4u);
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GT(t[i] - t[i - 1], 3.0);
        EXPECT_LT(t[i] - t[i - 1], 5.0);
    }
    // The soft sound goes with the first showing only.
    EXPECT_EQ(gametest::soundTimes(d.trace(), "m_hint.mp3"), std::vector<double>{t[0]});
}

TEST_F(HintHandTiming, DragCarriesAlongThePathInAboutASecond) {
    start();
    w->step = HintStep::drag({100, 100}, {700, 300});
    d.advanceTo(5.05);
    ASSERT_EQ(hints().size(), 1u);
    const engine::TraceEvent shown = d.trace().all("hint")[0];
    EXPECT_EQ(shown.text("kind"), "drag");
    EXPECT_EQ(shown.point("from"), Vec2(100, 100));
    EXPECT_EQ(shown.point("to"), Vec2(700, 300));
    EXPECT_EQ(w->hand->getPosition(), Vec2(100, 100));
    EXPECT_EQ(pictureOf(w->hand), "c_hand_2.png"); // pressed while it carries

    d.advanceTo(5.9); // half-way along
    EXPECT_GT(w->hand->getPositionX(), 250);
    EXPECT_LT(w->hand->getPositionX(), 550);
    d.advanceTo(6.5);
    EXPECT_EQ(w->hand->getPosition(), Vec2(700, 300));
    d.advanceTo(12.0);
    EXPECT_EQ(hints().size(), 2u); // and again
}

TEST_F(HintHandTiming, NothingWhileBusyAndTheWaitStartsWhenTheSceneIsFree) {
    start();
    w->busy = true;
    d.advanceTo(9.0);
    EXPECT_TRUE(hints().empty());
    w->busy = false;
    d.advanceTo(13.9);
    EXPECT_TRUE(hints().empty());
    d.advanceTo(14.1);
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_TRUE(w->hand->isVisible());

    // Busy again in the middle of a showing (something the child started moves): gone at once.
    w->busy = true;
    d.step();
    EXPECT_FALSE(w->hand->isVisible());
    EXPECT_EQ(w->hand->waited(), 0);
}

TEST_F(HintHandTiming, NoneDuringTransitionsNorUnderAnotherScene) {
    // Coming in through a 2 s fade: the wait starts when the fade is over.
    d.run(engine::Scene::withLayer<engine::Layer>("Before"));
    d.director().replaceScene(engine::Scene::withLayer<Waiting>("Waiting"),
                              engine::Transition::fade(2.0));
    w = d.layer<Waiting>();
    d.advanceTo(6.9);
    EXPECT_TRUE(hints().empty());
    d.advanceTo(7.2);
    EXPECT_EQ(hints().size(), 1u);

    // Covered by a pushed scene for a while: nothing, and a fresh wait once it is back.
    d.director().pushScene(engine::Scene::withLayer<engine::Layer>("Overlay"));
    d.advanceTo(20.0);
    EXPECT_EQ(hints().size(), 1u);
    d.director().popScene();
    d.advanceTo(24.9);
    EXPECT_EQ(hints().size(), 1u);
    d.advanceTo(25.1);
    EXPECT_EQ(hints().size(), 2u);
}

TEST_F(HintHandTiming, ATouchHidesItAtOnceAndTheWaitStartsAgainFromThatTouch) {
    struct Case {
        const char* what;
        double downAt, upAt; // the finger's press and lift
        double nextHint;     // the first hint after the touch
    } cases[] = {
        {"a tap before the first showing", 3.0, 3.0, 8.0},
        {"a tap during a showing", 5.5, 5.5, 10.5},
        {"a finger held down", 2.0, 9.0, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.trace().clear();
        const double t0 = d.time();
        start();
        d.advanceTo(t0 + c.downAt);
        d.down({600, 500});
        EXPECT_FALSE(w->hand->isVisible()); // before any tick: hidden the moment it is touched
        d.step();
        EXPECT_FALSE(w->hand->isVisible());
        d.advanceTo(t0 + c.upAt);
        d.up({600, 500});
        const size_t before = hints().size();
        d.advanceTo(t0 + c.nextHint - 0.1);
        EXPECT_EQ(hints().size(), before);
        d.advanceTo(t0 + c.nextHint + 0.1);
        ASSERT_EQ(hints().size(), before + 1);
        EXPECT_NEAR(hints().back() - t0, c.nextHint, 0.05);
    }
}

TEST_F(HintHandTiming, TouchesGoThroughToTheSceneExactlyAsWithoutIt) {
    auto play = [](bool withHand) {
        Waiting::withHand = withHand;
        engine::TestDriver d;
        d.run(engine::Scene::withLayer<Waiting>("Waiting"));
        Waiting* w = d.layer<Waiting>();
        d.advanceTo(5.5);
        if (withHand) {
            EXPECT_TRUE(w->hand->isVisible()); // showing, right over the spot touched
        }
        d.tap({300, 200});
        d.drag({300, 200}, {500, 260}, 0.1);
        return w->heard;
    };
    const std::vector<std::string> with = play(true);
    const std::vector<std::string> without = play(false);
    Waiting::withHand = true;
    ASSERT_GE(with.size(), 5u);
    EXPECT_EQ(with, without);
}
