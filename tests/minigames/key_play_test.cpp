// The mini-games with keys or a switch and no finger: the ring goes round every thing a finger
// could tap or carry, not only the hinted one, and a press on it does what the finger's touch
// does, right or wrong.

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/FocusRing.h"
#include "engine/headless/TestDriver.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniPlay4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::Vec2;

namespace {

constexpr double kPlaying = 4.0; // every game's countdown is over at 3.5 s

// Tab until the ring stands on the thing at `at`; false when it never gets there.
bool ringTo(engine::TestDriver& d, Vec2 at) {
    for (int i = 0; i < 24; ++i) {
        d.key(KeyCode::Next);
        const auto box = d.director().focusRing().box();
        if (box && box->containsPoint(at))
            return true;
    }
    return false;
}

int choicesAt(engine::TestDriver& d, Vec2 at) {
    const auto choices = d.director().focusRing().choices();
    return static_cast<int>(std::count_if(choices.begin(), choices.end(),
                                          [at](const auto& c) { return c.box.containsPoint(at); }));
}

std::vector<std::string> sounds(engine::TestDriver& d) {
    std::vector<std::string> out;
    for (const auto& e : d.trace().all("sound"))
        out.push_back(e.text("file"));
    return out;
}

} // namespace

TEST(MiniGameKeys, TheRingOffersEveryTileAndAWrongOneTurnsAsUnderAFinger) {
    // Two by two, the odd tile at record 0: a wrong tile, the same one back, then the odd one.
    struct Outcome {
        std::vector<int> oddAfterEach;
        int coins = 0;
        std::vector<std::string> sounds;
    };
    auto play = [](bool byKey) {
        Outcome out;
        engine::TestDriver d;
        d.engine().random().scriptStandard({0, 0, 2, 2, 0, 0, 0});
        d.run(miniPlay1::createScene());
        miniPlay1* game = d.layer<miniPlay1>();
        d.advanceTo(kPlaying);
        if (byKey) {
            // Each tile once, the hinted odd one as well as the three others.
            for (int k = 0; k < game->gridTiles(); ++k)
                EXPECT_EQ(choicesAt(d, HintHand::spotOf(miniPlay1::d[k].tileSprite)), 1) << k;
        }
        d.trace().clear();
        for (int k : {3, 3, 0}) {
            const Vec2 at = HintHand::spotOf(miniPlay1::d[k].tileSprite);
            if (byKey) {
                EXPECT_TRUE(ringTo(d, at)) << k;
                d.key(KeyCode::Press);
            } else {
                d.tap(at);
            }
            d.advance(0.6);
            if (k == 0)
                break; // a new grid, whose odd tiles are drawn afresh
            int odd = 0;
            for (int r = 0; r < game->gridTiles(); ++r)
                odd += !miniPlay1::d[r].showsCommon;
            out.oddAfterEach.push_back(odd);
        }
        out.coins = game->gameCoins;
        out.sounds = sounds(d);
        return out;
    };
    const Outcome finger = play(false);
    const Outcome key = play(true);
    // The wrong tile turned odd too, then back; the odd one finished the grid for a coin.
    EXPECT_EQ(key.oddAfterEach, (std::vector<int>{2, 1}));
    EXPECT_EQ(key.coins, 1);
    EXPECT_EQ(key.oddAfterEach, finger.oddAfterEach);
    EXPECT_EQ(key.coins, finger.coins);
    EXPECT_EQ(key.sounds, finger.sounds);
}

TEST(MiniGameKeys, TheRingFollowsAFlyTheHandDoesNotPointAtAndAPressSwatsIt) {
    // The same game by a key and by a finger: at the first moment a fly the hand does not point
    // at is well inside the screen, it is swatted.
    struct Outcome {
        int swatted = 0;
        int hits = 0;
        std::vector<std::string> sounds;
    };
    auto play = [](bool byKey) {
        Outcome out;
        engine::TestDriver d;
        d.run(miniPlay4::createScene());
        miniPlay4* game = d.layer<miniPlay4>();
        d.advanceTo(kPlaying);
        auto inView = [&](int k) {
            const engine::Rect box = game->flies[k].body->getBoundingBox();
            return game->flies[k].body->isVisible() && box.midX() > 60 && box.midX() < 1036 &&
                   box.midY() > 60 && box.midY() < 500;
        };
        int chosen = -1;
        for (int frame = 0; frame < 600 && chosen < 0; ++frame) {
            d.step();
            const auto hinted = game->nextStep();
            for (int k = 0; hinted && k < miniPlay4::kFlies; ++k)
                if (inView(k) && !game->flies[k].body->getBoundingBox().containsPoint(hinted->from))
                    chosen = k;
        }
        EXPECT_GE(chosen, 0);
        if (chosen < 0)
            return out;
        d.trace().clear();
        if (byKey) {
            EXPECT_TRUE(ringTo(d, game->flies[chosen].body->getPosition()));
            // It flies on, and the ring with it.
            d.advance(0.1);
            const auto ring = d.director().focusRing().box();
            EXPECT_TRUE(ring && ring->containsPoint(game->flies[chosen].body->getPosition()));
            d.key(KeyCode::Press);
        } else {
            d.advance(0.1);
            d.tap(game->flies[chosen].body->getPosition());
        }
        d.advance(1.0);
        out.swatted = game->selectedFly;
        out.hits = game->hits;
        out.sounds = sounds(d);
        return out;
    };
    const Outcome finger = play(false);
    const Outcome key = play(true);
    EXPECT_EQ(key.hits, 1);
    EXPECT_EQ(key.swatted, finger.swatted);
    EXPECT_EQ(key.hits, finger.hits);
    EXPECT_FALSE(key.sounds.empty());
    EXPECT_EQ(key.sounds, finger.sounds);
}

TEST(MiniGameKeys, ACarriedToolGoesToTheBoxChosenRightOrWrongAsAFingersSwipe) {
    // The tool in front, first to the other side's box (it blinks, no points), then to its own.
    struct Outcome {
        std::vector<int> pointsAfterEach;
        std::vector<std::string> sounds;
    };
    auto play = [](bool byKey) {
        Outcome out;
        engine::TestDriver d;
        d.run(miniPlay3::createScene());
        miniPlay3* game = d.layer<miniPlay3>();
        d.advanceTo(kPlaying);
        const int own = game->currentTool()->getTag();
        // Boxes 1 and 3 stand on the left, 2 and 4 on the right.
        const int other = own % 2 == 0 ? own + 1 : own - 1;
        d.trace().clear();
        for (int box : {other, own}) {
            const Vec2 to = miniPlay3::kBoxSpots[box];
            if (byKey) {
                EXPECT_TRUE(ringTo(d, miniPlay3::kSelectorSpot));
                d.key(KeyCode::Press);
                EXPECT_EQ(game->dragging, 1);
                // Held up, the tool's places are the boxes on the field.
                EXPECT_TRUE(ringTo(d, to));
                d.key(KeyCode::Press);
            } else {
                d.drag(miniPlay3::kSelectorSpot, to, engine::KeyGesture::kCarry);
            }
            d.advance(2.0);
            out.pointsAfterEach.push_back(game->points);
        }
        out.sounds = sounds(d);
        return out;
    };
    const Outcome finger = play(false);
    const Outcome key = play(true);
    EXPECT_EQ(key.pointsAfterEach, (std::vector<int>{0, 2}));
    EXPECT_EQ(key.pointsAfterEach, finger.pointsAfterEach);
    EXPECT_EQ(std::count(key.sounds.begin(), key.sounds.end(), "miniGame/mg_m_fail.mp3"), 1);
    EXPECT_EQ(key.sounds, finger.sounds);
}

TEST(MiniGameKeys, ASwitchScanWaitsOnAFlyInFlightUntilThePress) {
    // One switch: the ring steps on every second by itself, and stops on a fly while it flies.
    engine::TestDriver d;
    d.run(miniPlay4::createScene());
    miniPlay4* game = d.layer<miniPlay4>();
    engine::FocusRing& ring = d.director().focusRing();
    ring.setScanInterval(1.0);
    d.advanceTo(kPlaying);
    auto ringedFly = [&]() {
        const auto box = ring.box();
        for (int k = 0; box && k < miniPlay4::kFlies; ++k)
            if (game->flies[k].body->isVisible() &&
                box->containsPoint(game->flies[k].body->getPosition()))
                return k;
        return -1;
    };
    int on = -1;
    for (int frame = 0; frame < 600 && on < 0; ++frame) {
        d.step();
        on = ringedFly();
    }
    ASSERT_GE(on, 0);
    const Vec2 from = game->flies[on].body->getPosition();
    d.advance(1.2);
    EXPECT_GT((game->flies[on].body->getPosition() - from).length(), 50);
    EXPECT_EQ(ringedFly(), on);
    d.key(KeyCode::Press);
    d.advance(0.5);
    EXPECT_EQ(game->hits, 1);
    EXPECT_EQ(game->selectedFly, on + 1);
}
