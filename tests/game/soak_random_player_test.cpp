// The soak: a random player through the whole game for hours of game time, launch after launch
// of one install (the exit dialog's "yes" ends a launch; the next starts on the same settings).
// It must never crash or hang, must free every node of every scene it leaves, the coin
// bookkeeping must add up event by event, and a back press must lead home and stay there. A failure
// names the seed; TIPTOE_SOAK_SEED=N replays one, TIPTOE_SOAK_MINUTES=M sets the game minutes per
// seed.
#include "app/AppDelegate.h"
#include "app/GrownUpGate.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SettingsStore.h"
#include "engine/headless/TestDriver.h"
#include "game/soak_back_watch.h"
#include "game/soak_ledger.h"
#include "game/soak_player.h"
#include "scenes/front/ParentsCorner.h"
#include "scenes/front/ParentsCornerRows.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/minigames/MiniGameFrame.h"
#include "scenes/shop/Scene_DressUp.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The grown-ups' settings as a store that never saw their corner reads them.
std::map<std::string, int> parentDefaults() {
    std::map<std::string, int> defaults;
    for (const CornerRow& row : cornerRows())
        if (!row.key.empty())
            defaults[row.key] = row.byDefault;
    return defaults;
}
const std::map<std::string, int> kParentDefaults = parentDefaults();

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Eight seeds of two hours each (under a second of wall time each); the sanitizer build, several
// times slower, plays half an hour of each, still four hours in all.
double gameSecondsPerSeed() {
    if (const char* m = std::getenv("TIPTOE_SOAK_MINUTES"); m && *m)
        return std::atof(m) * 60;
    return kSanitized ? 30 * 60 : 120 * 60;
}

// A player who stayed this long in one scene starts looking for the way out (buttons, back);
// if none leads on within as long again, the game is stuck.
constexpr double kRestlessSeconds = 5 * 60;

fs::path soakFolder(uint32_t seed) {
    std::error_code ec;
    const fs::path root =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return root / ("tiptoe-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
}

// The scene runs alone, its transition over.
bool isDesignItemKey(const std::string& key) {
    for (int c = 0; c < Scene_DressUp::kCategories; ++c)
        for (int n = 1; n <= Scene_DressUp::kLockable; ++n)
            if (key == keys::designItemKey(c, n))
                return true;
    return false;
}

bool settledOn(engine::TestDriver& d, const std::string& name) {
    return d.scene() && d.scene()->name() == name && !d.director().inTransition() &&
           d.director().stackDepth() == 1;
}

// Removes the install's folder however the test ends.
struct FolderGuard {
    fs::path folder;
    ~FolderGuard() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

class Soak : public testing::TestWithParam<uint32_t> {};

TEST_P(Soak, RandomPlayerThroughTheWholeGame) {
    uint32_t seed = GetParam();
    if (const char* s = std::getenv("TIPTOE_SOAK_SEED"); s && *s) {
        if (GetParam() != 1)
            GTEST_SKIP() << "replaying TIPTOE_SOAK_SEED only";
        seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
    }
    const std::string replay = "seed " + std::to_string(seed) +
                               " (replay: TIPTOE_SOAK_SEED=" + std::to_string(seed) +
                               " tests_game --gtest_filter='Seeds/Soak.*/0')";
    const double target = gameSecondsPerSeed();
    const fs::path folder = soakFolder(seed);
    fs::remove_all(folder);
    const FolderGuard guard{folder};

    RandomPlayer player(seed);
    // Seed 1 is a fresh install all the way; the others start where the shop is already clean,
    // with coins to spend and winnings waiting, somewhere along the levels and the bonus ladder
    // and with some items bought, so the play reaches the design, the games, the end of the
    // cycle of ten and the last bonus days.
    if (seed != 1) {
        engine::SettingsStore preset(folder);
        const int bonuses = player.pick(0, 8);
        preset.setIntegers({{keys::kSelectionLock, 1},
                            {keys::kCoin, player.pick(0, 600)},
                            {keys::kCoins, player.pick(0, 50)},
                            {keys::kLock, player.pick(0, 10)},
                            {keys::kArrval, bonuses},
                            {keys::kDay, std::min(bonuses, 6)},
                            {keys::kDbcount, player.pick(0, 8)}});
        for (int bought = player.pick(0, 6); bought > 0; --bought)
            preset.setInteger(keys::designItemKey(player.pick(0, 4), player.pick(1, 4)),
                              std::array{50, 60, 80, 100}[static_cast<size_t>(player.pick(0, 3))]);
    }

    const long baseNodes = engine::Node::liveCount();
    CoinLedger ledger(engine::SettingsStore(folder).values());
    BackWatch backs;
    std::vector<std::string> leaks; // touches that got past the exit dialog
    // Gate passes and purchases nobody asked for: a pass after a touch begun before the gate
    // settled, an item bought whose card was not the last one picked.
    std::vector<std::string> unfair;
    auto clean = [&] {
        return ledger.faults().empty() && backs.faults().empty() && leaks.empty() && unfair.empty();
    };
    std::map<std::string, int> scenesSeen;
    std::map<std::string, int> gates; // the grown-up gate: opened, passed, failed, closed
    long homeNodes = -1;
    double played = 0;
    int launches = 0;
    while (played < target && clean()) {
        ++launches;
        {
            engine::TestDriver d(engine::TestDriver::defaultAssetDir(), folder);
            double gateOpenedAt = -1, lastDownAt = -1;
            std::string lastPicked;           // the item key of the card last picked in the design
            const Scene_Home* home = nullptr; // the home scene on screen, for its exit dialog
            d.trace().setKeepEvents(false);
            d.trace().sink = [&](const engine::TraceEvent& e) {
                ledger.onEvent(e);
                backs.onEvent(e);
                if (e.event == "hint")
                    player.hintShown(e.text("kind") == "tap" ? e.point("at") : e.point("from"),
                                     e.text("kind") == "tap" ? e.point("at") : e.point("to"),
                                     e.text("kind") == "tap");
                if (e.event == "scene")
                    ++scenesSeen[e.text("name")];
                // With the exit dialog open only its own buttons answer: the play button under
                // its middle changes no scene, the music toggle beside it plays nothing.
                const bool answered =
                    e.event == "scene" || e.event == "music" || e.event == "music_stop";
                if (answered && home && home->exitShown)
                    leaks.push_back(e.event + " " + e.text("name") + e.text("file") + " at " +
                                    std::to_string(e.t) + " s under the open exit dialog");
                if (e.event == "scene")
                    home = e.text("name") == "Scene_Home" ? d.layer<Scene_Home>() : nullptr;
                if (e.event == "gate")
                    ++gates[e.text("op")];
                // A pass comes only from a touch begun once the gate had settled.
                if (e.event == "gate" && e.text("op") == "open")
                    gateOpenedAt = e.t;
                if (e.event == "gate" && e.text("op") == "pass" &&
                    lastDownAt < gateOpenedAt + GrownUpGate::kSettleSeconds)
                    unfair.push_back("a gate passed at " + std::to_string(e.t) +
                                     " s after a touch begun at " + std::to_string(lastDownAt) +
                                     " s, before it settled (opened at " +
                                     std::to_string(gateOpenedAt) + " s)");
                // An item is bought only when its card was the last one the child picked.
                if (e.event == "setting" && isDesignItemKey(e.text("key")) &&
                    e.text("key") != lastPicked)
                    unfair.push_back(e.text("key") + " bought at " + std::to_string(e.t) +
                                     " s, the card last picked being " +
                                     (lastPicked.empty() ? "none" : lastPicked));
            };
            player.touchingDown = [&](engine::Vec2 p) {
                lastDownAt = d.time();
                // A card the design scene would take this tap on (its grid open and resting
                // not, no panel up).
                const Scene_DressUp* s = d.layer<Scene_DressUp>();
                if (!s || s->busy || s->gridResting || !s->categoryOpen[s->currentCategory] ||
                    s->buyPanel->isVisible() || s->storePanel->isVisible() ||
                    d.director().inTransition() || GrownUpGate::current())
                    return;
                for (int j = Scene_DressUp::kFreeItems; j < Scene_DressUp::kItems; ++j)
                    if (s->itemButtons[s->currentCategory][j]->getBoundingBox().containsPoint(p))
                        lastPicked = keys::designItemKey(s->currentCategory,
                                                         j - Scene_DressUp::kFreeItems + 1);
            };
            ledger.runningScene = [&d] { return d.scene(); };
            d.platform().preloadMakesAvailable = player.pick(0, 1) == 1;
            // The game's own dice (the grown-up gate's questions among them) follow the seed
            // too, so a seed replays the very same play.
            d.engine().random().seedSelfSeeded(seed * 1000u + static_cast<uint32_t>(launches));
            AppDelegate app;
            player.toBackground = [&app] { app.applicationDidEnterBackground(); };
            player.toForeground = [&app] { app.applicationWillEnterForeground(); };
            player.beforeBack = [&d, &backs] {
                // An open grown-up gate hears the back key alone, and only closes.
                const bool settled = !d.director().inTransition() &&
                                     d.director().stackDepth() == 1 && !GrownUpGate::current();
                backs.pressing(d.time(), d.scene() ? d.scene()->name() : "", settled);
            };
            player.afterBack = [&backs] { backs.pressed(); };
            d.launch(app);
            player.newTemperament();
            while (!RandomPlayer::ended(d) && played + d.time() < target && clean()) {
                // A child who stumbles through the gate into the grown-ups' corner is taken
                // straight back out: its switches and fresh start are for grown-ups (and have
                // tests of their own), not for a random hand.
                // A grown-up then puts back whatever the child's taps switched there.
                if (ParentsCorner::current()) {
                    d.back();
                    d.step();
                }
                for (const auto& [key, byDefault] : kParentDefaults)
                    if (d.settings().getInteger(key, byDefault) != byDefault)
                        d.settings().setInteger(key, byDefault);
                player.play(d);
                if (settledOn(d, "Scene_Home") && !d.layer<GrownUpGate>() &&
                    !d.layer<ParentsCorner>()) {
                    // The home scene holds the same nodes each time (gate and corner aside):
                    // whatever was left behind would show here.
                    if (homeNodes < 0)
                        homeNodes = engine::Node::liveCount();
                    ASSERT_EQ(engine::Node::liveCount(), homeNodes)
                        << "nodes on the home scene at " << d.time() << " s of launch " << launches
                        << ", " << replay;
                }
                // After time-up the game's counter, its panel and (through the ledger) "COINS"
                // all show the same winnings, once the last coin has landed.
                if (const auto* game = d.layer<MiniGameFrame>();
                    game && game->secondsLeft == 0 && !game->flyingCoin->isVisible()) {
                    ASSERT_EQ(game->coinCounter->getString(), game->coinsLabel->getString())
                        << "a game's counter after time-up, at " << d.time() << " s of launch "
                        << launches << ", " << replay;
                    ASSERT_EQ(game->coinsLabel->getString(), std::to_string(game->gameCoins))
                        << "a game's panel after time-up, at " << d.time() << " s of launch "
                        << launches << ", " << replay;
                }
                if (player.pick(0, 2000) == 0)
                    player.newTemperament();
                const double stayed = d.time() - ledger.lastSceneChange();
                if (stayed > kRestlessSeconds)
                    player.wantOut();
                ASSERT_LT(stayed, 2 * kRestlessSeconds)
                    << "stuck in " << ledger.scene() << " at " << d.time() << " s of launch "
                    << launches << ", " << replay;
            }
            if (RandomPlayer::ended(d)) {
                EXPECT_EQ(d.platform().exitStatus, 0) << replay;
            }
            played += d.time();
            ledger.endLaunch();
            backs.endLaunch();
            ledger.runningScene = nullptr;
            player.beforeBack = player.afterBack = nullptr;
            player.touchingDown = nullptr;
        }
        ASSERT_EQ(engine::Node::liveCount(), baseNodes)
            << "nodes left alive after launch " << launches << ", " << replay;
        // The store on disk holds exactly what the trace says was written.
        ASSERT_EQ(engine::SettingsStore(folder).values(), ledger.values())
            << "after launch " << launches << ", " << replay;
    }
    for (const std::string& f : ledger.faults())
        ADD_FAILURE() << f << "\n" << replay;
    for (const std::string& f : backs.faults())
        ADD_FAILURE() << f << "\n" << replay;
    for (const std::string& f : leaks)
        ADD_FAILURE() << f << "\n" << replay;
    for (const std::string& f : unfair)
        ADD_FAILURE() << f << "\n" << replay;
    // Luck passes the gate less than once in 50: with few gates opened, once at most.
    const int opened = gates["open"], passed = gates["pass"];
    EXPECT_TRUE(passed * 50 < opened || passed <= 1)
        << passed << " of " << opened << " grown-up gates passed by random taps\n"
        << replay;

    std::string seen;
    for (const auto& [name, n] : scenesSeen)
        seen += " " + name + "x" + std::to_string(n);
    seen += "\ngrown-up gate:";
    for (const auto& [op, n] : gates)
        seen += " " + op + "x" + std::to_string(n);
    std::printf("seed %u: %.0f s of play in %d launches; coins awarded %ld, won %ld, moved %ld, "
                "spent %ld on %d items; wallet %d\nscenes:%s\n",
                seed, played, launches, ledger.awarded, ledger.won, ledger.moved, ledger.spent,
                ledger.purchases,
                ledger.values().count(keys::kCoin) ? ledger.values().at(keys::kCoin) : 0,
                seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Range(1u, 9u));

} // namespace
