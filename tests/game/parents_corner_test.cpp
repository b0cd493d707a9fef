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
#include "support/SmallDisk.h"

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

// Taps the control of the row for `key` (its `choice`-th button), turning to its tab first.
void tapRow(engine::TestDriver& d, const std::string& key, int choice = 0) {
    const int page = ParentsCorner::pageOf(key);
    ASSERT_GE(page, 0) << key << " has no row";
    if (ParentsCorner::current()->page != page)
        d.tap(ParentsCorner::kTabSpots[static_cast<size_t>(page)]);
    d.tap(ParentsCorner::controlSpot(key, choice));
}

const std::string& pictureOf(const engine::Sprite* s) {
    return s->getTexture()->name;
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

// Every row's control, tapped, sets its key in the store and shows the new value; a store that
// never saw the corner shows each row at its default.
TEST(ParentsCorner, EveryRowKeepsItsValueInTheStoreAndShowsItsDefaultWhenAbsent) {
    Launched game({}, "keep");
    engine::TestDriver& d = *game.d;
    EXPECT_TRUE(parents::voicesOn() && parents::soundsOn() && parents::musicOn());
    EXPECT_FALSE(parents::easyCarry());
    EXPECT_EQ(parents::breakMinutes(), 0);

    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    std::map<std::string, int> expected;
    for (const ParentsCorner::RowView& view : corner->rows) {
        const CornerRow& row = *view.row;
        SCOPED_TRACE(row.caption);
        if (row.kind == CornerRow::Switch) {
            EXPECT_EQ(pictureOf(view.buttons[0]),
                      row.byDefault ? "c_switch_on.png" : "c_switch_off.png");
            tapRow(d, row.key);
            EXPECT_EQ(pictureOf(view.buttons[0]),
                      row.byDefault ? "c_switch_off.png" : "c_switch_on.png");
            expected[row.key] = row.byDefault ? 0 : 1;
        } else if (row.kind == CornerRow::Choices) {
            ASSERT_GE(row.choices.size(), 2u);
            for (size_t i = 0; i < row.choices.size(); ++i)
                EXPECT_EQ(pictureOf(view.buttons[i]) == "c_choice_on.png",
                          row.choices[i].value == row.byDefault);
            // The last choice that is not the default.
            const size_t pick = row.choices.back().value != row.byDefault ? row.choices.size() - 1
                                                                          : row.choices.size() - 2;
            tapRow(d, row.key, static_cast<int>(pick));
            for (size_t i = 0; i < row.choices.size(); ++i)
                EXPECT_EQ(pictureOf(view.buttons[i]) == "c_choice_on.png", i == pick);
            expected[row.key] = row.choices[pick].value;
        }
    }
    const std::map<std::string, int> stored = engine::SettingsStore(game.folder).values();
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(stored.count(key)) << key;
        EXPECT_EQ(stored.at(key), value) << key;
    }
    EXPECT_EQ(stored.at(parents::kBreak), 60);
    EXPECT_EQ(parents::breakMinutes(), 60);
    EXPECT_FALSE(parents::musicOn());

    d.tap(ParentsCorner::kCloseSpot);
    EXPECT_EQ(ParentsCorner::current(), nullptr);
    // With music switched off, home's toggle shows off.
    EXPECT_TRUE(d.layer<Scene_Home>()->muteButton->isVisible());
}

// One tab's rows show at a time, and only they answer: the same spot on the other tab is
// another row's control.
TEST(ParentsCorner, TabsShowOnePageAndOnlyItsRowsAnswer) {
    Launched game({}, "tabs");
    engine::TestDriver& d = *game.d;
    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->page, 0) << "the corner opens on its first tab";
    const int gatePage = ParentsCorner::pageOf(parents::kExitGate);
    const int voicesPage = ParentsCorner::pageOf(parents::kVoices);
    ASSERT_NE(gatePage, voicesPage);
    ASSERT_EQ(ParentsCorner::controlSpot(parents::kExitGate),
              ParentsCorner::controlSpot(parents::kVoices));

    for (const int page : {gatePage, voicesPage}) {
        d.tap(ParentsCorner::kTabSpots[static_cast<size_t>(page)]);
        EXPECT_EQ(corner->page, page);
        for (const ParentsCorner::RowView& view : corner->rows)
            EXPECT_EQ(view.group->isVisible(), view.row->page == page) << view.row->caption;
    }
    d.tap(ParentsCorner::controlSpot(parents::kExitGate));
    EXPECT_FALSE(parents::voicesOn());
    EXPECT_FALSE(parents::exitGated()) << "a row on the hidden tab answered";
}

// Each page of rows as a grown-up sees it: every picture, line and button inside the panel and
// clear of the tabs, the close button and the privacy line, no two touching, and a row's words
// ending before its controls begin.
TEST(ParentsCorner, EveryPageFitsItsRowsWithoutOverlap) {
    Launched game({}, "layout");
    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    const engine::Rect panel = corner->panel->getBoundingBox();
    auto world = [](const engine::Node* n) {
        engine::Rect box = n->getBoundingBox();
        box.origin = n->getParent()->convertToWorldSpace(box.origin);
        return box;
    };
    auto inside = [&panel](const engine::Rect& r) {
        return r.minX() >= panel.minX() + 20 && r.maxX() <= panel.maxX() - 20 &&
               r.minY() >= panel.minY() + 10 && r.maxY() <= panel.maxY() - 10;
    };
    for (int page = 0; page < kCornerPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        corner->showPage(page);
        std::vector<std::pair<std::string, engine::Rect>> boxes{
            {"close", world(corner->closeButton)}, {"privacy", world(corner->privacy)}};
        for (const engine::Sprite* tab : corner->tabs)
            boxes.push_back({"tab", world(tab)});
        int onPage = 0;
        for (const ParentsCorner::RowView& view : corner->rows) {
            if (view.row->page != page)
                continue;
            ++onPage;
            const std::string name = view.row->caption;
            float controlsLeft = 2000;
            for (const engine::Sprite* b : view.buttons) {
                boxes.push_back({name + " button", world(b)});
                controlsLeft = std::min(controlsLeft, world(b).minX());
            }
            for (const engine::Label* line : {view.caption, view.detail}) {
                if (!line)
                    continue;
                const engine::Rect box = world(line);
                EXPECT_LT(box.maxX(), controlsLeft - 10) << '"' << line->getString() << '"';
                EXPECT_TRUE(inside(box)) << '"' << line->getString() << '"';
            }
            // The row's picture and its lines stand together: one box for the overlap check.
            const engine::Rect caption = world(view.caption);
            const engine::Rect detail = view.detail ? world(view.detail) : caption;
            const float left = std::min(caption.minX(), detail.minX());
            const float bottom = std::min(caption.minY(), detail.minY());
            boxes.push_back({name + " words",
                             {left, bottom, std::max(caption.maxX(), detail.maxX()) - left,
                              std::max(caption.maxY(), detail.maxY()) - bottom}});
        }
        EXPECT_GT(onPage, 0);
        EXPECT_LE(onPage, ParentsCorner::kRowsPerPage);
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].first != "close") {
                EXPECT_TRUE(inside(boxes[i].second)) << boxes[i].first;
            }
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersectsRect(boxes[j].second))
                    << boxes[i].first << " touches " << boxes[j].first;
        }
    }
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
    d.trace().clear();
    tapRow(d, parents::kMusic);
    EXPECT_EQ(d.trace().count("music_stop"), 1);
}

TEST(ParentsCorner, FreshStartAsksTwiceAndKeepsTheOldStore) {
    // The child's coins and progress, and every grown-up choice set away from its default.
    std::map<std::string, int> grownUps;
    for (const CornerRow& row : cornerRows())
        if (!row.key.empty())
            grownUps[row.key] =
                row.kind == CornerRow::Switch ? 1 - row.byDefault : row.choices.back().value;
    std::map<std::string, int> preset = grownUps;
    preset.insert({{keys::kCoin, 250}, {keys::kSelectionLock, 1}});
    Launched game(preset, "reset");
    engine::TestDriver& d = *game.d;
    ParentsCorner* corner = game.openCorner();
    ASSERT_NE(corner, nullptr);
    const fs::path kept = game.folder / "settings.json.before-reset";
    d.tap(ParentsCorner::kTabSpots[static_cast<size_t>(ParentsCorner::pageOf(""))]);
    const Vec2 resetSpot = ParentsCorner::controlSpot("");

    // A hold before the first tap does nothing: the hold button is not there yet.
    d.down(resetSpot);
    d.advance(2.5);
    d.up(resetSpot);
    EXPECT_TRUE(corner->resetAsked) << "the press was the first step's tap";
    EXPECT_NE(corner->resetButton->isVisible(), corner->holdButton->isVisible());
    // Let go too soon, then moved off: nothing erased.
    d.down(resetSpot);
    d.advance(1.5);
    d.up(resetSpot);
    d.down(resetSpot);
    d.advance(1.0);
    d.move(resetSpot + Vec2{200, 0});
    d.advance(1.5);
    d.up(resetSpot + Vec2{200, 0});
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(d.settings().getInteger(keys::kCoin), 250);
    // A tap elsewhere takes the question back.
    d.tap({548, 520});
    EXPECT_FALSE(corner->resetAsked);

    const std::map<std::string, int> before = d.settings().values();
    d.tap(resetSpot);
    d.down(resetSpot);
    d.advance(ParentsCorner::kHoldSeconds + 0.1);
    d.up(resetSpot);
    EXPECT_EQ(count(d.trace(), "parents", "reset"), 1);

    ASSERT_TRUE(fs::exists(kept));
    std::ifstream in(kept);
    const std::map<std::string, int> keptValues = nlohmann::json::parse(in);
    EXPECT_EQ(keptValues, before);
    // A fresh install for the child (a first launch counts nothing towards the bonus); the
    // grown-up's choices, and nothing else, are still there.
    EXPECT_EQ(engine::SettingsStore(game.folder).values(), grownUps);
    EXPECT_FALSE(parents::soundsOn());
    d.advance(0.5);
    EXPECT_EQ(d.scene()->name(), "Scene_Splash");
    d.advance(4.0);
    ASSERT_EQ(d.scene()->name(), "Scene_Home");
    EXPECT_EQ(d.layer<Scene_Home>()->bonusIndex, 0);
}

// A fresh start on a full disk erases nothing: the corner stays open and says so on screen, and
// the game holds what the disk holds. With room again, the same hold does it.
TEST(ParentsCorner, AFreshStartThatCannotBeDoneSaysSoAndErasesNothing) {
    const fs::path folder = freshFolder("reset-full");
    int status = testsupport::withSmallDisk(folder, 256 << 10, [&] {
        {
            engine::SettingsStore store(folder);
            store.setIntegers({{keys::kCoin, 250}, {keys::kSelectionLock, 1}});
        }
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), folder);
        AppDelegate app;
        d.launch(app);
        d.advanceTo(8.0);
        d.tap(Scene_Home::kParentsButtonSpot);
        if (!GrownUpGate::current() || !answerGate(d) || !ParentsCorner::current())
            return 1;
        ParentsCorner* corner = ParentsCorner::current();
        d.tap(ParentsCorner::kTabSpots[static_cast<size_t>(ParentsCorner::pageOf(""))]);
        const Vec2 resetSpot = ParentsCorner::controlSpot("");
        auto holdToReset = [&] {
            d.tap(resetSpot);
            d.down(resetSpot);
            d.advance(ParentsCorner::kHoldSeconds + 0.1);
            d.up(resetSpot);
        };
        const std::string usualDetail = corner->resetDetail->getString();
        const std::map<std::string, int> before = d.settings().values();
        testsupport::fillDisk(folder);
        holdToReset();
        if (ParentsCorner::current() != corner || !corner->resetDetail->isVisible())
            return 2;
        if (corner->resetDetail->getString().find("could not be done") == std::string::npos)
            return 3;
        if (d.settings().values() != before || engine::SettingsStore(folder).values() != before)
            return 4;
        if (count(d.trace(), "parents", "reset") != 0 ||
            count(d.trace(), "parents", "reset_failed") != 1)
            return 5;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("fill-", 0) == 0)
                fs::remove(entry.path());
        holdToReset();
        if (ParentsCorner::current() || count(d.trace(), "parents", "reset") != 1 ||
            !engine::SettingsStore(folder).values().empty())
            return 6;
        return usualDetail.find("could not") == std::string::npos ? 0 : 7;
    });
    fs::remove_all(folder);
    if (status == testsupport::kNoSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, 0) << "1: no corner, 2: the corner closed, 3: nothing said on screen, "
                            "4: the game or the disk changed, 5: traced as done, 6: not done "
                            "once there was room, 7: the failure shown before it happened";
}

// A break chosen a while into play counts its minutes from the choice, as its row says.
TEST(ParentsCorner, TheBreakCountsFromWhenItIsChosen) {
    Launched game({{keys::kArrval, 7}}, "break-count");
    engine::TestDriver& d = *game.d;
    auto calmMomentBrings = [&d] {
        d.tap(kPlay);
        d.advance(2.0);
        EXPECT_EQ(d.scene()->name(), "Scene_Selection");
        d.back();
        d.advance(2.5);
        return d.trace().count("break", "op", "show") > 0;
    };
    d.advance(14 * 60);
    ASSERT_NE(game.openCorner(), nullptr);
    tapRow(d, parents::kBreak, 1);
    ASSERT_EQ(parents::breakMinutes(), 15);
    d.tap(ParentsCorner::kCloseSpot);
    d.advance(2 * 60);
    EXPECT_FALSE(calmMomentBrings()) << "16 minutes of play, but only 2 since the choice";
    d.advance(13 * 60);
    EXPECT_TRUE(calmMomentBrings()) << "15 minutes since the choice";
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

TEST(ParentsCorner, SwitchScanningChosenInTheCornerSetsTheRingGoingAtOnce) {
    Launched game({}, "scan");
    engine::TestDriver& d = *game.d;
    engine::FocusRing& ring = d.director().focusRing();
    const CornerRow* row = cornerRow(parents::kScan);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(game.openCorner(), nullptr);
    EXPECT_EQ(ring.scanInterval(), 0);
    tapRow(d, parents::kScan, 2); // 2.5 s
    EXPECT_DOUBLE_EQ(ring.scanInterval(), row->choices[2].value / 10.0);
    d.tap(ParentsCorner::kCloseSpot);
    // Back on the home scene the ring steps over its buttons by itself.
    d.trace().clear();
    d.advance(8.0);
    const auto moves = d.trace().all("focus");
    ASSERT_GE(moves.size(), 2u);
    EXPECT_NEAR(moves[1].t - moves[0].t, 2.5, 1.0 / 60 + 1e-6);

    ASSERT_NE(game.openCorner(), nullptr);
    tapRow(d, parents::kScan, 0);
    EXPECT_EQ(ring.scanInterval(), 0);
    d.tap(ParentsCorner::kCloseSpot);
    d.trace().clear();
    d.advance(8.0);
    EXPECT_EQ(d.trace().count("focus"), 0);
}
