#pragma once

// A child's way through the whole game, on the real asset pack: waiting for each scene to come
// in, and the taps and drags that get through each activity. Every point is in design space,
// read from the scene's own tables and sprites where the scene keeps one.

#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/shop/Scene_Counter.h"
#include "scenes/shop/Scene_Decoration.h"
#include "scenes/shop/Scene_DressUp.h"
#include "state/Points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace journey {

using engine::Vec2;

constexpr double kTick = 1.0 / 60.0;

// Steps until `name` is the running scene and its transition is over (touches are blocked
// before), for at most `limit` seconds. `cameAt` gets the time the scene was created, which is
// when its own timing starts.
inline testing::AssertionResult arrive(engine::TestDriver& d, const std::string& name,
                                       double limit = 8.0, double* cameAt = nullptr) {
    const double until = d.time() + limit;
    while (d.time() < until) {
        engine::Scene* s = d.scene();
        if (s && s->name() == name && !d.director().inTransition()) {
            if (cameAt) {
                const auto scenes = d.trace().all("scene");
                for (auto e = scenes.rbegin(); e != scenes.rend(); ++e)
                    if (e->text("name") == name) {
                        *cameAt = e->t;
                        break;
                    }
            }
            return testing::AssertionSuccess();
        }
        d.step();
    }
    engine::Scene* s = d.scene();
    return testing::AssertionFailure() << name << " not reached within " << limit
                                       << " s; running: " << (s ? s->name() : "nothing");
}

// Scene changes as "op name", in order.
inline std::vector<std::string> sceneChanges(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.all("scene"))
        out.push_back(e.text("op") + " " + e.text("name"));
    return out;
}

// The values written to a key, in order.
inline std::vector<int> writes(const engine::Trace& trace, const std::string& key) {
    return gametest::valuesWritten(trace, key);
}

// The values a key went through: repeated writes of the same value count once (the design
// scene sets the wallet five times a second).
inline std::vector<int> changes(const engine::Trace& trace, const std::string& key) {
    std::vector<int> out;
    for (int v : writes(trace, key))
        if (out.empty() || out.back() != v)
            out.push_back(v);
    return out;
}

// Taps a node where it shows on screen (menu items sit inside panels and banners).
inline void tapOn(engine::TestDriver& d, const engine::Node* node) {
    d.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// --- shop cleaning ------------------------------------------------------------------------------

// Trash into the bin, dust and vacuum every patch, every shoe onto its shelf, then the next
// button and the celebration until the completion banner has settled.
inline void cleanTheShop(engine::TestDriver& d) {
    Scene_Decoration* s = d.layer<Scene_Decoration>();
    // The finger is this far above the point the tool rubs.
    constexpr Vec2 kDusterReach{0, 200};
    constexpr Vec2 kMachineReach{0, 220};

    for (int k = 0; k < Scene_Decoration::kTrash; ++k) {
        d.drag(s->trash[k]->getPosition(), s->dustbinPoint, 0.4);
        d.advance(1.0);
    }
    d.advance(3.5); // the bins go, the duster button slides in

    // Picks the tool up, scrubs each patch with small moves a frame apart, lets go.
    auto rubAway = [&d](engine::Sprite* button, engine::Sprite* tool, const Vec2* spots, int count,
                        Vec2 reach) {
        d.tap(button->getPosition());
        d.advance(0.5);
        d.down(tool->getPosition());
        d.step();
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < 23; ++i) {
                d.move(spots[k] + reach + Vec2{(i % 2 == 0) ? -3.0f : 3.0f, 0});
                d.step();
            }
        d.up(spots[count - 1] + reach);
    };
    rubAway(s->dusterButton, s->duster, s->dirtSpots.data(), Scene_Decoration::kDirt, kDusterReach);
    d.advance(5.0); // the duster flies off, the vacuum button slides in
    rubAway(s->vacuumButton, s->machine, s->waterSpots.data(), Scene_Decoration::kWater,
            kMachineReach);
    d.advance(4.0); // the machine flies off, the shoes fade in

    // Where home spots overlap the lower-numbered shoe is picked, so shelve them in order.
    for (int k = 0; k < Scene_Decoration::kShoes; ++k)
        d.drag(s->shoeSpots[k], s->shelfSpots[k], 0.4);
    d.advance(1.0);

    d.tap(s->nextButton->getPosition());
    d.advance(0.6 + 3.0 + 1.5);
}

// --- level selection ----------------------------------------------------------------------------

// Waits until the buttons have popped in and taps level `number` (1..10).
inline void pickLevel(engine::TestDriver& d, double cameAt, int number) {
    d.advanceTo(cameAt + 5.1);
    d.tap(d.layer<Scene_Level_Selection>()->levelButtons[number - 1]->getPosition());
}

// --- shoe design --------------------------------------------------------------------------------

// Waits for the customer's bubble, taps it and waits until the categories are in.
inline void meetTheCustomer(engine::TestDriver& d, double cameAt) {
    Scene_DressUp* s = d.layer<Scene_DressUp>();
    d.advanceTo(cameAt + 3.7); // walked in (3.0 s), bubble up (0.6 s)
    d.tap(s->bubble->getPosition());
    d.advance(7.0); // walk-off, stool and foot, bar and buttons
}

// Opens category k and touches its item j: a free or paid-for item starts fading on, a locked
// one brings up the buy panel.
inline void touchItem(engine::TestDriver& d, int k, int j) {
    Scene_DressUp* s = d.layer<Scene_DressUp>();
    d.tap(s->categorySpots[k]);
    d.tap(s->itemSpots[j]);
}

// Applies item j of category k and waits for the part to settle on the shoe.
inline void applyPart(engine::TestDriver& d, int k, int j) {
    touchItem(d, k, j);
    d.advance(1.05);
}

// Touches locked item j of category k, waits for the buy panel and presses buy; once bought,
// waits while the grid rests.
inline void pressBuy(engine::TestDriver& d, int k, int j) {
    touchItem(d, k, j);
    d.advance(1.05);
    tapOn(d, d.layer<Scene_DressUp>()->buyButton);
    if (d.layer<Scene_DressUp>()->gridResting)
        d.advance(Scene_DressUp::kGridRestAfterPurchase + 0.05);
}

// --- checkout counter ---------------------------------------------------------------------------

// Waits for the customer and the bag, carries the bag over the scanner light, waits for the
// receipt and carries every note onto the card machine; stops when the next arrow is out.
inline void checkOut(engine::TestDriver& d, double cameAt) {
    Scene_Counter* s = d.layer<Scene_Counter>();
    // The finger holds the bag this far below its top.
    constexpr Vec2 kBagTopReach{0, 100};
    d.advanceTo(cameAt + 4.4);
    d.drag(s->bag->getPosition(), s->scannerLight->getPosition() - kBagTopReach, 0.4);
    d.advance(5.2); // glide there and back, then the receipt prints
    for (int k = 0; k < Scene_Counter::kNotes; ++k) {
        d.drag(s->noteSpots[k], s->cardMachine->getPosition(), 0.3);
        d.step();
    }
    d.advance(0.6);
}

// --- mini-game 1 --------------------------------------------------------------------------------

// Plays the odd-tile grid until time is up: taps a tile showing the odd picture every quarter
// of a second, as long as the grid's tiles have popped in (the first grid stands at 0.9).
inline void playOddTiles(engine::TestDriver& d, double limit = 70.0) {
    miniPlay1* game = d.layer<miniPlay1>();
    const double until = d.time() + limit;
    while (d.time() < until && !(game->secondsLeft == 0 && !game->running)) {
        if (game->running && game->ownsTable()) {
            for (int k = 0; k < game->gridTiles(); ++k) {
                const TileRecord& tile = miniPlay1::d[k];
                if (!tile.showsCommon && tile.tileSprite->isVisible() &&
                    tile.tileSprite->getScale() >= 0.9f) {
                    d.tap(tile.tileSprite->getPosition());
                    break;
                }
            }
        }
        d.advance(0.25);
    }
}

} // namespace journey
