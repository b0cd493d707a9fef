// The grown-up gate in front of the links out of the game, played on the home scene: its rate
// and more-games buttons and the four promoted apps of its exit dialog.

#include "app/GrownUpGate.h"
#include "app/MusicState.h"
#include "app/StoreIds.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_Home.h"
#include "state/Points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

using namespace gametest;
using engine::Vec2;

namespace {

constexpr Vec2 kRate{68, 270};
constexpr Vec2 kMoreGames{68, 80};
constexpr Vec2 kMusicToggle{73, 460};
constexpr Vec2 kPlay{548, 250};
constexpr Vec2 kOnPanelBetweenButtons{492, 224};

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setMusicState(1);
        d.run(Scene_Home::createScene());
        home = d.layer<Scene_Home>();
        d.advanceTo(6.0);
        d.trace().clear();
    }

    // Taps the rate button and finds the gate it opened.
    GrownUpGate* openByRate() {
        d.tap(kRate);
        return GrownUpGate::current();
    }
    GateQuestion question() { return lastGateQuestion(d.trace()).value(); }
    void settle() { waitForGateToSettle(d, question()); }
    int clicks() { return static_cast<int>(soundTimes(d.trace(), "m_click.mp3").size()); }

    engine::TestDriver d;
    Scene_Home* home = nullptr;
};

} // namespace

TEST_F(GateTest, TheRightNumberOpensTheLinkOnce) {
    GrownUpGate* gate = openByRate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(messageTimes(d.trace(), "rateUs").size(), 1u);
    EXPECT_TRUE(d.platform().urls.empty()) << "nothing opens before a grown-up answers";

    settle();
    const std::vector<Vec2> keys = question().answerTaps();
    ASSERT_EQ(keys.size(), 2u);
    d.tap(keys[0]);
    EXPECT_TRUE(gateEndings(d.trace()).empty()) << "one digit is not the answer";
    EXPECT_EQ(gate->entered, std::to_string(gate->answer).substr(0, 1));
    d.advance(0.3);
    d.tap(keys[1]);
    EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{"pass"});
    EXPECT_EQ(d.platform().urls,
              std::vector<std::string>{std::string("market://details?id=") + store::ownStoreId});
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_EQ(clicks(), 3); // the rate button, then the two digits
    // Gone from the screen at once, from the scene a moment later.
    EXPECT_FALSE(gate->panel->isVisible());
    d.advance(GrownUpGate::kLingerSeconds + 0.1);
    EXPECT_EQ(d.scene()->layer<GrownUpGate>(), nullptr);
    EXPECT_EQ(d.platform().urls.size(), 1u);
}

TEST_F(GateTest, WrongNumberBackKeyOrTapOutsideCloseItAndNothingOpens) {
    struct Case {
        const char* name;
        std::function<void(engine::TestDriver&)> act;
        const char* ending;
        bool wrongSound;
    };
    const Case cases[] = {
        {"wrong first digit", [](engine::TestDriver& t) { answerGate(t, false); }, "fail", true},
        {"right first digit, wrong second",
         [](engine::TestDriver& t) {
             const GateQuestion q = lastGateQuestion(t.trace()).value();
             t.tap(q.answerTaps()[0]);
             t.step(6);
             t.tap(q.spotOfDigit((q.answer % 10 + 1) % 10));
         },
         "fail", true},
        {"back key", [](engine::TestDriver& t) { t.back(); }, "close", false},
        {"tap outside",
         [](engine::TestDriver& t) {
             t.tap({1000, 600});
         },
         "close", false},
        {"tap outside on a button beneath", [](engine::TestDriver& t) { t.tap(kMusicToggle); },
         "close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.trace().clear();
        ASSERT_NE(openByRate(), nullptr);
        settle();
        const int before = clicks();
        c.act(d);
        EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{c.ending});
        EXPECT_EQ(GrownUpGate::current(), nullptr);
        EXPECT_TRUE(d.platform().urls.empty());
        EXPECT_EQ(clicks(),
                  before + (std::string(c.name).find("second") != std::string::npos ? 2 : 1));
        EXPECT_EQ(soundTimes(d.trace(), "m_wrong.mp3").size(), c.wrongSound ? 1u : 0u);
        // The home scene beneath heard none of it.
        EXPECT_FALSE(home->exitShown);
        EXPECT_FALSE(home->backPressed);
        EXPECT_EQ(getMusicState(), 1);
        EXPECT_TRUE(replacements(d.trace()).empty());
        d.advance(1.1);
    }
}

// A child who taps rate us and then, a moment later, wherever the keys are, or whose other
// finger was already down, answers nothing: only touches begun once the gate has stood for a
// second count.
TEST_F(GateTest, TouchesBegunBeforeTheGateOrInItsFirstSecondAnswerNothing) {
    // A finger put down before the gate opens and lifted on the keys after it settles.
    d.director().touchBegan(7, {900, 500});
    GrownUpGate* gate = openByRate();
    ASSERT_NE(gate, nullptr);
    const GateQuestion q = question();
    const std::vector<Vec2> keys = q.answerTaps();
    // Taps on the right keys, and outside the panel, in the first second.
    d.advance(0.1);
    d.tap(keys[0]);
    d.advance(0.3);
    d.tap(keys[1]);
    d.tap({1000, 600});
    // A finger put down in the first second and lifted on the first key after it.
    d.advance(0.3);
    d.director().touchBegan(8, {keys[0].x + 10, keys[0].y});
    settle();
    d.director().touchMoved(7, keys[0]);
    d.director().touchEnded(7, keys[0]);
    d.director().touchMoved(8, keys[0]);
    d.director().touchEnded(8, keys[0]);
    d.step();
    EXPECT_EQ(GrownUpGate::current(), gate) << "still asking";
    EXPECT_EQ(gate->entered, "");
    EXPECT_TRUE(gateEndings(d.trace()).empty());
    EXPECT_TRUE(d.platform().urls.empty());
    EXPECT_EQ(clicks(), 1); // only the rate button
    EXPECT_TRUE(replacements(d.trace()).empty());
    // A grown-up's answer, once it has settled, still opens the link.
    ASSERT_TRUE(answerGate(d));
    EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{"pass"});
}

// A double tap on the last key, or a finger still down when the gate ends, never reaches the
// button beneath: the ended gate swallows touches until every finger is lifted and a moment
// has passed.
TEST_F(GateTest, AnEndedGateSwallowsTouchesUntilEveryFingerIsLifted) {
    struct Case {
        const char* name;
        bool pass;
    };
    for (const Case c : {Case{"passed", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        engine::TestDriver t;
        t.run(Scene_Home::createScene());
        t.advanceTo(6.0);
        t.tap(kRate);
        GrownUpGate* gate = GrownUpGate::current();
        ASSERT_NE(gate, nullptr);
        const GateQuestion q = lastGateQuestion(t.trace()).value();
        waitForGateToSettle(t, q);
        const Vec2 last = c.pass ? q.answerTaps()[1] : q.wrongFirstKey();
        if (c.pass) {
            t.tap(q.answerTaps()[0]);
            t.step(6);
        }
        t.tap(last);
        ASSERT_EQ(gateEndings(t.trace()), std::vector<std::string>{c.pass ? "pass" : "fail"});
        // The second tap of the double tap, then taps on home's play and rate buttons.
        t.advance(0.15);
        t.tap(last);
        t.tap(kPlay);
        t.tap(kRate);
        // A finger put down before the moment is over and held past it.
        t.director().touchBegan(9, kPlay);
        t.advance(GrownUpGate::kLingerSeconds + 0.5);
        EXPECT_NE(t.scene()->layer<GrownUpGate>(), nullptr) << "held while a finger is down";
        t.director().touchEnded(9, kPlay);
        t.step();
        EXPECT_EQ(t.scene()->layer<GrownUpGate>(), nullptr);
        EXPECT_EQ(messageTimes(t.trace(), "rateUs").size(), 1u);
        EXPECT_TRUE(replacements(t.trace()).empty()) << "home's play heard nothing";
        EXPECT_EQ(t.platform().urls.size(), c.pass ? 1u : 0u);
        // Then home's buttons are the child's again.
        t.tap(kRate);
        EXPECT_EQ(messageTimes(t.trace(), "rateUs").size(), 2u);
    }
}

// Taps at random over an open gate, as a child would make them: on the pad's keys only, or
// anywhere on the screen. Whichever, luck gets through far less than once in 50 gates.
TEST_F(GateTest, RandomTapsPassFewerThanOneGateInFifty) {
    struct Case {
        const char* name;
        bool keysOnly;
    };
    for (const Case c : {Case{"on the keys", true}, Case{"anywhere", false}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 taps(26);
        d.engine().random().seedSelfSeeded(26); // the same questions every run
        int gates = 0, passed = 0;
        for (; gates < 1000; ++gates) {
            d.trace().clear();
            ASSERT_NE(openByRate(), nullptr);
            settle();
            while (GrownUpGate::current()) {
                Vec2 p;
                if (c.keysOnly) {
                    p = GrownUpGate::kChoiceSpots[taps() % GrownUpGate::kKeys];
                } else {
                    p = {static_cast<float>(taps() % 1096), static_cast<float>(taps() % 640)};
                }
                d.tap(p);
                d.advance(0.25);
            }
            passed += gateEndings(d.trace()) == std::vector<std::string>{"pass"};
            d.advance(GrownUpGate::kLingerSeconds + 0.1);
            // Back to home if the tap outside reached nothing, or a link opened.
            ASSERT_EQ(d.scene()->name(), "Scene_Home");
        }
        EXPECT_LT(passed * 50, gates) << passed << " of " << gates;
    }
}

TEST_F(GateTest, WhileOpenItTakesEveryTouchAndTheBackKey) {
    ASSERT_NE(openByRate(), nullptr);
    // A tap on the panel between the numbers, a drag that starts on it and leaves it, and other
    // keys: the gate stays, silent, and the home scene does not react.
    const int before = clicks();
    d.tap(kOnPanelBetweenButtons);
    d.drag(kOnPanelBetweenButtons, kRate, 0.2);
    d.director().keyReleased(engine::KeyCode::Menu);
    EXPECT_NE(GrownUpGate::current(), nullptr);
    EXPECT_EQ(clicks(), before);
    EXPECT_TRUE(gateEndings(d.trace()).empty());
    EXPECT_EQ(messageTimes(d.trace(), "rateUs").size(), 1u);

    // The back key closes only the gate; the next one is the home scene's, and opens its exit
    // dialog.
    d.back();
    EXPECT_FALSE(home->exitShown);
    d.back();
    EXPECT_TRUE(home->exitShown);
}

TEST_F(GateTest, TheHintHandDoesNotPointUnderTheGate) {
    ASSERT_NE(openByRate(), nullptr);
    d.advance(12.0);
    EXPECT_EQ(d.trace().count("hint"), 0);
    d.back();
    d.advance(6.0);
    EXPECT_EQ(d.trace().count("hint"), 1) << "once the gate is gone the wait starts again";
}

TEST_F(GateTest, EveryLinkOfTheHomeSceneWaitsForTheGate) {
    auto details = [](const char* id) {
        return std::string("https://") + store::webHost + "/store/apps/details?id=" + id;
    };
    struct Case {
        const char* message;
        Vec2 button;
        bool inExitDialog;
        std::string url;
    };
    const Case cases[] = {
        {"rateUs", kRate, false, std::string("market://details?id=") + store::ownStoreId},
        {"moreGames", kMoreGames, false,
         std::string("https://") + store::webHost +
             "/store/apps/developer?id=" + store::developerStoreId},
        {"icon1", points::kPromoIcons[0], true, details(store::promoStoreId1)},
        {"icon2", points::kPromoIcons[1], true, details(store::promoStoreId2)},
        {"icon3", points::kPromoIcons[2], true, details(store::promoStoreId3)},
        {"icon4", points::kPromoIcons[3], true, details(store::promoStoreId4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine::TestDriver t;
        t.run(Scene_Home::createScene());
        t.advanceTo(6.0);
        if (c.inExitDialog) {
            t.back();
            t.advance(1.1);
        }
        t.tap(c.button);
        EXPECT_EQ(messageTimes(t.trace(), c.message).size(), 1u);
        EXPECT_TRUE(t.platform().urls.empty());
        ASSERT_TRUE(answerGate(t));
        EXPECT_EQ(t.platform().urls, std::vector<std::string>{c.url});
    }
}

TEST_F(GateTest, TheQuestionIsAWrittenSumWithTwoDifferentDigits) {
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    std::set<int> answers;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        d.engine().random().seedSelfSeeded(seed);
        GrownUpGate* gate = openByRate();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->answer, gate->first + gate->second);
        EXPECT_GE(gate->answer, 12) << "two digits, never a double tap on one key";
        EXPECT_LE(gate->answer, 18);
        EXPECT_EQ(gate->question->getString(), std::string("What is ") + words[gate->first] +
                                                   " plus " + words[gate->second] + "?");
        EXPECT_EQ(gate->entry->getString(), "_ _");
        // Each digit once on the pad, and the trace says what the screen shows.
        std::optional<GateQuestion> q = lastGateQuestion(d.trace());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->answer, gate->answer);
        ASSERT_EQ(q->choices.size(), 10u);
        std::set<int> digits;
        for (int i = 0; i < GrownUpGate::kKeys; ++i) {
            EXPECT_EQ(gate->choiceButtons[i]->getPosition(), GrownUpGate::kChoiceSpots[i]);
            EXPECT_EQ(q->choices[i].first, gate->choices[i]);
            EXPECT_EQ(q->choices[i].second, GrownUpGate::kChoiceSpots[i]);
            digits.insert(gate->choices[i]);
        }
        EXPECT_EQ(digits.size(), 10u);
        answers.insert(gate->answer);
        d.back();
        d.advance(1.1);
    }
    EXPECT_GE(answers.size(), 5u);
}

TEST_F(GateTest, TheSameSeedAsksTheSameQuestion) {
    auto question = [](uint32_t seed) {
        engine::TestDriver t;
        t.engine().random().seedSelfSeeded(seed);
        t.run(Scene_Home::createScene());
        t.advanceTo(6.0);
        t.tap(kRate);
        t.back();
        t.advance(1.1);
        t.tap(kMoreGames);
        std::vector<std::vector<int>> asked;
        for (const engine::TraceEvent& e : t.trace().all("gate"))
            if (e.text("op") == "open") {
                std::vector<int> one{static_cast<int>(e.integer("answer"))};
                for (const auto& c : e.list("choices")->items)
                    one.push_back(static_cast<int>(c[0].second));
                asked.push_back(one);
            }
        return asked;
    };
    EXPECT_EQ(question(7).size(), 2u);
    EXPECT_EQ(question(7), question(7));
    EXPECT_NE(question(7), question(8));
}
