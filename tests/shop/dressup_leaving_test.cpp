// Leaving the shoe design scene: the next arrow to the checkout counter and the back key home.

#include "tests/shop/dressup_fixture.h"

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
