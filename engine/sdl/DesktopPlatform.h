#pragma once

#include "engine/core/Platform.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/StandInAds.h"
#include "engine/sdl/StoreLinks.h"
#include "engine/sdl/UrlOpener.h"

#include <functional>
#include <optional>

namespace engine::sdl {

// The engine's view of this machine: SDL_mixer sound (or silence), SDL_ttf metrics and
// xdg-open. There is no ad network on the desktop: no placement is ever available, so the
// game's fallbacks run and nothing pretends to be an ad, unless the stand-in network is asked
// for (to try the ad paths).
class DesktopPlatform : public Platform {
public:
    DesktopPlatform(SdlAudio& audio, FontCache& fonts, bool launchUrls,
                    std::function<double()> clock, bool standInAds = false)
        : audio_(audio), fonts_(fonts), urls_(launchUrls), ads_(std::move(clock)),
          standInAds_(standInAds) {}

    void playEffect(const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopAllEffects() override { audio_.stopAllEffects(); }
    void playMusic(const std::string& path, bool loop) override { audio_.playMusic(path, loop); }
    void stopMusic() override { audio_.stopMusic(); }

    std::optional<Size> measureText(const std::string& fontPath, float size,
                                    const std::string& text) override;

    std::string openURL(const std::string& url) override {
        std::string page = webLinkFor(url);
        urls_.open(page);
        return page;
    }

    void adInit() override { ads_.init(); }
    void adPreload(const std::string& placement) override {
        if (standInAds_)
            ads_.preload(placement);
    }
    bool adAvailable(const std::string& placement) override {
        return standInAds_ && ads_.available(placement);
    }
    void adShow(const std::string& placement) override {
        if (standInAds_)
            ads_.show(placement);
    }

    void requestExit(int status) override { exitStatus_ = status; }
    bool languageChosen(const std::string& language, std::function<void()> arrived) override;

    StandInAds& ads() { return ads_; }
    const std::optional<int>& exitStatus() const { return exitStatus_; }

private:
    SdlAudio& audio_;
    FontCache& fonts_;
    UrlOpener urls_;
    StandInAds ads_;
    bool standInAds_;
    std::optional<int> exitStatus_;
};

} // namespace engine::sdl
