#pragma once

// The checkout counter on the real asset pack, with the child's gestures: carrying the bag
// over the scanner and the notes onto the card machine.

#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/shop/Scene_Counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CheckoutCounter : public ::testing::Test {
protected:
    // The finger carries the bag this far below the bag's top.
    static constexpr engine::Vec2 kBagTopReach{0, 100};

    void SetUp() override { d.run(Scene_Counter::createScene()); }

    Scene_Counter* counter() { return d.layer<Scene_Counter>(); }

    int sounds(const std::string& file) { return d.trace().count("sound", "file", file); }

    // The "coin" values written so far, in order.
    std::vector<int> coinWrites() { return gametest::valuesWritten(d.trace(), "coin"); }

    // The customer has walked up (2.0 s) and the bag has slid in (2.3 s more).
    void arrive() { d.advanceTo(4.4); }

    // Where the finger puts the top of the carried bag on the middle of the light.
    engine::Vec2 fingerOnLight() {
        const engine::Vec2 light = counter()->scannerLight->getPosition();
        return light - kBagTopReach;
    }

    // Presses on the first point, moves through the others (a few frames for each leg) and
    // lifts on the last.
    void carryAlong(const std::vector<engine::Vec2>& path) {
        d.down(path.front());
        for (size_t i = 1; i < path.size(); ++i)
            for (int f = 1; f <= 6; ++f) {
                d.step();
                d.move(path[i - 1] + (path[i] - path[i - 1]) * (f / 6.0f));
            }
        d.up(path.back());
    }

    // Carries the bag from where it stands over the light.
    void carryBagToLight() { d.drag(counter()->bag->getPosition(), fingerOnLight(), 0.4); }

    // Scans the bag and waits until the receipt has printed and the notes are out.
    void scanAndPrint() {
        carryBagToLight();
        d.advance(5.2); // glide there and back (2.0 s), receipt after 1.0 s, prints in 2.0 s
        ASSERT_TRUE(counter()->notesShown);
    }

    // Carries note k from its spot onto the card machine and lets the payment run.
    void payNote(int k) {
        Scene_Counter* s = counter();
        d.drag(s->noteSpots[k], s->cardMachine->getPosition(), 0.3);
        d.step();
    }

    // A whole checkout, up to the next arrow showing.
    void checkOut() {
        arrive();
        scanAndPrint();
        for (int k = 0; k < Scene_Counter::kNotes; ++k)
            payNote(k);
        d.advance(0.6);
        ASSERT_TRUE(counter()->nextButton->isVisible());
    }

    engine::TestDriver d;
};
