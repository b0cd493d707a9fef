// Whole-game figures:
// - per scene, one frame (the tick) plus building its draw list, over the scripted route
//   (tests/e2e/route.txt) played on the headless engine: mean, 99th percentile and worst frame,
//   and the worst scene;
// - peak memory (resident set) of the desktop binary playing the route headless;
// - start-up to the first frame, in process and for the desktop binary;
// - settings file writes per minute of play in the design scene when nothing changes.
#include "app/AppDelegate.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "scenes/shop/Scene_DressUp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::Vec2;

namespace {

// The route and the binary sit at fixed places beside the source and the asset pack.
const fs::path kRoute = fs::path(__FILE__).parent_path().parent_path() / "tests/e2e/route.txt";
const fs::path kBinary = fs::path(TIPTOE_ASSET_DIR).parent_path() / "tiptoe";
constexpr uint32_t kRouteSeed = 7;

struct Command {
    double at = 0;
    std::string kind;
    Vec2 from, to;
    double seconds = 0;
};

std::vector<Command> loadRoute() {
    std::vector<Command> out;
    std::ifstream in(kRoute);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string at;
        Command c;
        if (!(words >> at >> c.at >> c.kind) || at != "at")
            continue;
        words >> c.from.x >> c.from.y;
        if (c.kind == "drag")
            words >> c.to.x >> c.to.y >> c.seconds;
        out.push_back(c);
    }
    return out;
}

// Plays the route's input into the director the way the desktop's script player does: lines
// run before the first frame within half a frame of their time, drags move once a frame.
class RoutePlayer {
public:
    explicit RoutePlayer(std::vector<Command> commands) : commands_(std::move(commands)) {}

    bool finished() const { return next_ >= commands_.size() && dragLeft_ == 0; }

    void beforeFrame(engine::TestDriver& d) {
        engine::Director& dir = d.director();
        const double half = dir.getAnimationInterval() / 2;
        if (dragLeft_ > 0) {
            ++dragDone_;
            const float f = static_cast<float>(dragDone_) / static_cast<float>(dragFrames_);
            dir.touchMoved(id_, drag_.from + (drag_.to - drag_.from) * f);
            if (--dragLeft_ == 0)
                dir.touchEnded(id_, drag_.to);
        }
        while (next_ < commands_.size() && commands_[next_].at <= d.time() + half) {
            const Command& c = commands_[next_++];
            if (c.kind == "tap") {
                dir.touchBegan(++id_, c.from);
                dir.touchEnded(id_, c.from);
            } else if (c.kind == "down") {
                dir.touchBegan(++id_, c.from);
            } else if (c.kind == "move") {
                dir.touchMoved(id_, c.from);
            } else if (c.kind == "up") {
                dir.touchEnded(id_, c.from);
            } else if (c.kind == "drag") {
                drag_ = c;
                dragFrames_ = std::max(
                    1, static_cast<int>(std::lround(c.seconds / dir.getAnimationInterval())));
                dragLeft_ = dragFrames_;
                dragDone_ = 0;
                dir.touchBegan(++id_, c.from);
            } else if (c.kind == "back") {
                dir.keyReleased(engine::KeyCode::Back);
            }
        }
    }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    Command drag_;
    int dragFrames_ = 0, dragLeft_ = 0, dragDone_ = 0;
    int id_ = 0;
};

// Frame times by scene, over every route played.
std::map<std::string, std::vector<double>> gFrameMicros;

void BM_RouteFramesByScene(benchmark::State& state) {
    const std::vector<Command> route = loadRoute();
    if (route.empty()) {
        state.SkipWithError(("no route at " + kRoute.string()).c_str());
        return;
    }
    for (auto _ : state) {
        engine::TestDriver d;
        d.engine().random().seedSelfSeeded(kRouteSeed);
        d.trace().setKeepEvents(false);
        AppDelegate app;
        d.launch(app);
        RoutePlayer player(route);
        engine::Frame frame;
        double total = 0;
        while (!d.director().hasEnded() && d.platform().exitStatus == -1 && d.time() < 600) {
            player.beforeFrame(d);
            if (!d.scene())
                break;
            const std::string scene = d.scene()->name();
            const auto t0 = Clock::now();
            d.director().frame();
            d.director().buildFrame(frame);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            benchmark::DoNotOptimize(frame.scene);
            gFrameMicros[scene].push_back(us);
            total += us;
        }
        state.SetIterationTime(total / 1e6);
        if (d.platform().exitStatus != 0)
            state.SkipWithError("the route did not end through the exit dialog");
    }
}
BENCHMARK(BM_RouteFramesByScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrameInProcess(benchmark::State& state) {
    for (auto _ : state) {
        engine::TestDriver d;
        AppDelegate app;
        d.launch(app);
        d.step();
        engine::Frame frame;
        d.director().buildFrame(frame);
        benchmark::DoNotOptimize(frame.scene);
    }
}
BENCHMARK(BM_StartupToFirstFrameInProcess)->Unit(benchmark::kMillisecond);

// The design scene with its customer served and nothing else happening: the coin collection
// runs five times a second, and must not touch the disk.
void BM_DesignSceneFileWritesPerMinute(benchmark::State& state) {
    double perMinute = 0;
    for (auto _ : state) {
        engine::TestDriver d;
        d.settings().setIntegers({{"selection_lock", 1}, {"coin", 120}});
        d.run(Scene_DressUp::createScene());
        d.advanceTo(3.7);
        d.tap(d.layer<Scene_DressUp>()->bubble->getPosition());
        d.advance(10.0);
        const int before = d.settings().fileWrites();
        d.advance(60.0);
        perMinute = d.settings().fileWrites() - before;
    }
    state.counters["file_writes_per_minute"] = perMinute;
}
BENCHMARK(BM_DesignSceneFileWritesPerMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

struct ChildRun {
    int status = -1;
    long maxRssKb = 0;
    std::string out;
};

// Runs the desktop binary with these arguments, its stdout captured.
ChildRun runBinary(const std::vector<std::string>& args, Clock::time_point* started = nullptr) {
    int pipeFds[2];
    ChildRun r;
    if (::pipe(pipeFds) != 0)
        return r;
    if (started)
        *started = Clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        if (!std::freopen("/dev/null", "w", stderr))
            ::_exit(126);
        std::vector<std::string> copy = args;
        std::string program = kBinary.string();
        std::vector<char*> argv{program.data()};
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buf[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.maxRssKb = usage.ru_maxrss;
    return r;
}

fs::path scratchSettings() {
    fs::path dir = fs::temp_directory_path() / ("tiptoe-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The route headless, drawing the frames of the contact sheet's screenshots (so every scene's
// pictures are loaded as textures); TIPTOE_BENCH_DRAW_ALL=1 draws every frame, as a window does
// (several minutes).
void BM_RoutePeakMemoryOfTheBinary(benchmark::State& state) {
    if (!fs::exists(kBinary)) {
        state.SkipWithError(("no desktop binary at " + kBinary.string()).c_str());
        return;
    }
    const bool drawAll = std::getenv("TIPTOE_BENCH_DRAW_ALL") != nullptr;
    const fs::path settings = scratchSettings();
    const fs::path shots = settings.string() + "-shots";
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(settings);
        fs::create_directories(shots);
        std::vector<std::string> args = {"--headless", "--stand-in-ads",
                                         "--seed",     std::to_string(kRouteSeed),
                                         "--until",    "600",
                                         "--settings", settings,
                                         "--script",   kRoute};
        if (drawAll) {
            args.push_back("--draw-all");
        } else {
            std::ifstream in(kRoute);
            int n = 0;
            for (std::string line; std::getline(in, line);)
                if (line.rfind("# screenshot ", 0) == 0) {
                    std::istringstream w(line.substr(13));
                    std::string at;
                    w >> at;
                    args.insert(args.end(), {"--screenshot", at,
                                             (shots / (std::to_string(n++) + ".png")).string()});
                }
        }
        const ChildRun r = runBinary(args);
        if (r.status != 0)
            state.SkipWithError("the route run failed");
        peak = std::max(peak, r.maxRssKb);
    }
    fs::remove_all(settings);
    fs::remove_all(shots);
    state.counters["peak_rss_MB"] = peak / 1024.0;
}
BENCHMARK(BM_RoutePeakMemoryOfTheBinary)->Iterations(1)->Unit(benchmark::kMillisecond);

// From starting the process to its first frame drawn (the binary reports the moment on the
// same steady clock).
void BM_StartupToFirstFrameOfTheBinary(benchmark::State& state) {
    if (!fs::exists(kBinary)) {
        state.SkipWithError(("no desktop binary at " + kBinary.string()).c_str());
        return;
    }
    const fs::path settings = scratchSettings();
    for (auto _ : state) {
        Clock::time_point started;
        const ChildRun r = runBinary(
            {"--headless", "--until", "0.1", "--startup-report", "--settings", settings}, &started);
        long long ns = 0;
        if (std::sscanf(r.out.c_str(), "first_frame_steady_ns %lld", &ns) != 1) {
            state.SkipWithError("no startup report");
            break;
        }
        const auto first = Clock::time_point(std::chrono::nanoseconds(ns));
        state.SetIterationTime(std::chrono::duration<double>(first - started).count());
    }
    fs::remove_all(settings);
}
BENCHMARK(BM_StartupToFirstFrameOfTheBinary)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void printSceneTable() {
    if (gFrameMicros.empty())
        return;
    std::printf("\nOne frame (tick + draw list) by scene over the route, microseconds; a scene's\n"
                "worst frame is mostly the one that builds the next scene:\n");
    std::printf("  %-24s %8s %8s %8s %8s\n", "scene", "frames", "mean", "p99", "worst");
    std::string worstScene;
    double worstMean = -1, worstFrame = 0;
    for (auto& [scene, us] : gFrameMicros) {
        std::sort(us.begin(), us.end());
        double sum = 0;
        for (double v : us)
            sum += v;
        const double mean = sum / static_cast<double>(us.size());
        const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
        std::printf("  %-24s %8zu %8.1f %8.1f %8.1f\n", scene.c_str(), us.size(), mean, p99,
                    us.back());
        if (mean > worstMean) {
            worstMean = mean;
            worstScene = scene;
            worstFrame = us.back();
        }
    }
    std::printf("Worst scene: %s, %.1f us a frame on average, %.1f us at worst "
                "(a frame lasts 16667 us)\n",
                worstScene.c_str(), worstMean, worstFrame);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSceneTable();
    return 0;
}
