#pragma once

#include "engine/core/Assets.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"
#include "engine/core/Words.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class Platform;

// Everything the game reaches through the engine, for one run. Exactly one is current at a
// time; the free functions below reach it.
class Engine {
public:
    struct Config {
        std::filesystem::path assetDir;
        std::filesystem::path settingsDir;
        Platform* platform = nullptr;
        // The language the system asks for (the desktop's environment, the browser's list).
        std::string systemLanguage = "en";
    };

    explicit Engine(const Config& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();
    // Different for every engine the process makes (a test's, a later launch's), for state
    // that belongs to one run.
    uint64_t serial() const { return serial_; }

    Trace& trace() { return trace_; }
    Assets& assets() { return assets_; }
    Director& director() { return director_; }
    TextureCache& textures() { return textures_; }
    SettingsStore& settings() { return settings_; }
    AudioEngine& audio() { return audio_; }
    AdClient& ads() { return ads_; }
    Random& random() { return random_; }
    Platform& platform() { return platform_; }
    Words& words() { return words_; }
    const std::string& systemLanguage() const { return systemLanguage_; }

    void openURL(const std::string& url);
    // Ends the director and asks the platform to end the process with this status.
    void exitProcess(int status);

private:
    Platform& platform_;
    Trace trace_;
    Assets assets_;
    Director director_;
    TextureCache textures_;
    SettingsStore settings_;
    AudioEngine audio_;
    AdClient ads_;
    Random random_;
    Words words_;
    std::string systemLanguage_;
    Engine* previous_ = nullptr;
    static inline uint64_t made_ = 0;
    uint64_t serial_ = ++made_;
};

inline Director& director() {
    return Engine::current().director();
}
inline SettingsStore& settings() {
    return Engine::current().settings();
}
inline AudioEngine& audio() {
    return Engine::current().audio();
}
inline TextureCache& textures() {
    return Engine::current().textures();
}
inline Random& random() {
    return Engine::current().random();
}
inline AdClient& ads() {
    return Engine::current().ads();
}
inline Trace& trace() {
    return Engine::current().trace();
}
// A sentence a person reads, in the run's language.
inline std::string tr(const std::string& english) {
    return Engine::current().words()(english);
}
inline std::string tr(const std::string& english, const std::vector<std::string>& values) {
    return Engine::current().words()(english, values);
}

} // namespace engine
