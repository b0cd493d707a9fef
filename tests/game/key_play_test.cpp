// Playing with no finger: a switch that sends Space or Enter carries out the step the hint hand
// shows, through the same touches a finger makes, so the whole route is played by presses alone
// and pays what a finger's play pays; it never answers a grown-up's question or leaves the game.

#include "app/AppDelegate.h"
#include "app/GrownUpGate.h"
#include "effects/HintHand.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/shop/Scene_Decoration.h"
#include "state/Keys.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/hint_follower.h"
#include "tests/game/journey_gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::Vec2;

namespace {

// Presses Space every `every` seconds until `done` or `limit` seconds have passed.
template <class Done>
bool pressUntil(engine::TestDriver& d, Done done, double limit, double every = 0.4) {
    const double until = d.time() + limit;
    while (d.time() < until) {
        if (done())
            return true;
        d.key(KeyCode::Press);
        d.advance(every);
    }
    return done();
}

std::vector<std::string> sceneNames(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.all("scene"))
        if (out.empty() || out.back() != e.text("name"))
            out.push_back(e.text("name"));
    return out;
}

} // namespace

TEST(KeyPlay, TheWholeRouteBySpaceAloneCleansTheShopAndServesOrders) {
    engine::TestDriver d;
    AppDelegate app;
    d.launch(app);
    // The bonus, the whole cleaning: the same 282 coins a finger's first day ends with.
    ASSERT_TRUE(pressUntil(
        d, [&] { return d.settings().getInteger(keys::kSelectionLock) == 1; }, 400));
    EXPECT_EQ(d.settings().getInteger("coin"), 282);
    // Three orders, design through checkout.
    ASSERT_TRUE(pressUntil(
        d, [&] { return d.settings().getInteger(keys::kLock) == 3; }, 900));

    const std::vector<std::string> scenes = sceneNames(d.trace());
    for (const char* name : {"Scene_DailyBonus", "Scene_Decoration", "Scene_Level_Selection",
                             "Scene_DressUp", "Scene_Counter"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
    EXPECT_EQ(d.trace().count("gate"), 0);
    EXPECT_EQ(d.trace().count("url"), 0);
    EXPECT_EQ(d.trace().count("exit"), 0);
}

TEST(KeyPlay, ACarryMovesTheThingAlongItsPathAndPaysAsAFingersDragDoes) {
    // The first piece of trash, thrown in by a finger and then, in a new game, by a press.
    struct Outcome {
        HintStep step;
        int coins = 0;
        std::vector<std::string> sounds;
    };
    auto play = [](bool byKey) {
        Outcome out;
        engine::TestDriver d;
        d.run(Scene_Decoration::createScene());
        Scene_Decoration* shop = d.layer<Scene_Decoration>();
        const auto hinted = gametest::awaitHint<Scene_Decoration>(d, "Scene_Decoration");
        EXPECT_TRUE(hinted);
        if (!hinted)
            return out;
        out.step = *hinted;
        d.trace().clear();
        if (byKey) {
            d.key(KeyCode::Press);
            const Vec2 start = shop->trash[0]->getPosition();
            d.advance(engine::KeyGesture::kCarry / 2);
            // Half-way, the piece is on its way: carried, off where it lay, not yet binned.
            EXPECT_TRUE(shop->holdingTrash);
            const Vec2 moved = shop->trash[0]->getPosition() - start;
            EXPECT_GT(std::hypot(moved.x, moved.y), 50);
            EXPECT_FALSE(shop->trashBinned[0]);
        } else {
            d.drag(hinted->from, hinted->to, engine::KeyGesture::kCarry);
        }
        d.advance(2.0);
        EXPECT_TRUE(shop->trashBinned[0]);
        EXPECT_FALSE(shop->trashBinned[1]);
        out.coins = shop->coinCount;
        for (const auto& e : d.trace().all("sound"))
            out.sounds.push_back(e.text("file"));
        return out;
    };
    const Outcome finger = play(false);
    const Outcome key = play(true);
    EXPECT_EQ(key.step, finger.step);
    EXPECT_EQ(key.coins, finger.coins);
    EXPECT_FALSE(key.sounds.empty());
    EXPECT_EQ(key.sounds, finger.sounds);
}

TEST(KeyPlay, SpaceNeverAnswersAGrownUpsQuestionNorLeavesTheGame) {
    engine::TestDriver d;
    d.run(Scene_Home::createScene());
    Scene_Home* home = d.layer<Scene_Home>();
    d.advance(6.0);
    d.tap(HintHand::spotOf(home->parentsButton));
    ASSERT_TRUE(GrownUpGate::current());
    for (int i = 0; i < 20; ++i) {
        d.key(KeyCode::Press);
        d.advance(0.5);
    }
    ASSERT_TRUE(GrownUpGate::current());
    EXPECT_TRUE(GrownUpGate::current()->entered.empty());
    EXPECT_EQ(gametest::gateEndings(d.trace()), std::vector<std::string>{});

    // Under the exit question the hand has no step: Space stays put, the game runs on.
    d.back(); // the gate closes
    d.advance(1.0);
    d.back(); // the exit question
    ASSERT_TRUE(home->exitShown);
    for (int i = 0; i < 10; ++i) {
        d.key(KeyCode::Press);
        d.advance(0.5);
    }
    EXPECT_TRUE(home->exitShown);
    EXPECT_EQ(d.trace().count("exit"), 0);
    EXPECT_EQ(d.trace().count("url"), 0);
}

TEST(KeyPlay, AGrownUpAtAKeyboardKeysTheDigitsOrUsesTheRing) {
    for (const bool byRing : {false, true}) {
        SCOPED_TRACE(byRing ? "ring" : "digits");
        engine::TestDriver d;
        d.run(Scene_Home::createScene());
        d.advance(6.0);
        d.tap(HintHand::spotOf(d.layer<Scene_Home>()->parentsButton));
        const auto q = gametest::lastGateQuestion(d.trace());
        ASSERT_TRUE(q);
        gametest::waitForGateToSettle(d, *q);
        // The ring goes over the pad's keys only, nothing of the scene beneath.
        d.key(KeyCode::Next);
        for (const engine::TraceEvent& e : d.trace().all("focus")) {
            const Vec2 at{static_cast<float>(e.integer("x")), static_cast<float>(e.integer("y"))};
            EXPECT_NE(std::find_if(q->choices.begin(), q->choices.end(),
                                   [at](const auto& c) { return c.second == at; }),
                      q->choices.end());
        }
        for (const Vec2 key : q->answerTaps()) {
            if (byRing) {
                // Round the pad until the ring is on the key, then press.
                for (int i = 0; i < 12; ++i) {
                    const auto box = d.director().focusRing().box();
                    ASSERT_TRUE(box);
                    if (box->containsPoint(key))
                        break;
                    d.key(KeyCode::Next);
                }
                d.key(KeyCode::Press);
            } else {
                const auto digit = std::find_if(q->choices.begin(), q->choices.end(),
                                                [key](const auto& c) { return c.second == key; });
                ASSERT_NE(digit, q->choices.end());
                d.key(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + digit->first));
            }
            d.advance(0.3);
        }
        EXPECT_EQ(gametest::gateEndings(d.trace()), std::vector<std::string>{"pass"});
    }
}

TEST(KeyPlay, AnyKeyIsTheChildDoingSomethingAndTheHandWaitsAgain) {
    for (const KeyCode key : {KeyCode::Next, KeyCode::Right, KeyCode::Press}) {
        SCOPED_TRACE(static_cast<int>(key));
        engine::TestDriver d;
        d.run(Scene_Home::createScene());
        const auto step = gametest::awaitHint<Scene_Home>(d, "Scene_Home");
        ASSERT_TRUE(step);
        d.advance(1.0);
        ASSERT_EQ(d.trace().count("hint"), 0);
        const double keyedAt = d.time();
        if (key == KeyCode::Press) {
            // A press does the step; it is the next scene's hand that waits then.
            d.key(key);
            d.advance(HintHand::kWait + 1.0);
            EXPECT_EQ(d.trace().count("hint", "scene", "Scene_Home"), 0);
            continue;
        }
        d.key(key);
        d.advance(HintHand::kWait - 0.1);
        EXPECT_EQ(d.trace().count("hint"), 0);
        d.advance(0.2);
        const auto hints = d.trace().all("hint");
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_NEAR(hints[0].t - keyedAt, HintHand::kWait, 0.05);
    }
}

TEST(KeyPlay, TheGrownUpsScanChoiceSetsTheRingGoingAtLaunch) {
    struct Case {
        int stored;     // parent_scan
        double seconds; // between the ring's steps; 0: it never moves by itself
    } cases[] = {{0, 0}, {15, 1.5}, {40, 4.0}, {17, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::TestDriver d;
        AppDelegate app;
        d.settings().setInteger("parent_scan", c.stored);
        d.launch(app);
        ASSERT_TRUE(journey::arrive(d, "Scene_Home"));
        d.advance(20.0);
        const std::vector<engine::TraceEvent> moves = d.trace().all("focus");
        if (c.seconds == 0) {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        ASSERT_GE(moves.size(), 3u);
        for (size_t i = 1; i < moves.size(); ++i)
            EXPECT_NEAR(moves[i].t - moves[i - 1].t, c.seconds, 1.0 / 60 + 1e-6);
    }
}

TEST(KeyPlay, TheRingOffersEveryPieceOfTrashAndCarriesTheOneChosen) {
    engine::TestDriver d;
    d.run(Scene_Decoration::createScene());
    Scene_Decoration* shop = d.layer<Scene_Decoration>();
    ASSERT_TRUE(gametest::awaitHint<Scene_Decoration>(d, "Scene_Decoration"));
    // Tab goes round the four pieces on the floor, each once.
    std::vector<Vec2> ringed;
    for (int i = 0; i < Scene_Decoration::kTrash; ++i) {
        d.key(KeyCode::Next);
        const auto box = d.director().focusRing().box();
        ASSERT_TRUE(box);
        ringed.push_back({box->midX(), box->midY()});
    }
    for (int k = 0; k < Scene_Decoration::kTrash; ++k) {
        const engine::Rect piece = shop->trash[k]->getBoundingBox();
        EXPECT_EQ(std::count_if(ringed.begin(), ringed.end(),
                                [&](Vec2 c) { return piece.containsPoint(c); }),
                  1)
            << k;
    }
    // The ring on a piece the hand does not point at: picked up, the ring on the bin, put in.
    const int chosen = 2;
    for (int i = 0; i < 8 && !d.director().focusRing().box()->containsPoint(
                                 HintHand::spotOf(shop->trash[chosen]));
         ++i)
        d.key(KeyCode::Next);
    d.key(KeyCode::Press);
    EXPECT_TRUE(shop->holdingTrash);
    EXPECT_EQ(shop->selectedIndex, chosen);
    EXPECT_TRUE(d.director().focusRing().box()->containsPoint(shop->dustbinPoint));
    d.key(KeyCode::Press);
    d.advance(2.0);
    EXPECT_TRUE(shop->trashBinned[chosen]);
    EXPECT_EQ(std::count(shop->trashBinned.begin(), shop->trashBinned.end(), true), 1);
}
