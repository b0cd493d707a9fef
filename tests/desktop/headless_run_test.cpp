// Whole runs of the desktop binary, headless, as a person would type them.
#include "engine/core/SettingsStore.h"
#include "engine/headless/TestDriver.h"
#include "support/SmallDisk.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef TIPTOE_DESKTOP_BINARY

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
    int status = -1;
    std::string err;
};

// How the binary is started, beyond its arguments.
struct Launch {
    std::vector<std::string> unset = {};                       // environment variables removed
    std::vector<std::pair<std::string, std::string>> set = {}; // and set
    fs::path cwd = {};                                         // where it starts, if not here
    bool asNobody = false;         // root passes every permission check: run as an ordinary user
    bool stdoutToGonePipe = false; // stdout a pipe whose reader has already quit
    fs::path stdoutTo = {};        // stdout opened on this file
    bool stderrClosed = false;     // started with 2>&-
};

// The user a root test runs the game as, so that permissions mean something.
constexpr uid_t kNobody = 65534;

// Drops a child process to that user, as root; false where it cannot.
bool becomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// Whether that user can reach the binary at all: a build inside a folder closed to others
// (`mktemp -d` makes its folders so) cannot be run as anyone but its owner.
bool nobodyCanRunTheBinary() {
    static const bool can = [] {
        pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(becomeNobody() && ::access(TIPTOE_DESKTOP_BINARY, X_OK) == 0 ? 0 : 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

constexpr const char* kClosedBuild =
    "the build lies in a folder closed to other users, so the game cannot be run as one";

// Runs the binary with these arguments, stderr kept, no shell in between.
Result runBinary(const std::vector<std::string>& args, const fs::path& dir,
                 const Launch& launch = {}) {
    fs::path errFile = dir / "stderr.txt";
    int gone[2] = {-1, -1};
    if (launch.stdoutToGonePipe && ::pipe(gone) != 0)
        return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* e = std::freopen(errFile.c_str(), "w", stderr);
        (void)e;
        if (launch.stdoutToGonePipe) {
            ::close(gone[0]);
            ::dup2(gone[1], 1);
        }
        if (!launch.stdoutTo.empty()) {
            int fd = ::open(launch.stdoutTo.c_str(), O_WRONLY);
            if (fd < 0 || ::dup2(fd, 1) < 0)
                ::_exit(126);
        }
        if (launch.stderrClosed)
            ::close(2);
        for (const std::string& name : launch.unset)
            ::unsetenv(name.c_str());
        for (const auto& [name, value] : launch.set)
            ::setenv(name.c_str(), value.c_str(), 1);
        if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0)
            ::_exit(126);
        if (launch.asNobody && ::geteuid() == 0 && !becomeNobody())
            ::_exit(126);
        std::vector<char*> argv;
        std::string program = TIPTOE_DESKTOP_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (launch.stdoutToGonePipe) {
        ::close(gone[0]);
        ::close(gone[1]);
    }
    Result r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::vector<json> readTrace(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(json::parse(line)); // every line must be JSON on its own
    return out;
}

// The first event of a kind whose fields match, or null.
const json* find(const std::vector<json>& trace, const json& match) {
    for (const json& e : trace) {
        bool ok = true;
        for (auto& [k, v] : match.items())
            ok = ok && e.contains(k) && e[k] == v;
        if (ok)
            return &e;
    }
    return nullptr;
}

struct HeadlessRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("tiptoe-run-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

} // namespace

TEST_F(HeadlessRun, PlaysAScriptAndTracesTheRoadThroughTheGame) {
    // No bonus due (ARRVAL 7), so play leads straight to the activity selection.
    fs::path script = write("run.txt", "# home, play, then shop cleaning\n"
                                       "at 7.0 tap 548 250\n"
                                       "at 9.0 tap 893 200\n");
    Result r = runBinary({"--headless", "--until", "19", "--script", script.string(), "--trace",
                          (dir / "trace.jsonl").string(), "--settings", (dir / "s").string(),
                          "--set", "ARRVAL=7", "--screenshot", "6.5", (dir / "home.png").string(),
                          "--screenshot", "16.8", (dir / "turn.png").string()},
                         dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> trace = readTrace(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());

    // Scenes in order, each at the time its transition starts.
    std::vector<std::pair<std::string, double>> scenes;
    for (const json& e : trace)
        if (e["event"] == "scene")
            scenes.emplace_back(e["name"], e["t"]);
    std::vector<std::pair<std::string, double>> expected = {
        {"Scene_Splash", 0.0},   {"Scene_Home", 1.0},        {"Scene_Selection", 7.0},
        {"Scene_Loading", 10.3}, {"Scene_Decoration", 15.8},
    };
    ASSERT_EQ(scenes.size(), expected.size()) << trace.size();
    for (size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].first, expected[i].first);
        EXPECT_NEAR(scenes[i].second, expected[i].second, 0.0011) << scenes[i].first;
    }
    EXPECT_EQ(trace.front()["event"], "setting"); // --set lands before the game starts
    EXPECT_EQ(trace.front()["key"], "ARRVAL");
    EXPECT_EQ(trace.front()["value"], 7);

    // The title drop's sound, the click on play, and the pick stored as a setting.
    const json* drop = find(trace, {{"event", "sound"}, {"file", "m_btn.mp3"}});
    ASSERT_TRUE(drop);
    EXPECT_NEAR((*drop)["t"].get<double>(), 2.9, 0.0011);
    const json* click = find(trace, {{"event", "sound"}, {"file", "m_click.mp3"}});
    ASSERT_TRUE(click);
    EXPECT_NEAR((*click)["t"].get<double>(), 7.0, 0.0011);
    const json* pick = find(trace, {{"event", "setting"}, {"key", "character"}});
    ASSERT_TRUE(pick);
    EXPECT_EQ((*pick)["value"], 0);
    EXPECT_NEAR((*pick)["t"].get<double>(), 9.0, 0.0011);
    // The desktop has no ad network: the interstitial the selection preloaded is not there when
    // the loading scene asks, so the fallback is asked for instead (and is not there either).
    const json* asked = find(trace, {{"event", "ad"}, {"op", "available"}, {"placement", "home"}});
    ASSERT_TRUE(asked);
    EXPECT_EQ((*asked)["result"], false);
    const json* ad = find(trace, {{"event", "ad"}, {"op", "show"}, {"placement", "gameover"}});
    ASSERT_TRUE(ad);
    EXPECT_NEAR((*ad)["t"].get<double>(), 15.3, 0.0011);
    EXPECT_FALSE(find(trace, {{"event", "missing"}})) << "a file the game asked for is missing";
    EXPECT_EQ(trace.back()["event"], "exit");
    EXPECT_EQ(trace.back()["status"], 0);
    EXPECT_NEAR(trace.back()["t"].get<double>(), 19.0, 0.0011);

    // The screenshots are the design size and show a scene, not a blank.
    for (const char* name : {"home.png", "turn.png"}) {
        SCOPED_TRACE(name);
        SDL_Surface* s = IMG_Load((dir / name).c_str());
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, 1096);
        EXPECT_EQ(s->h, 640);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        std::set<Uint32> colours;
        for (int y = 0; y < rgb->h; y += 8)
            for (int x = 0; x < rgb->w; x += 8)
                colours.insert(static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x]);
        EXPECT_GT(colours.size(), 20u);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
}

TEST_F(HeadlessRun, StandInAdsShowTheInterstitialTheSelectionPreloaded) {
    fs::path script = write("run.txt", "at 7.0 tap 548 250\nat 9.0 tap 893 200\n");
    Result r = runBinary({"--headless", "--until", "16", "--script", script.string(), "--trace",
                          (dir / "trace.jsonl").string(), "--settings", (dir / "s").string(),
                          "--set", "ARRVAL=7", "--stand-in-ads"},
                         dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> trace = readTrace(dir / "trace.jsonl");
    const json* asked = find(trace, {{"event", "ad"}, {"op", "available"}, {"placement", "home"}});
    ASSERT_TRUE(asked);
    EXPECT_EQ((*asked)["result"], true);
    const json* ad = find(trace, {{"event", "ad"}, {"op", "show"}, {"placement", "home"}});
    ASSERT_TRUE(ad);
    EXPECT_NEAR((*ad)["t"].get<double>(), 15.3, 0.0011);
}

TEST_F(HeadlessRun, TheSameRunTracesTheSameEvents) {
    fs::path script = write("run.txt", "at 7.0 tap 548 250\nat 8.0 back\n");
    auto once = [&](const char* name) {
        Result r = runBinary({"--headless", "--until", "10", "--script", script.string(), "--trace",
                              (dir / name).string(), "--settings",
                              (dir / (std::string(name) + ".s")).string(), "--seed", "7"},
                             dir);
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string a = once("a.jsonl"), b = once("b.jsonl");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(HeadlessRun, AwayDuringTheSplashFreezesItsDelayAndHomeComesOnceAfter) {
    fs::path script = write("run.txt", "at 0.5 background\nat 3.0 foreground\n");
    Result r = runBinary({"--headless", "--until", "6", "--script", script.string(), "--trace",
                          (dir / "trace.jsonl").string(), "--settings", (dir / "s").string()},
                         dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<double> homes;
    for (const json& e : readTrace(dir / "trace.jsonl"))
        if (e["event"] == "scene" && e["name"] == "Scene_Home")
            homes.push_back(e["t"]);
    ASSERT_EQ(homes.size(), 1u);
    EXPECT_NEAR(homes[0], 3.5, 0.0011); // 0.5 s of splash before, 0.5 s after
}

TEST_F(HeadlessRun, TheExitDialogsYesEndsTheProcessWithStatusZero) {
    // Back opens the home scene's exit dialog; its "yes" button sits at (350, 515).
    fs::path script = write("run.txt", "at 7.0 back\nat 8.5 tap 350 515\n");
    Result r = runBinary({"--headless", "--until", "30", "--script", script.string(), "--trace",
                          (dir / "trace.jsonl").string(), "--settings", (dir / "s").string()},
                         dir);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> trace = readTrace(dir / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    int exits = 0;
    for (const json& e : trace)
        exits += e["event"] == "exit";
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(trace.back()["event"], "exit");
    EXPECT_EQ(trace.back()["status"], 0);
    EXPECT_NEAR(trace.back()["t"].get<double>(), 8.5, 0.0011); // long before --until
}

TEST_F(HeadlessRun, BadInputStopsTheRunBeforeItStartsWithAClearMessage) {
    fs::path bad = write("bad.txt", "at 1.0 tap 10 10\nat 2.0 tap ten 10\n");
    fs::path good = write("good.txt", "at 1.0 back\n");
    fs::path trace = dir / "trace.jsonl";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--script", bad.string(), "--trace", trace.string()},
         bad.string() + ":2: expected a number in 'tap x y', got 'ten'"},
        {{"--script", (dir / "none.txt").string()}, "none.txt: cannot read the script file"},
        {{"--script", good.string(), "--trace", "/nonexistent/t.jsonl"},
         "cannot write the trace file /nonexistent/t.jsonl"},
        {{"--screenshot", "1", "/nonexistent/a.png"},
         "cannot write the screenshot /nonexistent/a.png: no folder /nonexistent"},
        {{"--assets", (dir / "no-assets").string()},
         "no asset folder at " + (dir / "no-assets").string()},
        {{"--until", "soon"}, "--until expects a time in seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--headless", "--until", "3", "--settings",
                                         (dir / "s").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = runBinary(args, dir);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Stopped before it started: nothing traced, nothing stored.
        EXPECT_FALSE(fs::exists(trace) && fs::file_size(trace) > 0);
        EXPECT_FALSE(fs::exists(dir / "s" / "settings.json"));
    }
}

// Outside text that cannot be used is refused like any bad option: the reason names the
// option, status 2, nothing played.
TEST_F(HeadlessRun, UnusableOptionValuesAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--set", "co\xffin=5"}, "--set expects"},
        {{"--script", dir.string()}, "--script expects a script file, got the folder"},
        {{"--set", std::string(engine::SettingsStore::kMaxKeyBytes + 1, 'k') + "=1"},
         "--set expects a KEY of at most 256 bytes"},
        {{"--set", "\x1b[2J\x1b]0;owned\x07coin"}, "--set expects KEY=VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--headless", "--until", "1", "--settings",
                                         (dir / "s").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = runBinary(args, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("tiptoe: " + c.args[0], 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // What came from the command line reaches the terminal as text, never as control.
        EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "s" / "settings.json"));
    }
}

// A batch of --set values the store cannot hold (it would grow past what it reads back) is
// refused whole, and the run does not start as if they were set.
TEST_F(HeadlessRun, ASetBatchTheStoreCannotHoldEndsTheRunWithStatusTwo) {
    std::vector<std::string> args = {"--headless", "--until", "1", "--settings",
                                     (dir / "s").string()};
    for (int i = 0; i < 5000; ++i) {
        args.push_back("--set");
        args.push_back(std::to_string(i) +
                       std::string(engine::SettingsStore::kMaxKeyBytes - 8, 'k') + "=1");
    }
    Result r = runBinary(args, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("would grow past"), std::string::npos) << r.err;
    EXPECT_EQ(engine::SettingsStore(dir / "s").values().count("0" + std::string(248, 'k')), 0u);
}

// A startup report nobody can read (stdout a full disk) fails the run, as a lost trace does.
TEST_F(HeadlessRun, AStartupReportThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    Result r = runBinary(
        {"--headless", "--until", "1", "--settings", (dir / "s").string(), "--startup-report"}, dir,
        {.stdoutTo = "/dev/full"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("startup report"), std::string::npos) << r.err;
}

// Started with stderr closed, the game's messages (a damaged store speaks at once) go nowhere:
// never into the trace, which would otherwise take the closed stream's number.
TEST_F(HeadlessRun, WithStderrClosedMessagesNeverLandInTheTrace) {
    fs::create_directories(dir / "s");
    write("s/settings.json", R"({"coin": 40, "lock": 1.5})");
    const fs::path trace = dir / "trace.jsonl";
    Result r = runBinary({"--headless", "--until", "2", "--settings", (dir / "s").string(),
                          "--trace", trace.string()},
                         dir, {.stderrClosed = true});
    EXPECT_EQ(r.status, 0);
    std::ifstream in(trace);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        EXPECT_TRUE(json::accept(line)) << line;
    EXPECT_GT(lines, 0);
    EXPECT_EQ(engine::SettingsStore(dir / "s").getInteger("coin"), 40);
}

TEST_F(HeadlessRun, ATraceThatCannotBeWrittenFailsTheRun) {
    Result r = runBinary(
        {"--headless", "--until", "2", "--settings", (dir / "s").string(), "--trace", "/dev/full"},
        dir);
    EXPECT_EQ(r.status, 1);
    const std::string said = "cannot write the trace file /dev/full";
    size_t first = r.err.find(said);
    ASSERT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(said, first + 1), std::string::npos) << r.err;
}

// A wallet set at the int limit is pulled into its range before the game starts, and the
// trace says what the store holds.
TEST_F(HeadlessRun, SettingsFromOutsideArePulledIntoRange) {
    fs::path trace = dir / "trace.jsonl";
    Result r = runBinary({"--headless", "--until", "1", "--settings", (dir / "s").string(),
                          "--trace", trace.string(), "--set", "coin=2147483647", "--set", "DAY=-4"},
                         dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> events = readTrace(trace);
    EXPECT_NE(find(events, {{"event", "setting"}, {"key", "coin"}, {"value", 999999999}}), nullptr);
    EXPECT_NE(find(events, {{"event", "setting"}, {"key", "DAY"}, {"value", 0}}), nullptr);
}

// A double launch: the second game says the first is running there and leaves its store, its
// half-written file and the trace alone.
TEST_F(HeadlessRun, ASecondGameOnTheSameFolderIsTurnedAway) {
    fs::path settings = dir / "s";
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        engine::SettingsStore store(settings);
        store.setInteger("coin", 500);
        std::ofstream(settings / "settings.json.tmp-half") << R"({"coin": 5)";
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    fs::path trace = dir / "trace.jsonl";
    Result r = runBinary({"--headless", "--until", "2", "--settings", settings.string(), "--set",
                          "coin=3", "--trace", trace.string()},
                         dir);
    // Looked at while the first game still holds the folder.
    EXPECT_TRUE(fs::exists(settings / "settings.json.tmp-half"));
    EXPECT_EQ(engine::SettingsStore(settings).getInteger("coin"), 500);
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("already running with its settings in " + settings.string()),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(trace));
}

// An output of the run named like one of its inputs (the same path, a link, a hard link) is
// refused before anything is written.
TEST_F(HeadlessRun, AnOutputThatIsAnInputIsRefused) {
    fs::path settings = dir / "s";
    fs::create_directories(settings);
    const std::string store = R"({"coin": 5})";
    write("s/settings.json", store);
    const std::string script = "at 1.0 back\n";
    fs::path run = write("run.txt", script);
    fs::create_symlink(run, dir / "link.txt");
    fs::create_hard_link(run, dir / "hard.txt");
    struct Case {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--trace", (settings / "settings.json").string()}, "is the settings store"},
        {{"--trace", (dir / "s" / ".." / "s" / "settings.json").string()}, "is the settings store"},
        {{"--script", run.string(), "--trace", run.string()}, "is the --script file"},
        {{"--script", run.string(), "--trace", (dir / "link.txt").string()},
         "is the --script file"},
        {{"--script", run.string(), "--trace", (dir / "hard.txt").string()},
         "is the --script file"},
        {{"--screenshot", "0.5", (settings / "settings.json").string()}, "is the settings store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"--headless", "--until", "1", "--settings",
                                         settings.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = runBinary(args, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        std::ifstream storeIn(settings / "settings.json"), scriptIn(run);
        std::stringstream storeText, scriptText;
        storeText << storeIn.rdbuf();
        scriptText << scriptIn.rdbuf();
        EXPECT_EQ(storeText.str(), store);
        EXPECT_EQ(scriptText.str(), script);
    }
}

// A settings folder the game cannot write: one clear line, the game plays on to its end,
// and the run says it failed.
TEST_F(HeadlessRun, AnUnwritableSettingsFolderIsSaidOnceAndFailsTheRun) {
    if (::geteuid() == 0 && !nobodyCanRunTheBinary())
        GTEST_SKIP() << kClosedBuild;
    fs::path settings = dir / "s";
    fs::create_directories(settings);
    write("s/settings.json", R"({"coin": 40})");
    fs::path out = dir / "out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    if (::geteuid() != 0)
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec);
    fs::path trace = out / "trace.jsonl";
    // Play, then into the selection and the shop: the game saves at every step.
    fs::path script = write("run.txt", "at 2.0 tap 548 250\nat 4.0 tap 300 300\n");
    Result r = runBinary({"--headless", "--until", "8", "--settings", settings.string(), "--script",
                          script.string(), "--trace", trace.string(), "--set", "ARRVAL=7", "--set",
                          "coin=41"},
                         dir, {.asNobody = true});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(occurrences(r.err, "progress is not being kept"), 1u) << r.err;
    EXPECT_EQ(occurrences(r.err, "settings:"), 1u) << r.err;
    std::vector<json> events = readTrace(trace);
    ASSERT_FALSE(events.empty());
    EXPECT_NE(find(events, {{"event", "scene"}, {"name", "Scene_Home"}}), nullptr);
    EXPECT_NEAR(events.back()["t"].get<double>(), 8.0, 0.02); // played to the end
    // The trace ends as the process does.
    EXPECT_EQ(events.back()["event"], "exit");
    EXPECT_EQ(events.back()["status"], 1);
}

// A damaged store in a folder the game cannot write stays as it is all run: its good keys
// cannot be saved beside it, so it is not moved, and nothing is written over it.
TEST_F(HeadlessRun, ADamagedStoreThatCannotBeMovedAsideIsLeftAsItIs) {
    if (::geteuid() == 0 && !nobodyCanRunTheBinary())
        GTEST_SKIP() << kClosedBuild;
    fs::path settings = dir / "s";
    fs::create_directories(settings);
    const std::string damaged = R"({"coin": 500, "lock": 3, "DAY": 2.5)";
    write("s/settings.json", damaged);
    if (::geteuid() != 0)
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec);
    fs::path script = write("run.txt", "at 2.0 tap 548 250\n");
    Result r = runBinary({"--headless", "--until", "4", "--settings", settings.string(), "--script",
                          script.string(), "--set", "coin=7"},
                         dir, {.asNobody = true});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("stays as it is"), std::string::npos) << r.err;
    std::ifstream in(settings / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), damaged);
}

// An empty XDG_DATA_HOME is an unset one: the settings go under HOME, as they would without it.
TEST_F(HeadlessRun, AnEmptyDataHomeMeansTheOneUnderHome) {
    fs::path home = dir / "home";
    fs::create_directories(home);
    Result r = runBinary({"--headless", "--until", "1", "--set", "coin=5"}, dir,
                         {.set = {{"XDG_DATA_HOME", ""}, {"HOME", home.string()}}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(home / ".local/share/Tiptoe/tiptoe/settings.json")) << r.err;
}

// A window run where SDL finds no display (it would fall back to a driver that shows nothing,
// and play unseen, holding the settings folder) ends at once, pointing to --headless, and
// leaves the settings folder as it found it.
TEST_F(HeadlessRun, AWindowWithNoDisplayEndsAtOnceAndPointsToHeadless) {
    struct Case {
        const char* name;
        Launch launch;
    } cases[] = {
        {"offscreen driver", {.set = {{"SDL_VIDEODRIVER", "offscreen"}}}},
        {"dummy driver", {.set = {{"SDL_VIDEODRIVER", "dummy"}}}},
        {"no display at all", {.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path settings = dir / c.name;
        c.launch.set.push_back({"SDL_AUDIODRIVER", "dummy"});
        Result r = runBinary({"--settings", settings.string(), "--until", "30"}, dir, c.launch);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(settings / "settings.json"));
        EXPECT_FALSE(engine::SettingsStore::folderInUse(settings));
    }
}

// A damaged pack is said, never played through in silence: without its index the run ends at
// once naming it; a bad line of the index and a picture cut short are each named once on
// stderr and traced as missing.
TEST_F(HeadlessRun, PackDamageIsSaid) {
    const fs::path real = engine::TestDriver::defaultAssetDir();
    // The game's own pack, by links, but for the files a case changes.
    auto packOf = [&](const std::string& name) {
        const fs::path pack = dir / name;
        fs::create_directories(pack);
        for (const auto& entry : fs::directory_iterator(real))
            fs::create_symlink(entry.path(), pack / entry.path().filename());
        return pack;
    };
    auto readAll = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    const fs::path bare = packOf("bare");
    fs::remove(bare / "picture_index.txt");
    Result r = runBinary({"--headless", "--until", "2", "--settings", (dir / "s1").string(),
                          "--assets", bare.string()},
                         dir);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("picture_index.txt"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "s1" / "settings.json")) << "ended before the game started";

    const fs::path damaged = packOf("damaged");
    std::string index = readAll(real / "picture_index.txt");
    const size_t at = index.find("\nsh_shoes.png ");
    ASSERT_NE(at, std::string::npos);
    index.replace(at + 1, index.find('\n', at + 1) - at - 1, "sh_shoes.png 1096 six 0 0 9 9 -");
    fs::remove(damaged / "picture_index.txt");
    write("damaged/picture_index.txt", index);
    const std::string background = readAll(real / "sh_bg.jpg");
    fs::remove(damaged / "sh_bg.jpg");
    std::ofstream(damaged / "sh_bg.jpg", std::ios::binary)
        << background.substr(0, background.size() / 3);
    const fs::path trace = dir / "trace.jsonl";
    r = runBinary({"--headless", "--until", "8", "--settings", (dir / "s2").string(), "--assets",
                   damaged.string(), "--trace", trace.string(), "--screenshot", "7.5",
                   (dir / "home.png").string()},
                  dir);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> events = readTrace(trace);
    for (const char* picture : {"sh_shoes.png", "sh_bg.jpg"}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(occurrences(r.err, picture), 1u) << r.err;
        EXPECT_NE(find(events, {{"event", "missing"}, {"file", picture}}), nullptr);
    }
    EXPECT_NE(r.err.find("line"), std::string::npos) << r.err;
}

// Without a usable per-user folder the game says which variables it looked at and how to
// name one, and never falls back to a folder wherever it was started.
TEST_F(HeadlessRun, NoUsableHomeIsAClearErrorNotAFolderHere) {
    fs::path here = dir / "here";
    fs::create_directories(here);
    fs::permissions(here, fs::perms::all);
    fs::path lockedHome = dir / "home";
    fs::create_directories(lockedHome);
    fs::permissions(lockedHome, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    write("a-file", "x");
    struct Case {
        const char* name;
        Launch launch;
    } cases[] = {
        {"no HOME", {.unset = {"HOME", "XDG_DATA_HOME"}}},
        {"HOME unwritable",
         {.unset = {"XDG_DATA_HOME"}, .set = {{"HOME", lockedHome.string()}}, .asNobody = true}},
        {"XDG_DATA_HOME a file", {.set = {{"XDG_DATA_HOME", (dir / "a-file").string()}}}},
        {"XDG_DATA_HOME relative", {.set = {{"XDG_DATA_HOME", "data"}}}},
        // Empty is unset: never the root folder.
        {"HOME empty", {.unset = {"XDG_DATA_HOME"}, .set = {{"HOME", ""}}}},
        {"both empty", {.set = {{"XDG_DATA_HOME", ""}, {"HOME", ""}}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.launch.asNobody && ::geteuid() == 0 && !nobodyCanRunTheBinary()) {
            std::printf("%s: left out, %s\n", c.name, kClosedBuild);
            continue;
        }
        c.launch.cwd = here;
        Result r = runBinary({"--headless", "--until", "1"}, dir, c.launch);
        EXPECT_EQ(r.status, 2) << r.err;
        for (const char* word : {"HOME", "XDG_DATA_HOME", "--settings"})
            EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(here));
    }
}

// A screenshot on a full disk: said, status 1, and no cut-short picture left behind.
TEST_F(HeadlessRun, AScreenshotOnAFullDiskLeavesNoPartialFile) {
    fs::path disk = dir / "disk";
    fs::create_directories(disk);
    fs::path settings = dir / "s";
    int status = testsupport::withSmallDisk(disk, 64 << 10, [&] {
        testsupport::fillDisk(disk);
        Result r = runBinary({"--headless", "--until", "2", "--settings", settings.string(),
                              "--screenshot", "1.5", (disk / "shot.png").string()},
                             dir);
        if (r.status != 1 || r.err.find("cannot write the screenshot") == std::string::npos) {
            std::cerr << "status " << r.status << ": " << r.err;
            return 1;
        }
        for (const auto& entry : fs::directory_iterator(disk))
            if (entry.path().filename().string().rfind("fill-", 0) != 0)
                return 2; // a partial file or a leftover
        return 0;
    });
    if (status == testsupport::kNoSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, 0) << "1: not said or wrong status, 2: something left on the disk";
}

// A script that cannot be read whole is refused, never played as far as it read: a read error,
// something that is not a file (a FIFO would stall the start, /dev/zero never ends), a file
// too large to be a script.
TEST_F(HeadlessRun, AScriptThatCannotBeReadIsRefused) {
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::path big = dir / "big.txt";
    std::ofstream(big) << "at 1.0 back\n";
    fs::resize_file(big, 5 << 20);
    struct Case {
        std::string script;
        std::string said;
    } cases[] = {
        {"/proc/self/mem", "Input/output error"},
        {fifo.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big.string(), "over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Result r = runBinary({"--headless", "--until", "1", "--settings", (dir / "s").string(),
                              "--script", c.script},
                             dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.script + ": cannot read the script file"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// A trace into a pipe whose reader has quit: one message and status 1, not a silent SIGPIPE.
TEST_F(HeadlessRun, ATraceIntoAClosedPipeIsSaidOnce) {
    Result r = runBinary({"--headless", "--until", "2", "--settings", (dir / "s").string(),
                          "--trace", "/dev/stdout"},
                         dir, {.stdoutToGonePipe = true});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(occurrences(r.err, "cannot write the trace file"), 1u) << r.err;
    EXPECT_NE(r.err.find("Broken pipe"), std::string::npos) << r.err;
}

#endif
