#pragma once

#include "engine/core/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the engine needs from the machine it runs on. The headless back end records these
// calls; the desktop back end plays, measures and opens them for real. Paths are full paths.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;

    // Size of a line of text in points; nothing when the font cannot be loaded.
    virtual std::optional<Size> measureText(const std::string& fontPath, float size,
                                            const std::string& text) = 0;

    // Hands the link on and returns what it opened: a machine without a handler for the link's
    // scheme may open its web page instead.
    virtual std::string openURL(const std::string& url) = 0;

    // The interstitial-ad network, by placement name.
    virtual void adInit() = 0;
    virtual void adPreload(const std::string& placement) = 0;
    virtual bool adAvailable(const std::string& placement) = 0;
    virtual void adShow(const std::string& placement) = 0;

    // The game asked to end the process with this status (after the director has ended).
    virtual void requestExit(int status) = 0;

    // The game speaks this language from now on. Where a language's files are fetched only when
    // it is asked for (the page), true says they are on their way: `arrived` is called once they
    // are in the asset folder, and until then its pictures show in English. Elsewhere the pack
    // holds every language.
    virtual bool languageChosen(const std::string& /*language*/,
                                std::function<void()> /*arrived*/) {
        return false;
    }
};

} // namespace engine
