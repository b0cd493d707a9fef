// The mini-game hub: its winnings counter, the buttons popping in, the music it switches, its
// button guard, and the way into a game and back.

#include "app/MusicState.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniSelection.h"
#include "scenes/shop/Scene_DressUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using gametest::atTick;

namespace {

constexpr Vec2 kClose{998, 590};
constexpr Vec2 kGameSpot1{393, 460};

// Music calls as "play <file> loop|once" and "stop", in order.
std::vector<std::string> musicCalls(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.events()) {
        if (e.event == "music_stop")
            out.push_back("stop");
        if (e.event == "music")
            out.push_back("play " + e.text("file") + (e.flag("loop") ? " loop" : " once"));
    }
    return out;
}

class Hub : public ::testing::Test {
protected:
    // The music state is global and outlives a test, so it is switched back on here for the tests
    // that follow a case with the music off.
    ~Hub() override { setMusicState(1); }

    // The shoe design scene with the hub pushed over it, as its store panel does.
    void open() {
        d.run(Scene_DressUp::createScene());
        d.step();
        // Drops what the design scene recorded while opening, so that the music calls and scene
        // changes checked later begin with the hub.
        d.trace().clear();
        opened = d.time();
        d.director().pushScene(miniSelection::createScene(), engine::Transition::fade(1.0));
        d.step();
        hub = d.layer<miniSelection>();
    }
    // The hub on its own, for what it shows.
    void openAlone() {
        // opened keeps its 0 here, so times written as opened + t count from the start of the run.
        d.run(miniSelection::createScene());
        hub = d.layer<miniSelection>();
    }
    std::vector<std::string> scenes(const std::string& op) {
        std::vector<std::string> out;
        for (const auto& e : d.trace().all("scene"))
            if (e.text("op") == op)
                out.push_back(e.text("name"));
        return out;
    }
    int clicks() { return d.trace().count("sound", "file", "miniGame/mg_m_click.mp3"); }

    engine::TestDriver d;
    miniSelection* hub = nullptr;
    double opened = 0;
};

} // namespace

TEST_F(Hub, ShowsTheWaitingWinningsAndPopsItsButtonsInBetweenOneAndTwoSeconds) {
    d.settings().setInteger("COINS", 12);
    openAlone();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->coinCounter->getString(), "12");
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_choose.mp3"), 1);
    d.advanceTo(opened + 0.99);
    for (auto* button : hub->gameButtons)
        EXPECT_EQ(button->getScale(), 0.0f);
    d.advanceTo(opened + 1.5);
    // Half way through the second from 1 to 2 s the button has half its size and half a turn
    // behind it.
    EXPECT_NEAR(hub->gameButtons[0]->getScale(), 0.5, 0.03);
    EXPECT_NEAR(hub->gameButtons[0]->getRotation(), 180, 8);
    d.advanceTo(opened + 2.05);
    for (int k = 0; k < miniSelection::kGames; ++k) {
        EXPECT_FLOAT_EQ(hub->gameButtons[k]->getScale(), 1.0f) << k;
        EXPECT_NEAR(hub->gameButtons[k]->getPosition().y, hub->gameButtonSpots[k].y, 1e-3);
        // The height must be exact by now, but the sideways tolerance leaves room for a drift of
        // about ten points around the spot.
        EXPECT_NEAR(hub->gameButtons[k]->getPosition().x, hub->gameButtonSpots[k].x, 10.5);
    }
    EXPECT_NEAR(hub->background->getRotation(), 15 * 2.05, 0.5);
    EXPECT_FLOAT_EQ(hub->closeButton->getScale(), 0.9f);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(Hub, AFreshInstallShowsNoWinnings) {
    openAlone();
    EXPECT_EQ(hub->coinCounter->getString(), "0");
}

namespace {

struct MusicCase {
    int state;
    std::vector<std::string> calls;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << "music " << (c.state ? "on" : "off");
}

class HubMusic : public Hub, public ::testing::WithParamInterface<MusicCase> {};

} // namespace

TEST_P(HubMusic, EnteringStartsTheHubsOwnAndClosingPutsTheMainMusicBack) {
    setMusicState(GetParam().state);
    open();
    d.advance(2.5);
    d.tap(kClose);
    d.advance(0.3);
    EXPECT_EQ(scenes("pop").size(), 1u);
    EXPECT_EQ(musicCalls(d.trace()), GetParam().calls);
}

// With the music off both stops still happen, one on entering and one on closing, and no play
// follows. With it on, each stop is followed by the next tune, looped for the hub and played once
// for the main music.
INSTANTIATE_TEST_SUITE_P(Flag, HubMusic,
                         ::testing::Values(MusicCase{1,
                                                     {"stop", "play miniGame/mg_m_bg.mp3 loop",
                                                      "stop", "play m_bg.mp3 once"}},
                                           MusicCase{0, {"stop", "stop"}}));

TEST_F(Hub, CloseThenAGameButtonWithinTwoSecondsClosesTheHub) {
    open();
    d.advance(2.5);
    const double pressed = d.time();
    d.tap(kClose);
    d.advance(0.1);
    // The close takes effect 0.2 s after its press, so this tap lands half way through, on a hub
    // that is still there. The guard set by the first press must refuse it, without a second
    // click.
    d.tap(kGameSpot1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(hub->buttonGuard);
    d.advance(0.15);
    ASSERT_EQ(scenes("pop").size(), 1u);
    EXPECT_TRUE(atTick(gametest::times(d.trace(), "scene", "op", "pop")[0], pressed + 0.2));
    // A game opens half a second after its button is pressed, so two seconds would bring out a
    // replacement that the refused tap had left pending.
    d.advance(2.0);
    EXPECT_TRUE(scenes("replace").empty());
    EXPECT_EQ(d.layer<miniSelection>(), nullptr);
    EXPECT_NE(d.layer<Scene_DressUp>(), nullptr);
}

TEST_F(Hub, AGameButtonDuringThePopInFreezesTheOthersAndOpensItsGameHalfASecondLater) {
    open();
    d.advanceTo(opened + 1.5);
    // The pop-in is half done at this moment, so an animation left running would change the scale
    // within the next 0.3 s; an equal value afterwards shows that it was stopped.
    const float otherScale = hub->gameButtons[1]->getScale();
    const double pressed = d.time();
    d.tap(kGameSpot1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FLOAT_EQ(hub->gameButtons[0]->getScale(), 1.15f);
    d.advance(0.3);
    EXPECT_EQ(hub->gameButtons[1]->getScale(), otherScale);
    for (int k = 0; k < miniSelection::kGames; ++k)
        EXPECT_EQ(hub->gameButtons[k]->getPosition(), hub->gameButtonSpots[k]) << k;
    EXPECT_TRUE(scenes("replace").empty());
    d.advance(0.25);
    ASSERT_EQ(scenes("replace"), std::vector<std::string>{"miniPlay1"});
    EXPECT_TRUE(atTick(gametest::times(d.trace(), "scene", "op", "replace")[0], pressed + 0.5));
    // The replacement came 0.5 s after the press, so this is 0.95 s into the fade and the next
    // check is 1.15 s into it: the pair brackets a fade of one second.
    d.advance(0.9);
    EXPECT_TRUE(d.director().inTransition());
    d.advance(0.2);
    EXPECT_FALSE(d.director().inTransition());
    EXPECT_NE(d.layer<miniPlay1>(), nullptr);
    // The game takes the hub's place on the stack, so the depth stays at two with the design scene
    // waiting underneath.
    EXPECT_EQ(d.director().stackDepth(), 2u);
}

TEST_F(Hub, ComingBackFromAGameShowsItsWinnings) {
    open();
    d.advance(2.5);
    // The first grid: fish, the first pair, two by two, the odd tile at (458, 180).
    d.engine().random().scriptStandard({0, 0, 2, 2, 0, 0, 0});
    d.tap(kGameSpot1);
    d.advance(0.5 + 1.1);
    miniPlay1* game = d.layer<miniPlay1>();
    ASSERT_NE(game, nullptr);
    d.advance(3.5);
    ASSERT_TRUE(game->running);
    // Tap sound, then the next grid: first pair, two by two, one odd tile.
    d.engine().random().scriptStandard({0, 0, 2, 2, 3});
    // A raw 0 picks the lowest count, one odd tile for a grid of two by two, which uses up the
    // single record 3 scripted above.
    d.engine().random().scriptSelfSeeded({0});
    d.tap({458, 180});
    EXPECT_EQ(game->gameCoins, 1);
    // Winnings of an earlier visit still wait: the design scene underneath is paused.
    d.settings().setInteger("COINS", 5);
    d.advance(60);
    EXPECT_EQ(d.settings().getInteger("COINS"), 6);

    d.trace().clear();
    d.tap({388, 130});
    d.advance(0.3);
    miniSelection* again = d.layer<miniSelection>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(scenes("replace"), std::vector<std::string>{"miniSelection"});
    EXPECT_EQ(again->coinCounter->getString(), "6");
    EXPECT_EQ(musicCalls(d.trace()),
              (std::vector<std::string>{"stop", "play miniGame/mg_m_bg.mp3 loop"}));
    EXPECT_EQ(d.director().stackDepth(), 2u);

    // Closed, the hub hands back to the design scene, which takes the winnings in.
    d.advance(1.0);
    d.tap(kClose);
    d.advance(0.2 + 0.2 + gametest::kTick);
    EXPECT_NE(d.layer<Scene_DressUp>(), nullptr);
    // The design scene moves the balance from COINS to coin and zeroes the first, so the same
    // winnings can't be taken in twice.
    EXPECT_EQ(d.settings().getInteger("coin"), 6);
    EXPECT_EQ(d.settings().getInteger("COINS"), 0);
}
