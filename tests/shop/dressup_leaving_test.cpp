// Leaving the shoe design scene: the next arrow to the checkout counter and the back key home.

#include "tests/shop/dressup_fixture.h"

#include "scenes/shop/Scene_Counter.h"

using namespace gametest;

TEST_F(ShoeDesign, NextArrowLeadsToTheCounterEvenDuringTheLastCheer) {
    startDesigning();
    for (int k = 0; k < Scene_DressUp::kCategories; ++k)
        applyItem(k, 0);
    ASSERT_TRUE(s->nextButton->isVisible());
    ASSERT_TRUE(s->sparkle->isActive());
    const int clicks = sounds("m_click.mp3");

    d.tap(s->nextButton->getPosition());
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_TRUE(s->busy);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Counter"});
    d.advance(1.1);
    EXPECT_EQ(d.scene()->name(), "Scene_Counter");
}

TEST_F(ShoeDesign, BackKeyGoesHomeOnceWithoutAClick) {
    startDesigning();
    const int clicks = sounds("m_click.mp3");
    d.director().keyReleased(engine::KeyCode::Menu);
    EXPECT_FALSE(s->backPressed);

    d.back();
    EXPECT_TRUE(s->backPressed);
    EXPECT_TRUE(s->busy);
    d.step(10);
    d.back();
    EXPECT_EQ(d.trace().count("message", "text", "showSlot1"), 1);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_Home"});
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    d.advance(1.1);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
}

// Winnings still waiting in "COINS" when the next arrow is touched are in the wallet the
// counter opens with, and its payments add to them rather than to an older wallet.
TEST_F(ShoeDesign, WinningsWaitingAtTheNextArrowAreKeptByTheCounter) {
    d.settings().setInteger("coin", 49);
    startDesigning();
    for (int k = 0; k < Scene_DressUp::kCategories; ++k)
        applyItem(k, 0);
    d.settings().setInteger("COINS", 25); // a mini-game's time-up, not yet collected
    d.tap(s->nextButton->getPosition());
    d.advance(1.1);
    auto* counter = d.layer<Scene_Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 74);
    EXPECT_EQ(counter->coinCount, 74);
    EXPECT_EQ(counter->coinLabel->getString(), "74");

    // The bag over the scanner light pays 3 once it has glided across.
    d.advanceTo(d.time() + 4.4);
    d.drag(counter->bag->getPosition(), counter->scannerLight->getPosition() - engine::Vec2{0, 100},
           0.4);
    d.advance(1.7);
    EXPECT_EQ(valuesWritten(d.trace(), "coin").back(), 77);
    EXPECT_EQ(counter->coinLabel->getString(), "77");
}
