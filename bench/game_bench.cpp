// Whole-game figures:
// - per scene, one frame (the tick) plus building its draw list, over the scripted route
//   (tests/e2e/route.txt) played on the headless engine: mean, 99th percentile and worst frame
//   in CPU time of the game's thread, and the worst scene;
// - per scene, the area a frame draws and the part of it blended, as multiples of the play
//   area (mean and worst), and the CPU time of drawing a frame on SDL's software renderer;
// - peak memory (resident set) of the desktop binary playing the route headless;
// - start-up to the first frame, in process and for the desktop binary;
// - settings file writes per minute of play in the design scene when nothing changes.
#include "app/AppDelegate.h"
#include "engine/core/BlackOver.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/PageTurnLayout.h"
#include "engine/headless/TestDriver.h"
#include "scenes/shop/Scene_DressUp.h"

#include <benchmark/benchmark.h>

#ifdef TIPTOE_BENCH_SOFTWARE_RENDERER
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FrameRenderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The CPU time this thread has used, in microseconds: a frame's own cost, whatever else the
// machine is doing.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// --- what a frame draws ----------------------------------------------------------------------

constexpr double kPlayArea = 1096.0 * 640.0;

// The part of a quad inside the play area, or inside the play area's columns [x0, x1), in square
// points: the quad clipped to that rectangle, then measured with the shoelace formula.
double areaInside(const engine::DrawCommand& c, float x0 = 0, float x1 = 1096) {
    std::vector<Vec2> poly = {c.corners[0], c.corners[1], c.corners[3], c.corners[2]};
    auto clip = [&poly](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) {
                out.push_back(a);
                if (!inside(b))
                    out.push_back(cross(a, b));
            } else if (inside(b)) {
                out.push_back(cross(a, b));
            }
        }
        poly = std::move(out);
    };
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clip([x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    clip([x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    clip([](Vec2 p) { return p.y >= 0; }, atY(0));
    clip([](Vec2 p) { return p.y <= 640; }, atY(640));
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

struct Fill {
    double drawn = 0, blended = 0; // multiples of the play area
    bool transition = false;       // a fade or page turn: two scenes on screen
};

// What the renderer fills for a frame on a GPU: the scene, or during a fade the one on
// screen, or during a page turn each scene where it shows and the roll (at the bench's
// 1096 x 640, one pixel to the point). Shades and a fade's black darken the colours under them
// there and fill nothing, except a shade over added light and a fade's black where added
// light needs it (then they are blended).
Fill fillOf(const engine::Frame& f) {
    Fill out;
    out.transition = f.transition != engine::TransitionKind::None;
    auto add = [&out](const engine::DrawList& list, engine::Columns in = {0, 1096},
                      bool blackOver = false) {
        if (in.empty())
            return;
        bool added = false;
        for (const engine::DrawCommand& c : list.commands()) {
            added = added || c.additive;
            if (c.kind == engine::DrawCommand::Kind::Shade && !added)
                continue;
            const double a =
                areaInside(c, static_cast<float>(in.from), static_cast<float>(in.to)) / kPlayArea;
            out.drawn += a;
            if (!c.opaque)
                out.blended += a;
        }
        if (blackOver) {
            const engine::Rect r = engine::blendedBlackRegion(list.commands(), {0, 0, 1096, 640});
            out.drawn += r.size.width * r.size.height / kPlayArea;
            out.blended += r.size.width * r.size.height / kPlayArea;
        }
    };
    switch (f.transition) {
    case engine::TransitionKind::None:
        add(f.scene);
        break;
    case engine::TransitionKind::Fade:
        add(f.progress < 0.5f ? f.outgoing : f.scene, {0, 1096}, true);
        break;
    case engine::TransitionKind::PageTurn: {
        const engine::PageTurnLayout l = engine::pageTurnLayout(f.progress, f.backwards, 1096);
        const engine::DrawList& curled = l.incomingCurls ? f.scene : f.outgoing;
        add(l.incomingCurls ? f.outgoing : f.scene, l.flatColumns);
        add(curled, l.printedColumns);
        // The band: cleared, then the curled page drawn into it.
        out.drawn += l.bandColumns.count() / 1096.0;
        add(curled, l.bandColumns);
        // Then copied without blending: the paper back, and the roll's two quarter turns, whose
        // second lies over the first.
        out.drawn += (l.backColumns.count() + l.rollFront.length() + l.rollBack.length()) / 1096.0;
        break;
    }
    }
    return out;
}

// By scene, over every route played: frame costs, what the frames draw, and the software
// renderer's time per drawn frame.
std::map<std::string, std::vector<double>> gFrameMicros;
std::map<std::string, std::vector<Fill>> gFills;
std::map<std::string, std::vector<double>> gDrawMicros;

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
            const double t0 = threadMicros();
            d.director().frame();
            d.director().buildFrame(frame);
            const double us = threadMicros() - t0;
            benchmark::DoNotOptimize(frame.scene);
            gFrameMicros[scene].push_back(us);
            gFills[scene].push_back(fillOf(frame));
            total += us;
        }
        state.SetIterationTime(total / 1e6);
        if (d.platform().exitStatus != 0)
            state.SkipWithError("the route did not end through the exit dialog");
    }
}
BENCHMARK(BM_RouteFramesByScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

#ifdef TIPTOE_BENCH_SOFTWARE_RENDERER
// The route again, every fourth frame drawn through the game's renderer on SDL's software
// renderer into a 1096 x 640 surface, as the window draws it without a GPU.
void BM_RouteDrawnOnTheSoftwareRenderer(benchmark::State& state) {
    const std::vector<Command> route = loadRoute();
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1096, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        engine::sdl::FontCache fonts;
        engine::sdl::FrameRenderer drawer(renderer, fonts);
        engine::TestDriver d;
        d.engine().random().seedSelfSeeded(kRouteSeed);
        d.trace().setKeepEvents(false);
        AppDelegate app;
        d.launch(app);
        engine::View& view = *d.director().getView();
        view.setFrameSize({1096, 640});
        RoutePlayer player(route);
        engine::Frame frame;
        double total = 0;
        for (long n = 0;
             !d.director().hasEnded() && d.platform().exitStatus == -1 && d.time() < 600; ++n) {
            player.beforeFrame(d);
            if (!d.scene())
                break;
            const std::string scene = d.scene()->name();
            d.director().frame();
            if (n % 4)
                continue;
            d.director().buildFrame(frame);
            const double t0 = threadMicros();
            drawer.render(frame, view);
            drawer.endFrame();
            const double us = threadMicros() - t0;
            gDrawMicros[scene].push_back(us);
            total += us;
        }
        state.SetIterationTime(total / 1e6);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}
BENCHMARK(BM_RouteDrawnOnTheSoftwareRenderer)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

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

template <class T, class F> double meanOf(const std::vector<T>& v, F f) {
    double sum = 0;
    for (const T& x : v)
        sum += f(x);
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

void printSceneTable() {
    if (gFrameMicros.empty())
        return;
    std::printf(
        "\nOne frame (tick + draw list) by scene over the route, microseconds of CPU; a\n"
        "scene's worst frame is mostly the one that builds the next scene. Then the area\n"
        "a frame draws as a multiple of the play area (mean, worst, worst during a fade or\n"
        "page turn, which draw two scenes), the part of it blended, and the milliseconds\n"
        "of CPU SDL's software renderer takes to draw a frame (mean, worst):\n");
    std::printf("  %-24s %7s %7s %7s %8s | %6s %6s %6s %7s | %6s %6s\n", "scene", "frames", "mean",
                "p99", "worst", "drawn", "worst", "turns", "blended", "sw ms", "worst");
    std::string worstScene;
    double worstMean = -1, worstFrame = 0, worstAnyFrame = 0, worstFill = 0;
    std::string worstFrameScene, worstFillScene;
    for (auto& [scene, us] : gFrameMicros) {
        std::sort(us.begin(), us.end());
        const double mean = meanOf(us, [](double v) { return v; });
        const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
        const auto& fills = gFills[scene];
        // Worst in a scene of its own, and worst while a transition shows two scenes.
        double fillWorst = 0, turnWorst = 0;
        for (const Fill& f : fills) {
            double& worst = f.transition ? turnWorst : fillWorst;
            worst = std::max(worst, f.drawn);
        }
        std::printf("  %-24s %7zu %7.1f %7.1f %8.1f | %6.2f %6.2f %6.2f %7.2f |", scene.c_str(),
                    us.size(), mean, p99, us.back(),
                    meanOf(fills, [](const Fill& f) { return f.drawn; }), fillWorst, turnWorst,
                    meanOf(fills, [](const Fill& f) { return f.blended; }));
        auto draws = gDrawMicros.find(scene);
        if (draws != gDrawMicros.end() && !draws->second.empty())
            std::printf(" %6.2f %6.2f\n", meanOf(draws->second, [](double v) { return v; }) / 1000,
                        *std::max_element(draws->second.begin(), draws->second.end()) / 1000);
        else
            std::printf(" %6s %6s\n", "-", "-");
        if (mean > worstMean) {
            worstMean = mean;
            worstScene = scene;
            worstFrame = us.back();
        }
        if (us.back() > worstAnyFrame) {
            worstAnyFrame = us.back();
            worstFrameScene = scene;
        }
        if (fillWorst > worstFill) {
            worstFill = fillWorst;
            worstFillScene = scene;
        }
    }
    std::printf("Worst scene: %s, %.1f us a frame on average, %.1f us at worst "
                "(a frame lasts 16667 us)\n",
                worstScene.c_str(), worstMean, worstFrame);
    std::printf("Worst single frame: %.1f us in %s; most drawn outside transitions: %.2f times "
                "the play area in %s\n",
                worstAnyFrame, worstFrameScene.c_str(), worstFill, worstFillScene.c_str());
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
