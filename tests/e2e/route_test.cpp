// The whole route through the game (route.txt) played by the desktop binary, headless, on a
// fresh install: every scene in order, the wallet at every step, no missing file, the exit
// dialog ending the process with status 0, and a screenshot at each chosen moment laid out on
// the contact sheet (tests/e2e/route-run/contact-sheet.png in the build folder).
#include "engine/core/SettingsStore.h"
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace e2e;

namespace {

struct Outcome {
    RunResult run;
    std::vector<json> trace;
    std::map<std::string, int> stored;
    fs::path out;
    std::vector<Shot> shots;
    std::vector<json> waitingTrace; // the route up to the shop, where the child then waits
    double waitingShotAt = 0;
};

// The route as far as the shop cleaning's first screenshot, then a child who waits there:
// the hint hand's frame for the contact sheet, taken without changing the route itself.
void playWaitingChild(Outcome& o) {
    const auto cleaning = std::find_if(o.shots.begin(), o.shots.end(),
                                       [](const Shot& s) { return s.name == "cleaning"; });
    if (cleaning == o.shots.end())
        return;
    const fs::path script = o.out / "waiting-child.txt";
    {
        std::ifstream in(TIPTOE_ROUTE_SCRIPT);
        std::ofstream cut(script);
        for (std::string line; std::getline(in, line);) {
            cut << line << "\n";
            if (line.rfind("# screenshot " + cleaning->at + " cleaning", 0) == 0)
                break;
        }
    }
    const double arrived = std::stod(cleaning->at);
    o.waitingShotAt = arrived + 5.7; // the hand on its way from the first piece to the bin
    char shotAt[32], until[32];
    std::snprintf(shotAt, sizeof shotAt, "%.3f", o.waitingShotAt);
    std::snprintf(until, sizeof until, "%.3f", o.waitingShotAt + 0.5);
    const fs::path settings = scratchFolder("waiting-settings");
    const Shot shot{shotAt, "cleaning-hint"};
    runBinary({"--headless", "--stand-in-ads", "--seed", "7", "--until", until, "--settings",
               settings.string(), "--script", script.string(), "--trace",
               (o.out / "waiting-child.jsonl").string(), "--screenshot", shot.at,
               (o.out / (shot.name + ".png")).string()},
              o.out);
    fs::remove_all(settings);
    o.waitingTrace = readTrace(o.out / "waiting-child.jsonl");
    o.shots.push_back(shot);
}

Outcome playRoute() {
    Outcome o;
    o.out = fs::path(TIPTOE_E2E_OUT) / "route-run";
    fs::remove_all(o.out);
    fs::create_directories(o.out);
    const fs::path settings = scratchFolder("route-settings");
    // The route sees the interstitials the stand-in ad network puts up (and waits them out).
    std::vector<std::string> args = {"--headless", "--stand-in-ads",
                                     "--seed",     "7",
                                     "--until",    "600",
                                     "--settings", settings.string(),
                                     "--script",   TIPTOE_ROUTE_SCRIPT,
                                     "--trace",    (o.out / "trace.jsonl").string()};
    o.shots = screenshotsOf(TIPTOE_ROUTE_SCRIPT);
    for (const Shot& s : o.shots)
        args.insert(args.end(), {"--screenshot", s.at, (o.out / (s.name + ".png")).string()});
    o.run = runBinary(args, o.out);
    o.trace = readTrace(o.out / "trace.jsonl");
    o.stored = engine::SettingsStore(settings).values();
    fs::remove_all(settings);
    playWaitingChild(o);
    return o;
}

class Route : public testing::Test {
protected:
    static void SetUpTestSuite() { outcome = new Outcome(playRoute()); }
    static void TearDownTestSuite() {
        delete outcome;
        outcome = nullptr;
    }

    static const std::vector<json>& trace() { return outcome->trace; }

    // The value of a key after every setting up to (not including) event i.
    static int valueBefore(size_t i, const std::string& key) {
        int v = 0;
        for (size_t k = 0; k < i && k < trace().size(); ++k)
            if (trace()[k]["event"] == "setting" && trace()[k]["key"] == key)
                v = trace()[k]["value"];
        return v;
    }

    // Mini-game winnings: what each time-up added to "COINS".
    static std::vector<int> winnings() {
        std::vector<int> out;
        int pending = 0;
        for (const json& e : trace())
            if (e["event"] == "setting" && e["key"] == "COINS") {
                const int v = e["value"];
                if (v > pending)
                    out.push_back(v - pending);
                pending = v;
            }
        return out;
    }

    static Outcome* outcome;
};

Outcome* Route::outcome = nullptr;

TEST_F(Route, EndsThroughTheExitDialogWithStatusZero) {
    EXPECT_EQ(outcome->run.status, 0) << outcome->run.err;
    ASSERT_FALSE(trace().empty());
    const json& last = trace().back();
    EXPECT_EQ(last["event"], "exit");
    EXPECT_EQ(last["status"], 0);
    // The exit dialog's yes, not --until, ended the run.
    EXPECT_LT(last["t"].get<double>(), 600.0);
}

TEST_F(Route, VisitsEverySceneInOrderWithTheWalletAtEachStep) {
    const int won = [] {
        int sum = 0;
        for (int w : winnings())
            sum += w;
        return sum;
    }();
    // The wallet when each scene starts: the first bonus (100); the clean pays 3 for each of four
    // pieces of trash, 10 for each of three dirt patches and four puddles, 20 for each of four
    // shoes (182); the first design buys a 100 and an 80 item; the checkout pays 3 for the scan
    // and each of five notes (18); the second design buys a 100 item and is then 100 short;
    // the mini-games' winnings come into the wallet once the design scene is back.
    const std::vector<std::string> expected = {
        "run Scene_Splash 0",
        "replace Scene_Home 0",
        "replace Scene_DailyBonus 0",
        "replace Scene_Selection 100",
        "replace Scene_Loading 100",
        "replace Scene_Decoration 100",
        "replace Scene_Selection 282",
        "replace Scene_Loading 282",
        "replace Scene_Level_Selection 282",
        "replace Scene_DressUp 282",
        "replace Scene_Counter 102",
        "replace Scene_Level_Selection 120",
        "replace Scene_DressUp 120",
        "push Reward_Video 20",
        "pop Scene_DressUp 20",
        "push miniSelection 20",
        "replace miniPlay1 20",
        "replace miniSelection 20",
        "replace miniPlay2 20",
        "replace miniSelection 20",
        "replace miniPlay3 20",
        "replace miniSelection 20",
        "replace miniPlay4 20",
        "replace miniSelection 20",
        "pop Scene_DressUp 20",
        "replace Scene_Home " + std::to_string(20 + won),
    };
    std::vector<std::string> seen;
    for (size_t i = 0; i < trace().size(); ++i)
        if (trace()[i]["event"] == "scene")
            seen.push_back(trace()[i]["op"].get<std::string>() + " " +
                           trace()[i]["name"].get<std::string>() + " " +
                           std::to_string(valueBefore(i, "coin")));
    EXPECT_EQ(seen, expected);
}

TEST_F(Route, EveryCoinComesFromATaskAPurchaseOrTheGames) {
    // Four time-ups; the odd-tile game, the first, is played for real and wins something.
    int timeUps = 0;
    for (const json& e : trace())
        timeUps += e["event"] == "sound" && e["file"] == "miniGame/mg_m_finish.mp3";
    EXPECT_EQ(timeUps, 4);
    const std::vector<int> won = winnings();
    ASSERT_FALSE(won.empty());
    EXPECT_GT(won[0], 0);
    int total = 0;
    for (int w : won)
        total += w;

    std::vector<int> wallet;
    for (const json& e : trace())
        if (e["event"] == "setting" && e["key"] == "coin" &&
            (wallet.empty() || wallet.back() != e["value"].get<int>()))
            wallet.push_back(e["value"]);
    const std::vector<int> expected = {
        100,                                      // the bonus
        103,        106, 109, 112,                // trash
        122,        132, 142, 152, 162, 172, 182, // dirt and puddles
        202,        222, 242, 262, 282,           // shoes
        182,        102,                          // two items bought
        105,        108, 111, 114, 117, 120,      // the checkout
        20,                                       // the third item
        20 + total,                               // the winnings moved in
    };
    EXPECT_EQ(wallet, expected);
    EXPECT_EQ(outcome->stored.at("coin"), 20 + total);
    EXPECT_EQ(outcome->stored.at("COINS"), 0);
}

TEST_F(Route, StoresPurchasesAndProgress) {
    const std::map<std::string, int> want = {
        {"selection_lock", 1}, {"character", 1},     {"lock", 1},   {"DAY", 1},       {"ARRVAL", 1},
        {"DBCOUNT", 0},        {"decoration4", 100}, {"heel3", 80}, {"design4", 100},
    };
    for (const auto& [key, value] : want) {
        ASSERT_TRUE(outcome->stored.count(key)) << key;
        EXPECT_EQ(outcome->stored.at(key), value) << key;
    }
}

// Rate us on the home scene: the gate's sum keyed in opens the store page (on the desktop its
// web page); more games at the last time-up: a tap outside turns the gate away, nothing opens.
TEST_F(Route, LinksOpenOnlyForTheGrownUpsAnswer) {
    std::vector<std::string> road; // messages that open links, gate steps and opened links
    for (const json& e : trace()) {
        if (e["event"] == "message" && (e["text"] == "rateUs" || e["text"] == "moreGames"))
            road.push_back(e["text"]);
        else if (e["event"] == "gate")
            road.push_back("gate " + e["op"].get<std::string>());
        else if (e["event"] == "url") {
            // The store link has no handler here: its web page is what opens.
            const std::string url = e["url"], store = "market://details?id=";
            ASSERT_EQ(url.rfind(store, 0), 0u) << url;
            EXPECT_EQ(e.value("opened", ""),
                      "https://play.google.com/store/apps/details?id=" + url.substr(store.size()));
            road.push_back("url " + store);
        }
        if (e["event"] == "gate" && e["op"] == "open") {
            // A pad of the ten digits, each once.
            EXPECT_EQ(e["choices"].size(), 10u) << e.dump();
            std::set<int> digits;
            for (const json& c : e["choices"])
                digits.insert(c["n"].get<int>());
            EXPECT_EQ(digits.size(), 10u) << e.dump();
        }
    }
    const std::vector<std::string> want = {
        "rateUs",    "gate open", "gate pass",  "url market://details?id=",
        "moreGames", "gate open", "gate close",
    };
    EXPECT_EQ(road, want);
}

TEST_F(Route, NoFileIsMissing) {
    for (const json& e : trace())
        EXPECT_NE(e["event"], "missing") << e.dump();
}

TEST_F(Route, AChildWhoWaitsInTheShopIsShownTheTrashGoingToTheBin) {
    std::vector<json> hints;
    for (const json& e : outcome->waitingTrace)
        if (e["event"] == "hint")
            hints.push_back(e);
    ASSERT_FALSE(hints.empty());
    const json& first = hints.front();
    EXPECT_EQ(first["scene"], "Scene_Decoration");
    EXPECT_EQ(first["kind"], "drag");
    EXPECT_EQ(first["from"], json::parse("[128.0,100.0]"));
    EXPECT_EQ(first["to"], json::parse("[968.0,120.0]"));
    // The contact sheet's frame falls inside that first showing.
    const double shownAt = first["t"];
    EXPECT_GT(outcome->waitingShotAt, shownAt + 0.2);
    EXPECT_LT(outcome->waitingShotAt, shownAt + 1.4);
}

TEST_F(Route, ScreenshotsOfEveryStepMakeTheContactSheet) {
    ASSERT_GE(outcome->shots.size(), 20u);
    std::vector<std::string> args = {(outcome->out / "contact-sheet.png").string(), "4"};
    for (const Shot& s : outcome->shots) {
        const fs::path file = outcome->out / (s.name + ".png");
        const auto size = pngSize(file);
        ASSERT_TRUE(size) << file;
        EXPECT_EQ(*size, (std::pair{1096, 640})) << file;
        args.insert(args.end(), {file.string(), s.name});
    }
    const RunResult made = runProgram(TIPTOE_CONTACT_SHEET, args, outcome->out);
    ASSERT_EQ(made.status, 0) << made.err;
    const auto sheet = pngSize(outcome->out / "contact-sheet.png");
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->second, sheet->first); // a page of several rows
}

} // namespace

// The grown-ups' settings at their defaults, written out, change nothing a child meets: the
// route's trace is the same, byte for byte, as on a store that never saw them.
TEST_F(Route, TheGrownUpsDefaultsWrittenOutChangeNothingOnTheRoute) {
    const fs::path out = fs::path(TIPTOE_E2E_OUT) / "route-defaults-run";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path settings = scratchFolder("route-defaults-settings");
    engine::SettingsStore(settings).setIntegers({{"parent_voices", 1},
                                                 {"parent_sounds", 1},
                                                 {"parent_music", 1},
                                                 {"parent_easy_carry", 0},
                                                 {"parent_break", 0},
                                                 {"parent_gentle", 0},
                                                 {"parent_exit_gate", 0},
                                                 {"parent_scan", 0}});
    const RunResult run =
        runBinary({"--headless", "--stand-in-ads", "--seed", "7", "--until", "600", "--settings",
                   settings.string(), "--script", TIPTOE_ROUTE_SCRIPT, "--trace",
                   (out / "trace.jsonl").string()},
                  out);
    fs::remove_all(settings);
    ASSERT_EQ(run.status, 0) << run.err;
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::string route = bytes(outcome->out / "trace.jsonl");
    ASSERT_FALSE(route.empty());
    EXPECT_TRUE(bytes(out / "trace.jsonl") == route)
        << "the route's trace changed with the grown-ups' defaults written out";
}
