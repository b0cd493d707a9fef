// The grown-ups' corner on the home scene: its gate, what it keeps from the child, the sound
// switches it keeps in the store, and the fresh start that asks twice.

#include "app/AppDelegate.h"
#include "app/GrownUpGate.h"
#include "app/MusicState.h"
#include "app/Privacy.h"
#include "engine/core/Engine.h"
#include "game/GameTestSupport.h"
#include "scenes/front/ParentsCorner.h"
#include "scenes/front/Scene_Home.h"
#include "state/Keys.h"
#include "state/ParentSettings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using namespace gametest;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

// Fixed touch points on the home scene, so a test can touch there whatever layer lies on top at
// the time.
constexpr Vec2 kPlay{548, 250};
constexpr Vec2 kMusicToggle{73, 460};

fs::path freshFolder(const std::string& name) {
    // The process id keeps test processes running side by side out of each other's folders;
    // anything left under the same name is cleared before use.
    fs::path dir =
        fs::temp_directory_path() / ("tiptoe-parents-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The game launched on an install whose store holds `preset`, waiting on the home scene with
// its buttons in.
class Launched {
public:
    explicit Launched(const std::map<std::string, int>& preset, const std::string& name)
        : folder(freshFolder(name)) {
        {
            // The inner block ends this store's life before the driver opens the same folder, so
            // the game finds the preset on disk as a real launch would.
            engine::SettingsStore store(folder);
            for (const auto& [key, value] : preset)
                store.setInteger(key, value);
        }
        d = std::make_unique<engine::TestDriver>(engine::TestDriver::defaultAssetDir(), folder);
        app = std::make_unique<AppDelegate>();
        d->launch(*app);
        // Long enough for the splash to give way to home and the buttons to come in; the tests tap
        // by position straight afterwards.
        d->advanceTo(8.0);
    }
    ~Launched() {
        // The order matters: the app goes before the driver it was launched on, and both before
        // their folder is deleted. Left to the members' own destructors, they would go only after
        // this body had removed the folder.
        app.reset();
        d.reset();
        fs::remove_all(folder);
    }

    // Through the grown-up gate into the corner.
    ParentsCorner* openCorner() {
        // A gate that has just ended lingers a moment before it leaves.
        for (int i = 0; i < 120 && d->layer<GrownUpGate>(); ++i)
            d->step();
        d->tap(Scene_Home::kParentsButtonSpot);
        // Null when no gate came up or the answer was not accepted, so callers check the result
        // before they use the corner.
        if (!GrownUpGate::current() || !answerGate(*d))
            return nullptr;
        return ParentsCorner::current();
    }

    fs::path folder;
    std::unique_ptr<engine::TestDriver> d;
    std::unique_ptr<AppDelegate> app;
};

int count(const engine::Trace& trace, const std::string& event, const std::string& op) {
    return trace.count(event, "op", op);
}

} // namespace

TEST(ParentsCorner, ButtonStandsClearOfEveryOtherHomeControl) {
    Launched game({}, "button");
    Scene_Home* home = game.d->layer<Scene_Home>();
    ASSERT_NE(home, nullptr);
    const Vec2 at =
        engine::Vec2{home->parentsButton->getPositionX(), home->parentsButton->getPositionY()};
    // The button may move up to 80 units from (1036, 580) in any direction: at (1000, 520) the
    // distance is about 70 and passes.
    EXPECT_LE(std::hypot(at.x - 1036, at.y - 580), 80.0f);
    const engine::Rect box = home->parentsButton->getBoundingBox();
    EXPECT_GE(std::min(box.size.width, box.size.height), 48.0f) << "a finger's target";
    // The boxes are compared whether or not a button is showing, so both faces of the sound toggle
    // have to stay clear.
    for (const engine::MenuItemImage* other :
         {home->playButton, home->moreGamesButton, home->rateButton, home->soundButton,
          home->muteButton})
        EXPECT_FALSE(box.intersectsRect(other->getBoundingBox()));
}

TEST(ParentsCorner, GateThenCornerTakeEveryTouchAndTheBackKey) {
    Launched game({}, "swallow");
    engine::TestDriver& d = *game.d;
    // Cleared before the gate opens, not after: the gate's question is read back from the trace
    // below, and the later counts must not include the launch.
    d.trace().clear();

    d.tap(Scene_Home::kParentsButtonSpot);
    ASSERT_NE(GrownUpGate::current(), nullptr);
    EXPECT_EQ(ParentsCorner::current(), nullptr) << "nothing before the gate is answered";
    waitForGateToSettle(d, *lastGateQuestion(d.trace()));
    d.tap({68, 270}); // the rate button, outside the gate's panel: the gate closes, no more
    EXPECT_EQ(gateEndings(d.trace()), std::vector<std::string>{"close"});
    EXPECT_EQ(ParentsCorner::current(), nullptr);

    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(count(d.trace(), "parents", "open"), 1);
    // Each point holds a home control that would leave a mark if touched: a scene change, music
    // started or stopped, a web address opened or a rating message. The checks below look for
    // those marks.
    for (const Vec2 under : {kPlay, kMusicToggle, Vec2{68, 270}, Vec2{68, 80}}) {
        d.tap(under);
        d.advance(0.2);
    }
    // Gives a scene change that starts late the time to show up before the trace is checked.
    d.advance(1.2);
    EXPECT_TRUE(replacements(d.trace()).empty()) << "play under the corner changed the scene";
    EXPECT_TRUE(d.platform().urls.empty());
    EXPECT_EQ(d.trace().count("music"), 0);
    EXPECT_EQ(d.trace().count("music_stop"), 0);
    EXPECT_EQ(messageTimes(d.trace(), "rateUs").size(), 0u);

    d.back();
    EXPECT_EQ(ParentsCorner::current(), nullptr);
    // The one close belongs to the back key. Had a tap above closed the corner already, the back
    // key would have gone to home and shown the exit.
    EXPECT_EQ(count(d.trace(), "parents", "close"), 1);
    EXPECT_FALSE(d.layer<Scene_Home>()->exitShown) << "the back key reached the home scene";

    // Closed, home answers again.
    d.advance(1.2);
    d.back();
    EXPECT_TRUE(d.layer<Scene_Home>()->exitShown);
}

TEST(ParentsCorner, SwitchesAreKeptInTheStoreAndReadAsDefaultsWhenAbsent) {
    Launched game({}, "keep");
    engine::TestDriver& d = *game.d;
    EXPECT_TRUE(parents::voicesOn() && parents::soundsOn() && parents::musicOn());
    EXPECT_FALSE(parents::easyCarry());
    EXPECT_EQ(parents::breakMinutes(), 0);

    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    // One tap flips each switch from its default: voices, sounds and music go from 1 to 0, the
    // easy carry from 0 to 1.
    for (const Vec2 at : ParentsCorner::kSwitchSpots)
        d.tap(at);
    d.tap(ParentsCorner::kBreakSpots[2]);
    // A second store opened on the folder reads what is on disk, so this proves the taps were
    // saved and not just held in the running game. A missing key makes at() throw and fails the
    // test.
    const std::map<std::string, int> stored = engine::SettingsStore(game.folder).values();
    EXPECT_EQ(stored.at(parents::kVoices), 0);
    EXPECT_EQ(stored.at(parents::kSounds), 0);
    EXPECT_EQ(stored.at(parents::kMusic), 0);
    EXPECT_EQ(stored.at(parents::kEasyCarry), 1);
    EXPECT_EQ(stored.at(parents::kBreak), 30);
    EXPECT_EQ(parents::breakMinutes(), 30);

    d.tap(ParentsCorner::kCloseSpot);
    EXPECT_EQ(ParentsCorner::current(), nullptr);
    // With music switched off, home's toggle shows off.
    EXPECT_TRUE(d.layer<Scene_Home>()->muteButton->isVisible());
}

// Each kind switched off is never started, and the others still are: voices (the game's name
// as the play button arrives), other effects (the title's drops, the toggle's click) and the
// music the toggle starts.
TEST(ParentsCorner, EachSoundSwitchSilencesItsOwnKindOnly) {
    // The three flags say which kinds must be heard, and have to agree with the preset: a kind
    // stored as 0 is false here, an absent one true.
    struct Case {
        const char* name;
        std::map<std::string, int> preset;
        bool voices, effects, music;
    };
    const Case cases[] = {
        {"defaults", {}, true, true, true},
        {"voices-off", {{parents::kVoices, 0}}, false, true, true},
        {"sounds-off", {{parents::kSounds, 0}}, true, false, true},
        {"music-off", {{parents::kMusic, 0}}, true, true, false},
        {"all-off",
         {{parents::kVoices, 0}, {parents::kSounds, 0}, {parents::kMusic, 0}},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launched game(c.preset, c.name);
        engine::TestDriver& d = *game.d;
        Scene_Home* home = d.layer<Scene_Home>();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->muteButton->isVisible(), !c.music) << "the toggle shows off";
        d.tap(kMusicToggle);
        d.advance(0.2);
        if (c.music) {
            d.tap(kMusicToggle); // the flag starts on: off, then on again starts the music
            d.advance(0.2);
        }
        EXPECT_TRUE(home->muteButton->isVisible() || c.music) << "no tap turns music on";
        // Holds on both paths: with music allowed, two taps take the flag from 1 to 0 and back to
        // 1; with music off, the single tap must leave it at 1.
        EXPECT_EQ(getMusicState(), 1) << "the switch keeps the toggle from changing the flag";

        // The trace has not been cleared since the launch, because some of these sounds play
        // before the first tap.
        EXPECT_EQ(soundTimes(d.trace(), "m_name.mp3").empty(), !c.voices);
        EXPECT_EQ(soundTimes(d.trace(), "m_btn.mp3").empty(), !c.effects);
        EXPECT_EQ(soundTimes(d.trace(), "m_click.mp3").empty(), !c.effects);
        EXPECT_EQ(d.trace().count("music", "file", "m_bg.mp3"), c.music ? 1 : 0);
        // This looks at what reached the platform, where voices and effects are counted together,
        // so only the "all-off" case expects nothing.
        EXPECT_EQ(d.platform().startedEffects.empty(), !c.voices && !c.effects);
    }
}

TEST(ParentsCorner, MusicSwitchedOffStopsWhatPlays) {
    Launched game({}, "stop");
    engine::TestDriver& d = *game.d;
    d.tap(kMusicToggle);
    d.advance(0.2);
    d.tap(kMusicToggle);
    ASSERT_EQ(d.trace().count("music", "file", "m_bg.mp3"), 1);
    d.advance(1.2);
    ASSERT_NE(game.openCorner(), nullptr);
    // Leaves only a stop caused by the switch to be counted, not one from the toggle taps above.
    d.trace().clear();
    d.tap(ParentsCorner::kSwitchSpots[ParentsCorner::Music]);
    EXPECT_EQ(d.trace().count("music_stop"), 1);
}

TEST(ParentsCorner, FreshStartAsksTwiceAndKeepsTheOldStore) {
    // Sounds start switched off so that finding them on at the end shows the reset reached the
    // parents' settings as well as the coins.
    Launched game({{keys::kCoin, 250}, {keys::kSelectionLock, 1}, {parents::kSounds, 0}}, "reset");
    engine::TestDriver& d = *game.d;
    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    const fs::path kept = game.folder / "settings.json.before-reset";

    // A hold before the first tap does nothing: the hold button is not there yet.
    d.down(ParentsCorner::kResetSpot);
    d.advance(2.5);
    d.up(ParentsCorner::kResetSpot);
    EXPECT_TRUE(corner->resetAsked) << "the press was the first step's tap";
    // Exactly one of the two buttons shows at a time, since both answer at the same spot.
    EXPECT_NE(corner->resetButton->isVisible(), corner->holdButton->isVisible());
    // Let go too soon, then moved off: nothing erased.
    d.down(ParentsCorner::kResetSpot);
    d.advance(1.5);
    d.up(ParentsCorner::kResetSpot);
    d.down(ParentsCorner::kResetSpot);
    d.advance(1.0);
    // The press lasts 2.5 s in all, but the finger leaves the button after 1.0 s, so the hold must
    // not complete.
    d.move(ParentsCorner::kResetSpot + Vec2{200, 0});
    d.advance(1.5);
    d.up(ParentsCorner::kResetSpot + Vec2{200, 0});
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(d.settings().getInteger(keys::kCoin), 250);
    // A tap elsewhere takes the question back.
    d.tap({548, 520});
    EXPECT_FALSE(corner->resetAsked);

    // Taken just before the reset, so it also covers whatever the game itself wrote since the
    // launch.
    const std::map<std::string, int> before = d.settings().values();
    // The question was taken back above, so the first step has to be repeated before the hold can
    // count.
    d.tap(ParentsCorner::kResetSpot);
    d.down(ParentsCorner::kResetSpot);
    d.advance(ParentsCorner::kHoldSeconds + 0.1);
    d.up(ParentsCorner::kResetSpot);
    EXPECT_EQ(count(d.trace(), "parents", "reset"), 1);

    ASSERT_TRUE(fs::exists(kept));
    std::ifstream in(kept);
    // The kept file must still be a plain JSON object of whole numbers; anything else throws here
    // and fails the test.
    const std::map<std::string, int> keptValues = nlohmann::json::parse(in);
    EXPECT_EQ(keptValues, before);
    // A fresh install: nothing in the store (a first launch counts nothing towards the bonus).
    EXPECT_TRUE(engine::SettingsStore(game.folder).values().empty());
    EXPECT_TRUE(parents::soundsOn());
    d.advance(0.5);
    EXPECT_EQ(d.scene()->name(), "Scene_Splash");
    d.advance(4.0);
    // Stops the test if home has not arrived, because the next line uses its layer without a null
    // check.
    ASSERT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(d.layer<Scene_Home>()->bonusIndex, 0);
}

TEST(ParentsCorner, PrivacySentenceIsTheSameInTheReadmeAndTheListing) {
    // Two levels up from the fixture folder is the project root: /a/tests/fixtures gives /a.
    const fs::path root = fs::path(TIPTOE_FIXTURE_DIR).parent_path().parent_path();
    for (const char* file : {"README.md", "packaging/metainfo.xml.in"}) {
        std::ifstream in(root / file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The match is exact, so the sentence must stand in both files without a line break or
        // escaped character inside it. A file that cannot be opened reads as empty text and fails
        // here under its name.
        EXPECT_NE(text.find(kPrivacySentence), std::string::npos) << file;
    }
}
