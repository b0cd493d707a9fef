#pragma once

#include "engine/core/Types.h"

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine::sdl {

// Open fonts by file and pixel size, kept for the run. A font that will not open is
// remembered as such and never tried again.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* get(const std::string& path, int pixels);
    // Width of the widest line and height of all lines, in the font's pixels.
    std::optional<Size> measure(const std::string& path, int pixels, const std::string& text);

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine::sdl
