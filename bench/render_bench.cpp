// Drawing cost of the desktop renderer against a bare SDL_RenderGeometry loop, both on SDL's
// offscreen software renderer, and the desktop binary's time from start to its first frame.
#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/headless/TestDriver.h"
#include "engine/sdl/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Both benchmarks draw this many sprites, so their frame times can be divided by each other.
constexpr int kSprites = 2000;
constexpr const char* kPicture = "c_coin.png";

// Where sprite i sits, how it is tinted, and how fast it turns (degrees a second).
engine::Vec2 spot(int i) {
    // The steps share no factor with the ranges, so sprites scatter, with x in 20..1075 and y in
    // 20..619. Sprite 30 gets x = 20 + 1110 % 1056 = 74 and y = 20 + 1590 % 600 = 410.
    return {20.0f + static_cast<float>((i * 37) % 1056),
            20.0f + static_cast<float>((i * 53) % 600)};
}
engine::Color3B tint(int i) {
    // Each channel stays within 128..255, so the casts lose nothing; sprite 20 gets (140, 132,
    // 196).
    return {static_cast<uint8_t>(128 + (i * 7) % 128), static_cast<uint8_t>(128 + (i * 13) % 128),
            static_cast<uint8_t>(128 + (i * 29) % 128)};
}
float spin(int i) {
    // Seven speeds from 90 to 270 in steps of 30; sprite 8 turns at 120.
    return 90.0f + static_cast<float>(i % 7) * 30.0f;
}

struct Offscreen {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1096, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    // Declared after surface because members are initialised in declaration order and the renderer
    // draws into that surface.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Offscreen() {
        // The renderer goes first, while the surface it targets still exists.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Each benchmark overwrites its own value on every call, so the last call's average remains. A
// benchmark that is filtered out leaves 0, and main then prints no ratio.
double engineFrame = 0, bareFrame = 0; // seconds a frame, for the ratio

struct Spinners : engine::Layer {
    bool init() override {
        for (int i = 0; i < kSprites; ++i) {
            engine::Sprite* s = addChild(engine::Sprite::create(kPicture), 0);
            s->setPosition(spot(i));
            s->setColor(tint(i));
            // Each repeat adds spin(i) degrees over 1.0 s, which matches the angle the bare loop
            // computes from its own clock.
            s->runAction(engine::act::repeatForever(engine::act::rotateBy(1.0, spin(i))));
        }
        return true;
    }
};

void BM_EngineSprites(benchmark::State& state) {
    engine::TestDriver d(TIPTOE_ASSET_DIR);
    d.run(engine::Scene::withLayer<Spinners>("Spinners"));
    // Locals are destroyed in reverse order, so the frame renderer goes before the fonts and the
    // SDL renderer it was given.
    Offscreen screen;
    engine::sdl::FontCache fonts;
    engine::sdl::FrameRenderer renderer(screen.renderer, fonts);
    engine::View view;
    engine::Frame frame;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Stepping the scene and building the frame are timed along with the drawing, just as the
        // bare loop's time includes its vertex arithmetic.
        d.step();
        d.director().buildFrame(frame);
        renderer.render(frame, view);
        renderer.endFrame();
    }
    engineFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  static_cast<double>(state.iterations());
    // kIsRate divides by the library's measured time, by default CPU time, so this can differ from
    // the wall-clock figure main prints.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls"] = renderer.geometryCalls();
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond);

void BM_BareGeometry(benchmark::State& state) {
    Offscreen screen;
    std::string path = std::string(TIPTOE_ASSET_DIR) + "/" + kPicture;
    SDL_Texture* texture = IMG_LoadTexture(screen.renderer, path.c_str());
    // Returning before the loop leaves bareFrame at 0, which also suppresses the ratio.
    if (!texture) {
        state.SkipWithError("no picture");
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    std::vector<SDL_Vertex> vertices(4 * kSprites);
    std::vector<int> indices;
    // Two triangles per sprite share the edge between corners 1 and 2; sprite 1 uses 4, 5, 6 and
    // 6, 5, 7. The indices don't depend on the angle, so they are built once, outside the timing.
    for (int i = 0; i < kSprites; ++i)
        indices.insert(indices.end(),
                       {4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 2, 4 * i + 1, 4 * i + 3});
    double t = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Time advances by a fixed step, however long a frame takes: after 60 frames t is 1 and
        // sprite 0 has turned 90 degrees.
        t += 1.0 / 60;
        for (int i = 0; i < kSprites; ++i) {
            float a = static_cast<float>(t) * spin(i) * std::numbers::pi_v<float> / 180;
            float c = std::cos(a), s = std::sin(a), hw = static_cast<float>(w) / 2,
                  hh = static_cast<float>(h) / 2;
            engine::Vec2 p = spot(i);
            // SDL's y axis points down, so a height of 20 above the bottom becomes row 620.
            float cx = p.x, cy = 640 - p.y;
            engine::Color3B k = tint(i);
            SDL_Color col{k.r, k.g, k.b, 255};
            // Each row holds an offset from the centre and a texture coordinate, ordered bottom
            // left, bottom right, top left, top right to suit the indices.
            const float corner[4][4] = {
                {-hw, hh, 0, 1}, {hw, hh, 1, 1}, {-hw, -hh, 0, 0}, {hw, -hh, 1, 0}};
            for (int k4 = 0; k4 < 4; ++k4) {
                // Rotates the offset before adding the centre; at 90 degrees (hw, hh) becomes
                // (-hh, hw), a clockwise turn on screen.
                float x = corner[k4][0], y = corner[k4][1];
                vertices[static_cast<size_t>(4 * i + k4)] = {
                    {cx + x * c - y * s, cy + x * s + y * c}, col, {corner[k4][2], corner[k4][3]}};
            }
        }
        SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
        SDL_RenderClear(screen.renderer);
        SDL_RenderGeometry(screen.renderer, texture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    bareFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Must precede the destruction of screen, whose renderer owns the texture.
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_BareGeometry)->Unit(benchmark::kMillisecond);

#ifdef TIPTOE_DESKTOP_BINARY
// Milliseconds from just before the binary is started to its first frame drawn (headless).
double startupMilliseconds(const std::filesystem::path& settings) {
    // The pipe carries the child's standard output back here. Failures return -1, which main
    // leaves out of the statistics.
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    // Taken before the fork so that process creation and program loading count.
    auto before = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        std::string program = TIPTOE_DESKTOP_BINARY, s = settings.string();
        // execv needs the closing null. It returns only on failure, and the child then exits
        // without a report, so the parent gets -1.
        const char* argv[] = {program.c_str(),    "--headless", "--until", "0.02",
                              "--startup-report", "--settings", s.c_str(), nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(out[1]);
    // Reading ends once every write end is closed, hence the parent closes its own first. Draining
    // the pipe before waiting keeps a talkative child from blocking on a full one.
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    long long ns = 0;
    // The report has to open the output; any text before it makes the match fail.
    if (std::sscanf(text.c_str(), "first_frame_steady_ns %lld", &ns) != 1)
        return -1;
    // The child's reading is compared directly with the parent's, which relies on both processes
    // sharing one steady clock. 5,000,000,000 and 5,042,000,000 ns give 42 ms.
    auto first = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
    return std::chrono::duration<double, std::milli>(first - before).count();
}
#endif

} // namespace

int main(int argc, char** argv) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (engineFrame > 0 && bareFrame > 0)
        std::printf(
            "\n%d rotating tinted sprites, software renderer 1096 x 640:\n"
            "  engine %.1f fps, bare SDL_RenderGeometry %.1f fps, ratio %.2f (engine / bare "
            "frame time)\n",
            kSprites, 1 / engineFrame, 1 / bareFrame, engineFrame / bareFrame);
#ifdef TIPTOE_DESKTOP_BINARY
    // The process id keeps concurrent bench runs apart; all nine starts share this path, and it is
    // removed afterwards.
    auto settings =
        std::filesystem::temp_directory_path() / ("tiptoe-bench-" + std::to_string(::getpid()));
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i)
        if (double ms = startupMilliseconds(settings); ms >= 0)
            runs.push_back(ms);
    std::filesystem::remove_all(settings);
    if (!runs.empty()) {
        // Sorting puts best and worst at the ends. Nine runs give the median at index 4; an even
        // count takes the upper of the middle two.
        std::sort(runs.begin(), runs.end());
        std::printf("  process start to first frame, headless: median %.1f ms (best %.1f, worst "
                    "%.1f, %zu runs)\n",
                    runs[runs.size() / 2], runs.front(), runs.back(), runs.size());
    }
#endif
    TTF_Quit();
    IMG_Quit();
    return 0;
}
