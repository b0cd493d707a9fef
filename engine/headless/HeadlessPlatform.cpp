/*
 * Stands in for a real platform by recording requests in public fields and answering from them;
 * ads pass from preload to available to shown through one set of placements.
 */
#include "engine/headless/HeadlessPlatform.h"

#include <filesystem>

namespace engine {

void HeadlessPlatform::playEffect(const std::string& path, bool, float, float, float) {
    startedEffects.push_back(path);
}

void HeadlessPlatform::playMusic(const std::string& path, bool) {
    musicPlaying = true;
    lastMusic = path;
}

std::optional<Size> HeadlessPlatform::measureText(const std::string& fontPath, float size,
                                                  const std::string& text) {
    if (measureWith)
        return measureWith(fontPath, size, text);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec))
        return std::nullopt;
    // Count code points, not bytes, so accented text measures like the real thing.
    size_t glyphs = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte accented
    // letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++glyphs;
    // Four characters at size 20 measure 44 by 24; empty text has no width but keeps its height.
    return Size{0.55f * size * static_cast<float>(glyphs), 1.2f * size};
}

void HeadlessPlatform::adPreload(const std::string& placement) {
    if (preloadMakesAvailable)
        availableAds.insert(placement);
}

bool HeadlessPlatform::adAvailable(const std::string& placement) {
    return availableAds.count(placement) > 0;
}

void HeadlessPlatform::adShow(const std::string& placement) {
    // Showing uses the ad up, so the placement must be made available again.
    availableAds.erase(placement);
}

} // namespace engine
