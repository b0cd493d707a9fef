#pragma once

// A child's gestures in the shop cleaning scene, and the whole clean built from them.

#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/shop/Scene_Decoration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

class ShopCleaning : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kBin{968, 120};
    // The finger is this far above the point a tool rubs.
    static constexpr engine::Vec2 kDusterReach{0, 200};
    static constexpr engine::Vec2 kMachineReach{0, 220};

    void SetUp() override {
        d.run(Scene_Decoration::createScene());
        d.step();
    }

    Scene_Decoration* shop() { return d.layer<Scene_Decoration>(); }

    int sounds(const std::string& file) { return d.trace().count("sound", "file", file); }

    // The "coin" values written so far, in order.
    std::vector<int> coinWrites() { return gametest::valuesWritten(d.trace(), "coin"); }

    // Press on the item, slide over to the target in 0.4 s and lift.
    void dragTo(engine::Vec2 from, engine::Vec2 to) { d.drag(from, to, 0.4); }

    void binTrash(int k) {
        dragTo(shop()->trash[k]->getPosition(), kBin);
        d.advance(1.0); // over the rim, into the bin
    }

    // Bins all four pieces and waits until the duster button has slid in.
    void binAllTrash() {
        for (int k = 0; k < Scene_Decoration::kTrash; ++k)
            binTrash(k);
        d.advance(3.5);
    }

    // Taps a tool button and waits until its tool is ready.
    void bringIn(engine::Sprite* button) {
        d.tap(button->getPosition());
        d.advance(0.5);
    }

    // With a tool already held: `contacts` small scrubbing moves with its rubbing point on the
    // patch, a frame apart.
    void scrub(engine::Vec2 patch, engine::Vec2 reach, int contacts) {
        for (int i = 0; i < contacts; ++i) {
            float wiggle = (i % 2 == 0) ? -3.0f : 3.0f;
            d.move(patch + reach + engine::Vec2{wiggle, 0});
            d.step();
        }
    }

    // Picks the tool up, rubs each patch away in turn (23 contacts each) and lets go.
    void rubAll(engine::Sprite* tool, const engine::Vec2* spots, int count, engine::Vec2 reach) {
        d.down(tool->getPosition());
        d.step();
        for (int k = 0; k < count; ++k)
            scrub(spots[k], reach, 23);
        d.up(spots[count - 1] + reach);
    }

    void dustAll() {
        bringIn(shop()->dusterButton);
        rubAll(shop()->duster, shop()->dirtSpots.data(), Scene_Decoration::kDirt, kDusterReach);
        d.advance(5.0); // the duster flies off, the vacuum button slides in
    }

    void vacuumAll() {
        bringIn(shop()->vacuumButton);
        rubAll(shop()->machine, shop()->waterSpots.data(), Scene_Decoration::kWater, kMachineReach);
        d.advance(4.0); // the machine flies off, the shoes fade in
    }

    // Shoes are picked in order: where their home spots overlap, the lower number wins.
    void shelveAllShoes() {
        for (int k = 0; k < Scene_Decoration::kShoes; ++k)
            dragTo(shop()->shoeSpots[k], shop()->shelfSpots[k]);
        d.advance(1.0);
    }

    void cleanWholeShop() {
        binAllTrash();
        dustAll();
        vacuumAll();
        shelveAllShoes();
    }

    // The next button, then the celebration until the banner has settled.
    void finish() {
        d.tap(shop()->nextButton->getPosition());
        d.advance(0.6 + 3.0 + 1.5);
    }

    engine::TestDriver d;
};
