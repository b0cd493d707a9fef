/*
 * Plays the home scene on a simulated clock and checks what a player would see, hear and trigger:
 * the timed entry, the music switch, the play button, the exit dialog and the links behind the
 * grown-up gate. The fixture's driver runs the scene; tests move its time forward, tap fixed
 * screen points, then read the scene's own fields, the driver's trace of sounds, messages and
 * scene changes, and the fake platform's record of opened addresses and exit status. Stored
 * settings and the music state go in before the scene is created. Time only moves forward, so the
 * checks within a test stand in order of time.
 */
#include "app/GrownUpGate.h"
#include "app/MusicState.h"
#include "app/StoreIds.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Selection.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace gametest;
using engine::Vec2;

namespace {

// Taps go to screen points, not to button objects, so these must follow the layout. A moved button
// makes its test miss rather than fail to build.
constexpr Vec2 kPlay{548, 250};
constexpr Vec2 kRate{68, 270};
constexpr Vec2 kMoreGames{68, 80};
// Midway between the two faces, which rest at x 68 and x 78 on the same height, so one point
// serves whichever face is showing.
constexpr Vec2 kMusicToggle{73, 460}; // where both faces overlap
constexpr Vec2 kExitYes{350, 515};
constexpr Vec2 kExitNo{680, 515};

class HomeTest : public ::testing::Test {
protected:
    Scene_Home* start(int music = 1) {
        // The music state has to be set before the scene exists: which faces show depends on its
        // value at creation.
        setMusicState(music);
        d.run(Scene_Home::createScene());
        home = d.layer<Scene_Home>();
        return home;
    }
    // Past the whole entry, with every button in place.
    Scene_Home* startSettled(int music = 1) {
        start(music);
        d.advanceTo(6.0);
        // Drops what the entry itself traced, so sound and message counts in a settled test start
        // from zero.
        d.trace().clear();
        return home;
    }

    engine::TestDriver d;
    // Borrowed from the running scene, not owned. Once a test leaves the scene, it should be read
    // no more.
    Scene_Home* home = nullptr;
};

} // namespace

TEST_F(HomeTest, TitlePiecesDropOneAfterAnother) {
    start();
    ASSERT_NE(home, nullptr);
    // -1 stands for no piece dropped yet; from then on the index names the latest piece to start.
    EXPECT_EQ(home->titleIndex, -1);
    for (auto* piece : home->titlePieces)
        EXPECT_EQ(piece->getPosition(), Vec2(548, 1020));

    // Pieces start 0.3 seconds apart. Each is looked at 0.02 before its start, still at 1020, and
    // 0.05 after it, already lower; for the second piece that is 1.78 and 1.85.
    const double starts[] = {1.5, 1.8, 2.1};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        d.advanceTo(starts[i] - 0.02);
        EXPECT_EQ(home->titlePieces[i]->getPosition(), Vec2(548, 1020));
        d.advanceTo(starts[i] + 0.05);
        EXPECT_LT(home->titlePieces[i]->getPositionY(), 1020);
        EXPECT_EQ(home->titleIndex, static_cast<int>(i));
    }
    d.advanceTo(3.0);
    for (auto* piece : home->titlePieces)
        EXPECT_EQ(piece->getPosition(), Vec2(548, 320));

    const auto landings = soundTimes(d.trace(), "m_btn.mp3");
    // Stops here on a wrong count, because the loop below indexes three landings.
    ASSERT_EQ(landings.size(), 3u);
    // A piece falls for 0.4 seconds and sounds as it lands, so the sounds are due at 1.9, 2.2 and
    // 2.5.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(atTick(landings[i], starts[i] + 0.4)) << landings[i];
}

TEST_F(HomeTest, ShopkeeperAndSideButtonsSlideIn) {
    start();
    EXPECT_EQ(home->shopkeeper->getPosition(), Vec2(-548, 320));
    EXPECT_EQ(home->eyes->getPosition(), Vec2(548, 320));
    EXPECT_EQ(home->eyes->getParent(), home->shopkeeper);
    d.advanceTo(1.5);
    EXPECT_EQ(home->shopkeeper->getPosition(), Vec2(548, 320));

    // One side button's slide. The rows below must stay sorted by time, as the loop advances the
    // clock from one to the next; the two music faces share 4.3 because they arrive together.
    struct Arrival {
        engine::MenuItemImage* button;
        double at; // reaches its spot, before the little bounce
        Vec2 spot;
    };
    const Arrival arrivals[] = {{home->moreGamesButton, 3.5, {68, 80}},
                                {home->rateButton, 3.9, {68, 270}},
                                {home->soundButton, 4.3, {68, 460}},
                                {home->muteButton, 4.3, {78, 460}}};
    // A moment after 2.6 all four still wait off screen at x -352.
    d.advanceTo(2.6 + 0.02);
    for (const Arrival& a : arrivals)
        EXPECT_EQ(a.button->getPositionX(), -352);
    for (const Arrival& a : arrivals) {
        d.advanceTo(a.at);
        // Only x is compared here, with a small tolerance, since the bounce is about to begin. The
        // exact spot is checked at 5.0, when the bounces are over.
        EXPECT_NEAR(a.button->getPositionX(), a.spot.x, 0.01) << a.at;
    }
    d.advanceTo(5.0);
    for (const Arrival& a : arrivals)
        EXPECT_EQ(a.button->getPosition(), a.spot);
}

TEST_F(HomeTest, TheRevealRunsTwiceAtFourPointFiveSeconds) {
    start();
    d.advanceTo(4.48);
    EXPECT_FLOAT_EQ(home->playButton->getScale(), 0.0f);
    EXPECT_EQ(d.trace().count("sound", "file", "m_name.mp3"), 0);

    d.advanceTo(4.5);
    const auto names = soundTimes(d.trace(), "m_name.mp3");
    // Two sounds with the same time stamp are the evidence that the reveal runs twice at once, not
    // one after the other.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(atTick(names[0], 4.5));
    EXPECT_DOUBLE_EQ(names[0], names[1]);

    d.advanceTo(5.0);
    // Each of the two runs has turned the button 180 degrees by now, which adds up to 360; at 5.5
    // they have added 360 each, so 720.
    EXPECT_NEAR(home->playButton->getRotation(), 360, 0.5); // two half turns side by side
    EXPECT_NEAR(home->playButton->getScale(), 0.5f, 0.01f);
    d.advanceTo(5.5);
    EXPECT_NEAR(home->playButton->getRotation(), 720, 0.5);
    EXPECT_FLOAT_EQ(home->playButton->getScale(), 1.0f);

    // Two idle loops side by side: each spin turns the button 720 degrees.
    d.advanceTo(5.5 + 0.6 + 0.8 + 0.5);
    // Rotation adds up and is not wrapped at 360: 720 left from the reveal plus 720 from the idle
    // spin gives 1440 at 7.4 seconds.
    EXPECT_NEAR(home->playButton->getRotation(), 720 + 720, 0.5);
}

TEST_F(HomeTest, MusicOnAtCreationShowsOnlyTheSoundFace) {
    startSettled(1);
    EXPECT_TRUE(home->soundButton->isVisible());
    EXPECT_FALSE(home->muteButton->isVisible());
    EXPECT_EQ(d.trace().count("music"), 0);

    d.tap(kMusicToggle);
    EXPECT_EQ(getMusicState(), 0);
    EXPECT_TRUE(home->muteButton->isVisible());
    EXPECT_FALSE(home->soundButton->isVisible());
    EXPECT_EQ(d.trace().count("music_stop"), 1);

    d.tap(kMusicToggle);
    EXPECT_EQ(getMusicState(), 1);
    EXPECT_FALSE(home->muteButton->isVisible());
    EXPECT_TRUE(home->soundButton->isVisible());
    const auto music = d.trace().all("music");
    // The second tap starts the background music once, and the request carries no loop flag.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].text("file"), "m_bg.mp3");
    EXPECT_FALSE(music[0].flag("loop"));
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 2u);
}

// With music off both faces are visible, so the tap lands where they overlap. It must count as
// switching on, not be taken by the sound face as switching off.
TEST_F(HomeTest, MusicOffAtCreationShowsBothFacesAndTheFirstTapSwitchesItOn) {
    startSettled(0);
    EXPECT_TRUE(home->soundButton->isVisible());
    EXPECT_TRUE(home->muteButton->isVisible());
    d.tap(kMusicToggle);
    EXPECT_EQ(getMusicState(), 1);
    EXPECT_FALSE(home->muteButton->isVisible());
    EXPECT_TRUE(d.platform().musicPlaying);
}

TEST_F(HomeTest, RateAndMoreGamesSendTheirMessages) {
    startSettled();
    d.tap(kRate);
    ASSERT_TRUE(answerGate(d));
    d.tap(kMoreGames);
    ASSERT_TRUE(answerGate(d));
    EXPECT_EQ(messageTimes(d.trace(), "rateUs").size(), 1u);
    EXPECT_EQ(messageTimes(d.trace(), "moreGames").size(), 1u);
    // An address opens for each button once its gate has been answered correctly.
    EXPECT_EQ(d.platform().urls.size(), 2u);
    // Each button, then the two digits of each answer.
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 6u);
    EXPECT_TRUE(replacements(d.trace()).empty());
}

TEST_F(HomeTest, PlayLeadsToTheBonusOnlyWhenOneIsDue) {
    // Stored counts and the scene that play should open. From ARRVAL 1 up, the rows lead to the
    // bonus where DBCOUNT is exactly two higher: 6 and 8 do, 6 and 7 do not. Both at 0 lead to it
    // too.
    struct Case {
        int arrval, dbcount;
        const char* next;
    };
    const Case cases[] = {
        {0, 0, "Scene_DailyBonus"}, {1, 3, "Scene_DailyBonus"}, {1, 2, "Scene_Selection"},
        {1, 0, "Scene_Selection"},  {2, 4, "Scene_DailyBonus"}, {6, 8, "Scene_DailyBonus"},
        {6, 7, "Scene_Selection"},  {7, 8, "Scene_Selection"},  {9, 0, "Scene_Selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ARRVAL " << c.arrval << " DBCOUNT " << c.dbcount);
        // A fresh driver for each row keeps settings, trace and scene from leaking into the next
        // one; the fixture's own driver stays idle here.
        engine::TestDriver local;
        local.settings().setIntegers({{"ARRVAL", c.arrval}, {"DBCOUNT", c.dbcount}});
        local.run(Scene_Home::createScene());
        local.advanceTo(6.0);
        local.tap(kPlay);
        EXPECT_EQ(replacements(local.trace()), std::vector<std::string>{c.next});
        EXPECT_EQ(frame(local).transition, engine::TransitionKind::Fade);
        // Just over a second is enough for the fade to be finished.
        local.advance(1.05);
        EXPECT_FALSE(local.director().inTransition());
    }
}

TEST_F(HomeTest, PlayIsReadyAsSoonAsItShows) {
    start();
    // The button starts growing at 4.5 and is full size at 5.5, so this tap meets it small. With
    // neither count stored, play leads to the bonus, like the row with both at 0.
    d.advanceTo(4.6); // still growing
    d.tap(kPlay);
    EXPECT_EQ(replacements(d.trace()), std::vector<std::string>{"Scene_DailyBonus"});
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
}

TEST_F(HomeTest, BackOpensTheDialogAndIsLockedForOneSecond) {
    startSettled();
    EXPECT_FALSE(home->exitMenu->isVisible());
    const double opened = d.time();
    d.back();
    EXPECT_TRUE(home->exitShown);
    EXPECT_TRUE(home->exitMenu->isVisible());
    EXPECT_TRUE(home->exitPanel->isVisible());
    EXPECT_TRUE(home->exitShade->isVisible());
    EXPECT_EQ(home->exitShade->getOpacity(), 200);
    EXPECT_EQ(messageTimes(d.trace(), "showSlot1").size(), 1u);

    // Still inside the locked second. The look at 1.5 then shows that the early press was not kept
    // and played once the lock ended.
    d.advanceTo(opened + 0.95);
    d.back(); // dropped, not queued
    EXPECT_TRUE(home->exitShown);
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 1u);
    d.advanceTo(opened + 1.5);
    EXPECT_TRUE(home->exitShown);

    d.back();
    EXPECT_FALSE(home->exitShown);
    EXPECT_FALSE(home->exitMenu->isVisible());
    EXPECT_FALSE(home->exitPanel->isVisible());
    EXPECT_FALSE(home->exitShade->isVisible());
    EXPECT_EQ(messageTimes(d.trace(), "showSlot1").size(), 1u); // closing sends nothing
    // One click for each accepted press; the dropped one made no sound.
    EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").size(), 2u);
}

TEST_F(HomeTest, OtherKeysAreIgnored) {
    startSettled();
    d.director().keyReleased(engine::KeyCode::Menu);
    d.director().keyReleased(engine::KeyCode::Other);
    EXPECT_FALSE(home->exitShown);
    EXPECT_FALSE(home->backPressed);
    EXPECT_EQ(d.trace().count("sound"), 0);
}

TEST_F(HomeTest, YesEndsTheProcessAtOnceWithStatusZero) {
    startSettled();
    d.tap(kExitYes); // hidden dialog: nothing
    // -1 means that no exit has been asked for.
    EXPECT_EQ(d.platform().exitStatus, -1);
    d.back();
    d.tap(kExitYes);
    EXPECT_EQ(d.platform().exitStatus, 0);
    EXPECT_TRUE(d.director().hasEnded());
    EXPECT_EQ(d.trace().count("exit"), 1);
    EXPECT_TRUE(replacements(d.trace()).empty());
}

// With the grown-ups' exit switch on, the tick asks the grown-up gate first: a wrong answer or
// a tap beside the gate leaves the dialog up and the game running; the right answer ends it.
TEST_F(HomeTest, TheGrownUpsExitSwitchPutsTheGateBeforeTheEnd) {
    d.settings().setInteger(parents::kExitGate, 1);
    startSettled();
    d.back();
    d.tap(kExitYes);
    ASSERT_NE(GrownUpGate::current(), nullptr);
    EXPECT_EQ(d.platform().exitStatus, -1);
    // A wrong answer ends the gate with "fail". The second that follows would also reveal an exit
    // that came late.
    ASSERT_TRUE(answerGate(d, false));
    d.advance(1.0);
    EXPECT_EQ(d.platform().exitStatus, -1);
    EXPECT_TRUE(home->exitShown);

    d.tap(kExitYes);
    ASSERT_NE(GrownUpGate::current(), nullptr);
    // The gate must have settled before a tap beside it can count as closing it. The question is
    // read from the trace, which holds one because the gate is open.
    waitForGateToSettle(d, *lastGateQuestion(d.trace()));
    d.tap({60, 600}); // beside the gate's panel: it closes
    d.advance(1.0);
    EXPECT_EQ(gateEndings(d.trace()), (std::vector<std::string>{"fail", "close"}));
    EXPECT_EQ(d.platform().exitStatus, -1);
    EXPECT_TRUE(home->exitShown);

    d.tap(kExitYes);
    ASSERT_TRUE(answerGate(d));
    EXPECT_EQ(d.platform().exitStatus, 0);
    // One exit in all, so neither of the two earlier tries left one behind.
    EXPECT_EQ(d.trace().count("exit"), 1);
}

TEST_F(HomeTest, NoClosesTheDialog) {
    startSettled();
    d.back();
    d.tap(kExitNo);
    EXPECT_FALSE(home->exitShown);
    EXPECT_FALSE(home->exitMenu->isVisible());
    EXPECT_EQ(d.platform().exitStatus, -1);
    // Waits out the one-second lock begun by the first back press; sooner, the second press would
    // be dropped.
    d.advance(1.1);
    d.back(); // opens again
    EXPECT_TRUE(home->exitShown);
}

TEST_F(HomeTest, EachPromotionIconOpensItsApp) {
    const std::pair<Vec2, const char*> icons[] = {{{360, 360}, store::promoStoreId1},
                                                  {{660, 360}, store::promoStoreId2},
                                                  {{360, 200}, store::promoStoreId3},
                                                  {{660, 200}, store::promoStoreId4}};
    startSettled();
    d.back();
    // The dialog stays open after each answered gate, so the next icon can be tapped directly.
    // Messages count from 1: the first icon sends "icon1".
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        d.tap(icons[i].first);
        ASSERT_TRUE(answerGate(d));
        ASSERT_EQ(d.platform().urls.size(), i + 1);
        EXPECT_EQ(d.platform().urls[i], std::string("https://") + store::webHost +
                                            "/store/apps/details?id=" + icons[i].second);
        EXPECT_EQ(messageTimes(d.trace(), "icon" + std::to_string(i + 1)).size(), 1u);
    }
}

// The pulse runs from the start although the icons' parent is hidden: 0.9 at one second, 1.1 at
// two.
TEST_F(HomeTest, PromotionIconsPulseWhileHidden) {
    start();
    d.advanceTo(1.0);
    for (auto* icon : home->promoIcons) {
        EXPECT_FALSE(icon->getParent()->isVisible());
        EXPECT_NEAR(icon->getScale(), 0.9f, 1e-4);
    }
    d.advanceTo(2.0);
    for (auto* icon : home->promoIcons)
        EXPECT_NEAR(icon->getScale(), 1.1f, 1e-4);
}

TEST_F(HomeTest, EveryPictureAndSoundIsInThePack) {
    start();
    // Long enough for the whole entry and an idle spin; opening the dialog then brings its
    // pictures and click into the count.
    d.advanceTo(8.0);
    d.back();
    EXPECT_EQ(d.engine().assets().misses(), 0);
}

// With the exit dialog open, touches anywhere but on its own buttons do nothing: not the play
// button under its empty middle, not the side buttons beside it.
TEST_F(HomeTest, TheOpenExitDialogTakesEveryTouch) {
    startSettled();
    d.back();
    ASSERT_TRUE(home->exitShown);
    // Opening the dialog left a click and a message in the trace, which would spoil the zero
    // counts below.
    d.trace().clear();
    for (Vec2 p : {kPlay, kRate, kMoreGames, kMusicToggle, Vec2{548, 320}, Vec2{1000, 600}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        d.tap(p);
        d.drag(p, p + Vec2{40, 0}, 0.1);
    }
    // Gives a delayed reaction time to show up before the trace is read.
    d.advance(1.5);
    EXPECT_TRUE(replacements(d.trace()).empty());
    EXPECT_EQ(d.trace().count("message"), 0);
    EXPECT_EQ(d.trace().count("music"), 0);
    EXPECT_EQ(d.trace().count("music_stop"), 0);
    EXPECT_EQ(d.trace().count("sound"), 0);
    EXPECT_EQ(getMusicState(), 1);
    EXPECT_TRUE(home->exitShown);

    // Its own buttons still answer, and once it is closed the home buttons do too.
    d.tap(kExitNo);
    EXPECT_FALSE(home->exitShown);
    // The message is traced on the tap itself, so no gate answer is needed here.
    d.tap(kRate);
    EXPECT_EQ(messageTimes(d.trace(), "rateUs").size(), 1u);
}
