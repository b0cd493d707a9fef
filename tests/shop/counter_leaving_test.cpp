// Leaving the counter: the next arrow counts the order in "lock" and goes on to the level
// selection or, when the cycle of orders wraps, home; the back key goes home.

#include "tests/shop/counter_fixture.h"

#include "scenes/front/Scene_Level_Selection.h"

#include <string>

namespace {

struct LockCase {
    const char* name;
    int lockBefore;
    int lockAfterTap;
    const char* nextScene;
    double delay;        // from the tap to the scene change
    int lockInNextScene; // after the next scene has read it
};

const LockCase kLockCases[] = {
    {"first_order", 0, 1, "Scene_Level_Selection", 1.0, 1},
    {"tenth_order", 9, 10, "Scene_Level_Selection", 1.0, 0},
    {"cycle_wraps", 10, 0, "Scene_Home", 0.0, 0},
    {"past_the_cycle", 12, 0, "Scene_Home", 0.0, 0},
};

class NextArrow : public CheckoutCounter, public ::testing::WithParamInterface<LockCase> {};

std::vector<engine::TraceEvent> sceneChanges(engine::Trace& trace, double since) {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : trace.all("scene"))
        if (e.t >= since)
            out.push_back(e);
    return out;
}

} // namespace

TEST_P(NextArrow, CountsTheOrderAndLeavesForTheRightScene) {
    const LockCase& c = GetParam();
    d.settings().setInteger("lock", c.lockBefore);
    checkOut();
    Scene_Counter* s = counter();
    const int clicks = sounds("m_click.mp3");
    const int ads = d.trace().count("message", "text", "showSlot3");
    const double tapped = d.time();

    d.tap(s->nextButton->getPosition());
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot3"), ads + 1);
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_EQ(d.settings().getInteger("lock"), c.lockAfterTap);

    if (c.delay > 0) {
        d.advance(c.delay - 0.05);
        EXPECT_TRUE(sceneChanges(d.trace(), tapped).empty());
        EXPECT_EQ(d.scene()->name(), "Scene_Counter");
        d.advance(0.1);
    }
    const auto changes = sceneChanges(d.trace(), tapped);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].text("op"), "replace");
    EXPECT_EQ(changes[0].text("name"), c.nextScene);
    EXPECT_NEAR(changes[0].t - tapped, c.delay, 0.02);

    d.advance(1.1); // the fade
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), c.nextScene);
    EXPECT_EQ(d.settings().getInteger("lock"), c.lockInNextScene);
    if (auto* levels = d.layer<Scene_Level_Selection>()) {
        EXPECT_EQ(levels->lockCount, c.lockAfterTap);
    }
}

INSTANTIATE_TEST_SUITE_P(Lock, NextArrow, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutCounter, ArrowStaysAwayUntilEveryNoteIsPaid) {
    arrive();
    scanAndPrint();
    Scene_Counter* s = counter();
    for (int k = 0; k < Scene_Counter::kNotes - 1; ++k)
        payNote(k);
    d.advance(1.0);
    EXPECT_FALSE(s->allPaid);
    EXPECT_FALSE(s->nextButton->isVisible());
    // Where the hidden arrow stands, a tap does not count an order.
    d.tap(s->nextButton->getPosition());
    d.advance(1.2);
    EXPECT_EQ(d.settings().getInteger("lock"), 0);
    EXPECT_EQ(d.scene()->name(), "Scene_Counter");
}

TEST_F(CheckoutCounter, BackKeyGoesHomeOnce) {
    arrive();
    Scene_Counter* s = counter();
    d.director().keyReleased(engine::KeyCode::Menu);
    EXPECT_EQ(sounds("m_click.mp3"), 0);
    EXPECT_FALSE(s->backPressed);

    d.back();
    EXPECT_TRUE(s->backPressed);
    EXPECT_EQ(sounds("m_click.mp3"), 1);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot1"), 1);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");

    // A second press while the counter fades out is not handled again.
    s->onKeyReleased(engine::KeyCode::Back);
    EXPECT_EQ(sounds("m_click.mp3"), 1);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot1"), 1);

    d.advance(1.1);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(d.layer<Scene_Counter>(), nullptr);
    EXPECT_EQ(d.trace().count("scene", "op", "replace"), 1);
}

TEST_F(CheckoutCounter, BackKeyRightAfterTheArrowStaysHome) {
    checkOut();
    d.tap(counter()->nextButton->getPosition());
    d.advance(0.5);
    d.back();
    d.advance(2.5);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(d.trace().count("scene", "name", "Scene_Level_Selection"), 0);
    EXPECT_EQ(d.settings().getInteger("lock"), 1); // the order was served all the same
}
