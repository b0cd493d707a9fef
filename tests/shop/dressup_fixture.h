#pragma once

// The shoe design scene on the real asset pack, with the child's way through it: waiting for
// the customer's bubble, tapping it, opening categories and touching items.

#include "engine/headless/TestDriver.h"
#include "scenes/shop/Scene_DressUp.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ShoeDesign : public ::testing::Test {
protected:
    // The customer has walked in (3.0 s) and the bubble has popped up (0.6 s).
    static constexpr double kBubbleUp = 3.6;
    // From the bubble tap until the categories react: walk-off 2.4 s, stool and foot 1.0 s,
    // bar and buttons 3.5 s.
    static constexpr double kSetUp = 6.9;
    // The item's part fades in this long before it is applied.
    static constexpr double kPreview = 1.0;
    // A panel rising or dropping into the centre.
    static constexpr double kPanelIn = 1.0;

    // Arrange settings or scripted draws before this.
    void start() {
        d.run(Scene_DressUp::createScene());
        s = d.layer<Scene_DressUp>();
        ASSERT_NE(s, nullptr);
    }

    // Starts the scene and plays the opening through to the moment the design begins.
    void startDesigning() {
        start();
        d.advanceTo(kBubbleUp + 0.1);
        d.tap(s->bubble->getPosition());
        d.advance(kSetUp + 0.1);
        ASSERT_TRUE(s->designActive);
    }

    void openCategory(int k) { d.tap(s->categorySpots[k]); }
    void touchItem(int j) { d.tap(s->itemSpots[j]); }

    // Opens category k, touches its item j and lets the part fade on.
    void applyItem(int k, int j) {
        openCategory(k);
        touchItem(j);
        d.advance(kPreview + 0.05);
    }

    // Opens the buy panel of locked item j of category k and waits for it to settle.
    void openBuyPanel(int k, int j) {
        openCategory(k);
        touchItem(j);
        d.advance(kPanelIn + 0.05);
        ASSERT_TRUE(s->buyPanel->isVisible());
    }

    // Taps a panel's button where it shows on screen.
    void press(engine::Node* button) {
        d.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }

    int sounds(const std::string& file) { return d.trace().count("sound", "file", file); }

    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->name : std::string();
    }

    engine::TestDriver d;
    Scene_DressUp* s = nullptr;
};
