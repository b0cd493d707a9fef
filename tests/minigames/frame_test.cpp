// The frame every mini-game shares: countdown, one-second ticks, the time bar, the warning and
// finish sounds, the coins reaching "COINS" only at time-up, and the panel and top buttons.
// A bare game on the frame keeps these tests apart from any one game's rules.

#include "app/GrownUpGate.h"
#include "effects/HintHand.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/MiniGameFrame.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using gametest::atTick;
using gametest::kTick;

namespace {

// A game with nothing of its own: its count is fixed and it records its time-up hook.
class BareGame : public MiniGameFrame {
public:
    // The scene factory takes no arguments, so the rules travel through this static: open() sets
    // it, and the constructor reads it when the layer is built. It keeps its value, so a replay
    // made through newGameScene() gets the same rules.
    static inline MiniGameRules nextRules{};

    BareGame() : MiniGameFrame(nextRules) {}
    // The name given here is the one the trace reports when scenes are replaced, so the replay
    // tests look for "BareGame".
    static std::unique_ptr<engine::Scene> createScene() {
        return engine::Scene::withLayer<BareGame>("BareGame");
    }
    void eventHandler(engine::MenuItemImage* sender) { handleFrameButton(sender); }

    // Fixed result of timeUpCount(), shown on the panel's count label. It has nothing to do with
    // coins.
    int count = 7;
    // Set by onTimeUp(), so a test can tell that the frame called the hook.
    bool ownFlagCleared = false;

protected:
    void addBackground() override {}
    int timeUpCount() override { return count; }
    void onTimeUp() override { ownFlagCleared = true; }
    std::unique_ptr<engine::Scene> newGameScene() override { return createScene(); }
    void callButtonHandler(engine::MenuItemImage* sender) override { eventHandler(sender); }
};

constexpr Vec2 kTopHome{998, 590};
// The panel spots hold only once the panel stands at full size; while it grows in, its buttons are
// elsewhere and must be asked for their place.
constexpr Vec2 kPanelHome{388, 130};
constexpr Vec2 kPanelReplay{548, 140};
constexpr Vec2 kPanelMoreGames{708, 130};
// The one-second ticks run from the opening of the scene, so those at 1, 2 and 3 s fall in the
// countdown and the first to count comes at 4 s, half a second after play starts.
constexpr double kStart = 3.5;
constexpr double kTimeUp = 63.0; // the 60th tick of play: ticks come at 4, 5, ... 63 s

// Each test gets its own driver, with its own settings and trace. The game pointer is only
// borrowed from the running scene: once that scene has been replaced, a test must fetch the new
// layer from the driver.
class Frame : public ::testing::Test {
protected:
    // The rules have to be stored before createScene(), because the constructor copies them from
    // the static.
    void open(MiniGameRules rules = {}) {
        BareGame::nextRules = rules;
        d.run(BareGame::createScene());
        game = d.layer<BareGame>();
    }
    // Counts writes and not values, so a payout of zero coins shows up too. A test that sets
    // "COINS" itself adds one to the number.
    int coinsWrites() {
        int n = 0;
        for (const auto& e : d.trace().all("setting"))
            n += e.text("key") == "COINS";
        return n;
    }
    std::vector<double> sounds(const std::string& file) {
        return gametest::soundTimes(d.trace(), file);
    }
    std::vector<std::string> replacements() { return gametest::replacements(d.trace()); }

    engine::TestDriver d;
    BareGame* game = nullptr;
};

} // namespace

TEST_F(Frame, CountdownShowsFourNumbersAndStartsThePlayAtThreeAndAHalfSeconds) {
    open();
    EXPECT_EQ(gametest::messageTimes(d.trace(), "cacheSlot1").size(), 1u);
    // The gaps are uneven: 0.2 s between the first two pictures, then 0.8 s each.
    const std::vector<std::pair<double, std::string>> shown = {{1.0, "miniGame/mg_c_num_1.png"},
                                                               {1.2, "miniGame/mg_c_num_2.png"},
                                                               {2.0, "miniGame/mg_c_num_3.png"},
                                                               {2.8, "miniGame/mg_c_num_4.png"}};
    for (const auto& [t, picture] : shown) {
        d.advanceTo(t);
        EXPECT_EQ(game->countdownNumber->getTexture()->name, picture) << "at " << t;
    }
    // One tick either side of the start pins the moment down: step 3 still belongs to the
    // countdown, and step 4 starts the play and shrinks the number to nothing without changing its
    // picture.
    d.advanceTo(kStart - kTick);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->countdownStep, 3);
    d.advanceTo(kStart + kTick);
    EXPECT_TRUE(game->running);
    EXPECT_EQ(game->countdownStep, 4);
    EXPECT_EQ(game->countdownNumber->getScale(), 0.0f);
    EXPECT_EQ(game->countdownNumber->getTexture()->name, "miniGame/mg_c_num_4.png");
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(Frame, TicksDuringTheCountdownCountNothingAndPlayTicksComeEverySecond) {
    open();
    // Three ticks have passed by now, at 1, 2 and 3 s, and neither the seconds nor the bar may
    // have moved.
    d.advanceTo(4.0 - kTick);
    EXPECT_EQ(game->secondsLeft, 60);
    EXPECT_EQ(game->barPercent, 100.0f);
    d.advanceTo(4.0 + kTick);
    EXPECT_EQ(game->secondsLeft, 59);
    d.advanceTo(5.0 - kTick);
    EXPECT_EQ(game->secondsLeft, 59);
    d.advanceTo(5.0 + kTick);
    EXPECT_EQ(game->secondsLeft, 58);
    // Each counted second takes 1.66 off the bar, so two leave 96.68.
    EXPECT_NEAR(game->barPercent, 100.0 - 2 * 1.66, 1e-4);
}

TEST_F(Frame, AFullGameEmptiesTheBarSoundsTheWarningElevenTimesAndPaysOutOnce) {
    // A purse that is not empty shows that the winnings are added: 4 + 3 makes 7. This write is
    // the first of the two that coinsWrites() finds.
    d.settings().setInteger("COINS", 4);
    open();
    d.advanceTo(20);
    game->coinAward();
    game->coinAward();
    d.advanceTo(40);
    game->coinAward();
    d.advanceTo(kTimeUp - kTick);
    EXPECT_EQ(coinsWrites(), 1) << "only the test's own write before time-up";
    // After 59 ticks the bar stands at 2.06. A sixtieth step of 1.66 would still leave 0.4, so the
    // exact zero expected at time-up cannot come from the steps alone.
    EXPECT_NEAR(game->barPercent, 100.0 - 59 * 1.66, 1e-3);
    EXPECT_EQ(game->coinCounter->getString(), "3");
    EXPECT_TRUE(sounds("miniGame/mg_m_finish.mp3").empty());

    d.advanceTo(kTimeUp + kTick);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->secondsLeft, 0);
    EXPECT_EQ(game->timeBarFill->getPercentage(), 0.0f);
    EXPECT_EQ(d.settings().getInteger("COINS"), 7);
    EXPECT_EQ(coinsWrites(), 2);
    // This 7 is the game's fixed count; that the purse also holds 7 is a coincidence. The coins
    // won are on the other label.
    EXPECT_EQ(game->countLabel->getString(), "7");
    EXPECT_EQ(game->coinsLabel->getString(), "3");
    EXPECT_TRUE(game->ownFlagCleared);
    ASSERT_EQ(gametest::messageTimes(d.trace(), "showSlot2").size(), 1u);
    EXPECT_TRUE(atTick(gametest::messageTimes(d.trace(), "showSlot2")[0], kTimeUp));

    // Warnings at 10 .. 1 seconds left, one a second, and the last after the finish sound.
    std::vector<double> warnings = sounds("miniGame/mg_m_time.mp3");
    ASSERT_EQ(warnings.size(), 11u);
    // At 53 s fifty ticks have counted and 10 seconds are left; the eleventh warning falls on 63
    // s, with none left.
    for (int k = 0; k < 11; ++k)
        EXPECT_TRUE(atTick(warnings[k], 53.0 + k)) << k;
    const std::vector<double> finish = sounds("miniGame/mg_m_finish.mp3");
    ASSERT_EQ(finish.size(), 1u);
    const auto& events = d.trace().events();
    // Searches from the end, so it gives the place of the last time a file was sounded. Times
    // cannot settle the order here, as both sounds fall on the same tick. It returns 0 for a file
    // never sounded, which would pass as "earlier", so the counts are asserted first.
    auto at = [&](const std::string& file) {
        for (size_t i = events.size(); i-- > 0;)
            if (events[i].event == "sound" && events[i].text("file") == file)
                return i;
        return size_t{0};
    };
    EXPECT_LT(at("miniGame/mg_m_finish.mp3"), at("miniGame/mg_m_time.mp3"));

    // The panel pops in half a second later; nothing changes afterwards.
    d.advanceTo(kTimeUp + 0.5);
    // Half a second after time-up the panel is only about to grow; it needs the next half second
    // to reach full size.
    EXPECT_EQ(game->timeUpPanel->getScale(), 0.0f);
    d.advanceTo(kTimeUp + 1.0);
    EXPECT_FLOAT_EQ(game->timeUpPanel->getScale(), 1.0f);
    d.advanceTo(kTimeUp + 5.0);
    EXPECT_EQ(game->timeBarFill->getPercentage(), 0.0f);
    EXPECT_EQ(sounds("miniGame/mg_m_time.mp3").size(), 11u);
    EXPECT_EQ(coinsWrites(), 2);
    // The timer goes on ticking after time-up, so the game's own state has to keep later ticks
    // from sounding, counting or paying again.
    EXPECT_TRUE(game->isScheduled("timer"));
}

TEST_F(Frame, ACoinFliesFromItsStartIntoTheCounterWithoutTouchingTheStore) {
    open({.coinsPerAward = 3, .coinStart = Vec2{548, 180}});
    d.advanceTo(10);
    game->coinAward();
    // The winnings grow at once, while the coin is still at its start; the flight is only for
    // show.
    EXPECT_EQ(game->gameCoins, 3);
    EXPECT_EQ(game->flyingCoin->getPosition(), (Vec2{548, 180}));
    EXPECT_TRUE(game->flyingCoin->isVisible());
    d.advance(0.6);
    EXPECT_EQ(game->flyingCoin->getPosition(), (Vec2{143, 586}));
    EXPECT_FALSE(game->flyingCoin->isVisible());
    EXPECT_EQ(game->coinCounter->getString(), "3");
    EXPECT_EQ(game->coinParticles->getPosition(), (Vec2{143, 586}));
    // A place given with the award wins over the coinStart of the rules.
    game->coinAward({300, 400});
    EXPECT_EQ(game->flyingCoin->getPosition(), (Vec2{300, 400}));
    EXPECT_EQ(game->gameCoins, 6);
    // Checks for writes to any setting, not just "COINS".
    EXPECT_TRUE(d.trace().all("setting").empty());
}

namespace {

struct TopHomeCase {
    const char* name;
    // Seconds after the scene opens at which the home button is tapped.
    double at;
    // Whether the rules stop the timer on the press; if not, the old game ticks on under the fade.
    bool cleanUp;
};

void PrintTo(const TopHomeCase& c, std::ostream* os) {
    *os << c.name;
}

// Frame is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class FrameTopHome : public Frame, public ::testing::WithParamInterface<TopHomeCase> {};

} // namespace

TEST_P(FrameTopHome, LeavesForANewHubAndNeverPaysOut) {
    const TopHomeCase& c = GetParam();
    MiniGameRules rules;
    rules.cleanUpBeforeTopHome = c.cleanUp;
    open(rules);
    // One coin is won before leaving, even in the countdown cases, so there are winnings that must
    // not be paid.
    game->coinAward();
    d.advanceTo(c.at);
    d.tap(kTopHome);
    EXPECT_TRUE(game->buttonGuard);
    EXPECT_EQ(sounds("miniGame/mg_m_click.mp3").size(), 1u);
    EXPECT_EQ(replacements(), std::vector<std::string>{"miniSelection"});
    // A game that keeps running through the fade still reaches no time-up in it.
    EXPECT_EQ(game->isScheduled("timer"), !c.cleanUp);
    // In the case tapped at 62.5 s this passes the tick at 63 s with the timer still running, the
    // one moment when a payout could slip in.
    d.advance(0.9);
    EXPECT_EQ(game->isScheduled("timer"), !c.cleanUp);
    d.advance(2.0);
    ASSERT_NE(d.layer<miniSelection>(), nullptr);
    EXPECT_EQ(coinsWrites(), 0);
    EXPECT_TRUE(gametest::messageTimes(d.trace(), "showSlot2").empty());
    EXPECT_TRUE(sounds("miniGame/mg_m_finish.mp3").empty());
}

INSTANTIATE_TEST_SUITE_P(
    When, FrameTopHome,
    ::testing::Values(TopHomeCase{"countdown", 2.0, true}, TopHomeCase{"play", 30.0, true},
                      TopHomeCase{"lastSecondKeptRunning", kTimeUp - 0.5, false},
                      TopHomeCase{"countdownKeptRunning", 1.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Before time-up and while the panel grows in (its buttons moving and small under a finger),
// no panel button answers; once it stands, they do.
TEST_F(Frame, PanelButtonsAreOutOfReachUntilThePanelHasPoppedIn) {
    open();
    // The panel grows from 63.5 to 64 s, so the last three moments catch it at different sizes on
    // the way.
    for (const double at : {30.0, kTimeUp + 0.65, kTimeUp + 0.75, kTimeUp + 0.85}) {
        SCOPED_TRACE(at);
        d.advanceTo(at);
        for (const engine::MenuItemImage* button :
             {game->panelMoreGamesButton, game->panelReplayButton, game->panelHomeButton}) {
            // Asked afresh at each moment, since the buttons move with the growing panel.
            const Vec2 spot = HintHand::spotOf(button);
            d.down(spot);
            d.up(spot);
        }
        EXPECT_TRUE(gametest::messageTimes(d.trace(), "moreGames").empty());
        EXPECT_TRUE(sounds("miniGame/mg_m_click.mp3").empty());
        EXPECT_TRUE(replacements().empty());
        // A press that was ignored must not leave the guard set either, or the replay tapped below
        // would be locked out.
        EXPECT_FALSE(game->buttonGuard);
    }
    d.advanceTo(kTimeUp + 1.0);
    d.tap(kPanelReplay);
    d.advance(0.3);
    EXPECT_EQ(replacements(), std::vector<std::string>{"BareGame"});
}

// Each press asks a grown-up first: turned away once, answered the second time.
TEST_F(Frame, MoreGamesCanBePressedAgainAndAgain) {
    open();
    d.advanceTo(kTimeUp + 1.0);
    d.tap(kPanelMoreGames);
    // This button does not leave the scene, so it must not take the guard that the home and replay
    // buttons hold.
    EXPECT_FALSE(game->buttonGuard);
    EXPECT_TRUE(d.platform().urls.empty());
    d.back();
    d.advance(GrownUpGate::kLingerSeconds + 0.1); // the closed gate has left
    d.tap(kPanelMoreGames);
    d.advance(0.1);
    // The second press pulses the button as the first did: down to about 0.8 after 0.1 s and back
    // to full size by 0.3 s.
    EXPECT_NEAR(game->panelMoreGamesButton->getScaleX(), 0.8, 0.05);
    d.advance(0.2);
    EXPECT_FLOAT_EQ(game->panelMoreGamesButton->getScaleX(), 1.0f);
    ASSERT_TRUE(gametest::answerGate(d));
    // Both presses send the message, but only the one that passed the gate opens an address.
    EXPECT_EQ(gametest::messageTimes(d.trace(), "moreGames").size(), 2u);
    EXPECT_EQ(gametest::gateEndings(d.trace()), (std::vector<std::string>{"close", "pass"}));
    EXPECT_EQ(d.platform().urls.size(), 1u);
    EXPECT_EQ(sounds("miniGame/mg_m_click.mp3").size(), 2u);
    EXPECT_TRUE(replacements().empty());
}

// "More games" opens the grown-up gate over a panel that goes on waiting for play again, so
// only the hand's own care keeps it from pointing through the question: however long the
// grown-up takes, no hand shows; once the gate has gone, the hand comes back to the panel.
TEST_F(Frame, NoHintOverTheGrownUpGateHoweverLongItStands) {
    open();
    d.advanceTo(kTimeUp + 1.5);
    // Without a step to show, the missing hints below would prove nothing about the gate.
    ASSERT_TRUE(game->nextStep()) << "the panel is in and waits for play again";
    d.tap(kPanelMoreGames);
    ASSERT_NE(GrownUpGate::current(), nullptr);
    // Hints may have been shown before the gate opened, so only the change in the count matters.
    const int hints = d.trace().count("hint");
    d.advance(12.0);
    ASSERT_NE(GrownUpGate::current(), nullptr) << "the question still stands";
    EXPECT_TRUE(game->nextStep()) << "the panel still has a next step to show";
    EXPECT_EQ(d.trace().count("hint"), hints);

    d.back(); // turned away: the gate leaves, the panel is the child's again
    d.advance(6.0);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_GT(d.trace().count("hint"), hints);
}

TEST_F(Frame, PanelHomeLeavesAfterItsPulseAndLocksOutTheReplay) {
    open();
    d.advanceTo(kTimeUp + 1.0);
    const double pressed = d.time();
    d.tap(kPanelHome);
    d.advance(0.1);
    // Falls inside the home button's pulse, when the guard is already set: no second click sounds
    // and the scene to come stays the hub.
    d.tap(kPanelReplay);
    EXPECT_EQ(sounds("miniGame/mg_m_click.mp3").size(), 1u);
    EXPECT_TRUE(replacements().empty());
    d.advance(0.15);
    ASSERT_EQ(replacements(), std::vector<std::string>{"miniSelection"});
    EXPECT_TRUE(atTick(gametest::times(d.trace(), "scene", "op", "replace")[0], pressed + 0.2));
    EXPECT_FALSE(game->isScheduled("timer"));
    // The one write is from time-up itself; leaving by the panel must not pay a second time.
    EXPECT_EQ(coinsWrites(), 1);
}

TEST_F(Frame, ReplayStartsTheSameGameAfreshWithAFullBar) {
    open();
    d.advanceTo(kTimeUp + 1.0);
    d.tap(kPanelReplay);
    d.advance(0.25);
    EXPECT_EQ(replacements(), std::vector<std::string>{"BareGame"});
    // Long enough for the new scene to take over, yet still within its 3.5 s countdown, so its
    // seconds and bar must be untouched.
    d.advance(1.0);
    BareGame* again = d.layer<BareGame>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, game);
    EXPECT_EQ(again->secondsLeft, 60);
    EXPECT_EQ(again->timeBarFill->getPercentage(), 100.0f);
    EXPECT_FALSE(again->buttonGuard);
    EXPECT_EQ(gametest::messageTimes(d.trace(), "cacheSlot1").size(), 2u);
}

namespace {

struct GuardCase {
    bool clearAtTimeUp;
    // Whether the panel's home button answers afterwards: a guard still set at time-up blocks it.
    bool homeWorks;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << (c.clearAtTimeUp ? "cleared at time-up" : "kept at time-up");
}

class FrameGuardAtTimeUp : public Frame, public ::testing::WithParamInterface<GuardCase> {};

} // namespace

// A game that holds buttonGuard as its own flag when the time runs out.
TEST_P(FrameGuardAtTimeUp, ClearedOnlyByTheRuleThatAsksForIt) {
    MiniGameRules rules;
    rules.clearGuardAtTimeUp = GetParam().clearAtTimeUp;
    open(rules);
    d.advanceTo(50);
    // Set in mid-play and never released by the test, so only the time-up rule can clear it.
    game->buttonGuard = true;
    d.advanceTo(kTimeUp + 1.0);
    EXPECT_EQ(game->buttonGuard, !GetParam().clearAtTimeUp);
    d.tap(kPanelHome);
    // The panel's home button replaces the scene 0.2 s after the press, so 0.3 s is enough to see
    // whether it worked.
    d.advance(0.3);
    EXPECT_EQ(replacements().size(), GetParam().homeWorks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rule, FrameGuardAtTimeUp,
                         ::testing::Values(GuardCase{true, true}, GuardCase{false, false}));
