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
#include <set>
#include <string>

using namespace gametest;
using engine::Vec2;

namespace {

constexpr Vec2 kRate{68, 270};
constexpr Vec2 kMoreGames{68, 80};
constexpr Vec2 kMusicToggle{73, 460};
constexpr Vec2 kOnPanelBetweenButtons{458, 160};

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

    ASSERT_TRUE(answerGate(d));
    EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{"pass"});
    EXPECT_EQ(d.platform().urls,
              std::vector<std::string>{std::string("market://details?id=") + store::ownStoreId});
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_EQ(clicks(), 2); // the rate button, then the number
    // The gate is gone: the next tap on its spot is the home scene's again.
    d.step();
    EXPECT_EQ(d.scene()->layer<GrownUpGate>(), nullptr);
}

TEST_F(GateTest, WrongNumberBackKeyOrTapOutsideCloseItAndNothingOpens) {
    struct Case {
        const char* name;
        std::function<void(engine::TestDriver&)> act;
        const char* ending;
        bool wrongSound;
    };
    const Case cases[] = {
        {"wrong number", [](engine::TestDriver& t) { answerGate(t, false); }, "fail", true},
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
        const int before = clicks();
        c.act(d);
        EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{c.ending});
        EXPECT_EQ(GrownUpGate::current(), nullptr);
        EXPECT_TRUE(d.platform().urls.empty());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(soundTimes(d.trace(), "m_wrong.mp3").size(), c.wrongSound ? 1u : 0u);
        // The home scene beneath heard none of it.
        EXPECT_FALSE(home->exitShown);
        EXPECT_FALSE(home->backPressed);
        EXPECT_EQ(getMusicState(), 1);
        EXPECT_TRUE(replacements(d.trace()).empty());
        d.advance(1.1);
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

TEST_F(GateTest, TheQuestionIsAWrittenSumWithThreeDifferentNumbers) {
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    std::set<int> answers, places;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        d.engine().random().seedSelfSeeded(seed);
        GrownUpGate* gate = openByRate();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->answer, gate->first + gate->second);
        EXPECT_GE(gate->answer, 11) << "a single digit is too easy to spot";
        EXPECT_EQ(gate->question->getString(), std::string("What is ") + words[gate->first] +
                                                   " plus " + words[gate->second] + "?");
        const std::set<int> distinct(gate->choices.begin(), gate->choices.end());
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_EQ(std::count(gate->choices.begin(), gate->choices.end(), gate->answer), 1);
        for (int i = 0; i < GrownUpGate::kChoices; ++i) {
            EXPECT_EQ(gate->choiceButtons[i]->getPosition(), GrownUpGate::kChoiceSpots[i]);
            if (gate->choices[i] == gate->answer)
                places.insert(i);
        }
        // What the trace says is what the screen shows.
        std::optional<GateQuestion> q = lastGateQuestion(d.trace());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->answer, gate->answer);
        ASSERT_EQ(q->choices.size(), 3u);
        for (int i = 0; i < GrownUpGate::kChoices; ++i) {
            EXPECT_EQ(q->choices[i].first, gate->choices[i]);
            EXPECT_EQ(q->choices[i].second, GrownUpGate::kChoiceSpots[i]);
        }
        answers.insert(gate->answer);
        d.back();
        d.advance(1.1);
    }
    EXPECT_GE(answers.size(), 5u);
    EXPECT_EQ(places.size(), 3u) << "the right number must not always stand in the same place";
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
