/*
 * Turns scripted input and time into calls on the engine's director. Touches and keys run no
 * frames themselves, except in drag(), so a test steps afterwards to let time pass.
 */
#include "engine/headless/TestDriver.h"
#include "engine/core/Application.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace engine {

namespace {
// The process id keeps parallel test runs apart and the counter keeps drivers within one process
// apart; leftovers under a reused id are cleared first.
std::filesystem::path freshSettingsDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("tiptoe-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

std::filesystem::path TestDriver::defaultAssetDir() {
#ifdef TIPTOE_DEFAULT_ASSET_DIR
    return TIPTOE_DEFAULT_ASSET_DIR;
#else
    return "assets";
#endif
}

TestDriver::TestDriver(std::filesystem::path assetDir, std::filesystem::path settingsDir,
                       std::string systemLanguage)
    : settingsDir_(settingsDir.empty() ? freshSettingsDir() : settingsDir),
      ownsSettingsDir_(settingsDir.empty()) {
    engine_ = std::make_unique<Engine>(
        Engine::Config{assetDir, settingsDir_, &platform_, std::move(systemLanguage)});
}

TestDriver::~TestDriver() {
    // The engine goes first, so it is done with the settings folder before that is removed.
    engine_.reset();
    if (!ownsSettingsDir_)
        return;
    // With an error code the removal reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(settingsDir_, ec);
}

void TestDriver::run(std::unique_ptr<Scene> scene) {
    director().runWithScene(std::move(scene));
}

void TestDriver::launch(Application& app) {
    app.applicationDidFinishLaunching();
}

void TestDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        director().frame();
}

void TestDriver::advance(double seconds) {
    step(static_cast<int>(std::lround(seconds / director().getAnimationInterval())));
}

void TestDriver::advanceTo(double seconds) {
    double interval = director().getAnimationInterval();
    // Half an interval of slack stops at the nearest frame: with interval 0.1 and target 0.32, a
    // clock at 0.2 runs one more frame and at 0.3 stops.
    while (time() + interval / 2 < seconds)
        director().frame();
}

void TestDriver::down(Vec2 p) {
    director().touchBegan(touchId_, p);
}
void TestDriver::move(Vec2 p) {
    director().touchMoved(touchId_, p);
}
void TestDriver::up(Vec2 p) {
    director().touchEnded(touchId_, p);
    // The next press gets a new id; down, move and up share the current one, so only one finger is
    // played at a time.
    ++touchId_;
}

void TestDriver::tap(Vec2 p) {
    down(p);
    up(p);
}

void TestDriver::drag(Vec2 from, Vec2 to, double seconds) {
    down(from);
    int frames =
        std::max(1, static_cast<int>(std::lround(seconds / director().getAnimationInterval())));
    for (int i = 1; i <= frames; ++i) {
        step();
        // Reaches 1 on the last frame, so the finger is at `to` before it lifts; four frames give
        // 0.25, 0.5, 0.75 and 1.
        float t = static_cast<float>(i) / frames;
        move(from + (to - from) * t);
    }
    up(to);
}

void TestDriver::back() {
    director().keyReleased(KeyCode::Back);
}

void TestDriver::key(KeyCode k) {
    director().keyReleased(k);
}

} // namespace engine
