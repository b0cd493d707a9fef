#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessPlatform.h"

#include <filesystem>
#include <memory>

namespace engine {

class Application;

// Boots the engine headless with a fresh temporary settings folder and the real asset pack,
// and plays a child's input in design coordinates, tick by tick. Given a settings folder, it
// reopens that one instead (a later launch of the same install) and leaves it in place.
class TestDriver {
public:
    // The system asks for `systemLanguage`, as a desktop's environment or a browser would.
    explicit TestDriver(std::filesystem::path assetDir = defaultAssetDir(),
                        std::filesystem::path settingsDir = {}, std::string systemLanguage = "en");
    ~TestDriver();

    static std::filesystem::path defaultAssetDir();

    Engine& engine() { return *engine_; }
    HeadlessPlatform& platform() { return platform_; }
    Director& director() { return engine_->director(); }
    Trace& trace() { return engine_->trace(); }
    SettingsStore& settings() { return engine_->settings(); }
    const std::filesystem::path& settingsDir() const { return settingsDir_; }

    // Starts with this scene (or launches an application, which picks its own).
    void run(std::unique_ptr<Scene> scene);
    void launch(Application& app);

    // Frames at the animation interval.
    void step(int frames = 1);
    // Enough frames for `seconds` of clock time (rounded to the nearest frame).
    void advance(double seconds);
    // Frames until the clock reaches `seconds` since start.
    void advanceTo(double seconds);
    double time() const { return engine_->director().clock(); }

    void tap(Vec2 p);
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    // Press, move a little every frame for `seconds`, release.
    void drag(Vec2 from, Vec2 to, double seconds = 0.2);
    void back();
    // A key let go (Press is Space or Enter).
    void key(KeyCode k);

    Scene* scene() const { return engine_->director().getRunningScene(); }
    template <class L> L* layer() const {
        Scene* s = scene();
        return s ? s->layer<L>() : nullptr;
    }

private:
    std::filesystem::path settingsDir_;
    bool ownsSettingsDir_ = true;
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    int touchId_ = 1;
};

} // namespace engine
