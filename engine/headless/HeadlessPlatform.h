#pragma once

#include "engine/core/Platform.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A platform with no window, no sound and no network: it only remembers what it was asked.
// Ads are unavailable until a test (or preloadMakesAvailable) makes them available.
class HeadlessPlatform : public Platform {
public:
    void playEffect(const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopAllEffects() override {}
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { musicPlaying = false; }

    // Font metrics without a font engine: a fixed advance per character, enough for layout;
    // or, when a test sets measureWith, a real font engine's.
    std::optional<Size> measureText(const std::string& fontPath, float size,
                                    const std::string& text) override;
    std::function<std::optional<Size>(const std::string& fontPath, float size,
                                      const std::string& text)>
        measureWith;

    std::string openURL(const std::string& url) override {
        urls.push_back(url);
        return url;
    }

    void adInit() override { adInitialised = true; }
    void adPreload(const std::string& placement) override;
    bool adAvailable(const std::string& placement) override;
    void adShow(const std::string& placement) override;

    void requestExit(int status) override { exitStatus = status; }

    // What was asked, for tests.
    std::vector<std::string> urls;
    std::vector<std::string> startedEffects; // full paths, one per effect started
    std::set<std::string> availableAds;
    bool preloadMakesAvailable = false;
    bool adInitialised = false;
    bool musicPlaying = false;
    std::string lastMusic;
    int exitStatus = -1;
};

} // namespace engine
