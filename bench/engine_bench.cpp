// Engine figures: the cost of one tick per running action, of one touch dispatch, and of
// reading the header of a broken picture.
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/ImageInfo.h"
#include "engine/core/Scene.h"
#include "engine/headless/TestDriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::unique_ptr<Scene> busyScene(int nodes) {
    auto scene = std::make_unique<Scene>("Bench");
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    for (int i = 0; i < nodes; ++i) {
        Node* n = layer->addChild(Node::create(), i % 7);
        n->setPosition({static_cast<float>(i % 1096), static_cast<float>(i % 640)});
        n->runAction(
            act::repeatForever(act::sequence(act::moveBy(0.5, {10, 0}), act::scaleTo(0.3, 1.2f),
                                             act::rotateBy(0.4, 90), act::moveBy(0.5, {-10, 0}))));
    }
    return scene;
}

void BM_TickOfRunningActions(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    TestDriver d("/nonexistent");
    d.run(busyScene(nodes));
    d.step(); // first steps
    for (auto _ : state)
        d.director().tick(1.0 / 60.0);
    // Seconds per running action per tick; printed with an SI prefix ("38n" is 38 ns).
    state.counters["time_per_action"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickOfRunningActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct TapLayer : Layer {
    int taps = 0;
    bool init() override {
        enableTouches();
        return true;
    }
    bool onTouchBegan(const Touch&) override { return ++taps, true; }
};

void BM_TouchDispatchThrough500Nodes(benchmark::State& state) {
    TestDriver d("/nonexistent");
    auto scene = Scene::withLayer<TapLayer>("Bench");
    auto* layer = scene->layer<TapLayer>();
    for (int i = 0; i < 499; ++i)
        layer->addChild(Node::create(), i % 5);
    d.run(std::move(scene));
    for (auto _ : state) {
        d.director().touchBegan(1, {548, 320});
        d.director().touchEnded(1, {548, 320});
    }
    benchmark::DoNotOptimize(layer->taps);
}
BENCHMARK(BM_TouchDispatchThrough500Nodes)->Unit(benchmark::kMicrosecond);

// A JPEG start marker and then nothing but fill bytes: the header walk must give up early
// rather than read the whole file (before it was buffered and bounded: 1.8 s a MiB).
void BM_HeaderOfAJpegOfFillBytes(benchmark::State& state) {
    const auto mib = static_cast<size_t>(state.range(0));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tiptoe-bench-fill-" + std::to_string(::getpid()) + ".jpg");
    std::ofstream(file, std::ios::binary) << "\xff\xd8" << std::string(mib << 20, '\xff');
    for (auto _ : state)
        benchmark::DoNotOptimize(readImageSize(file.string()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_HeaderOfAJpegOfFillBytes)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

// The settings of N --set options on the command line, as the desktop applies them before the
// game starts: one batch into a fresh store. Linear in N (20,000 options took 113 s to the
// first frame when each was its own write of the whole store).
void BM_ManySetOptionsIntoAFreshStore(benchmark::State& state) {
    std::vector<std::pair<std::string, int>> sets;
    for (int i = 0; i < state.range(0); ++i)
        sets.emplace_back("key" + std::to_string(i), i);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tiptoe-bench-sets-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        engine::SettingsStore store(folder);
        store.setIntegers(sets);
        benchmark::DoNotOptimize(store.fileWrites());
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManySetOptionsIntoAFreshStore)
    ->Arg(2000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
