/*
 * Opens fonts on first request, keeps them by path and pixel size, and measures text with them.
 * The cache owns the fonts, so callers of get must not close them.
 */
#include "engine/sdl/FontCache.h"

#include <algorithm>
#include <iostream>

namespace engine::sdl {

FontCache::~FontCache() {
    if (!TTF_WasInit())
        return; // closed with the library already
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
}

TTF_Font* FontCache::get(const std::string& path, int pixels) {
    // Clamped before the key is built, so 0 and -3 share the entry for 1.
    pixels = std::max(1, pixels);
    auto key = std::make_pair(path, pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
    if (!font && TTF_WasInit())
        std::cerr << "font: cannot open " << path << ": " << TTF_GetError() << '\n';
    // A failed open is stored as null too, so it is not retried or reported again.
    fonts_.emplace(key, font);
    return font;
}

std::optional<Size> FontCache::measure(const std::string& path, int pixels,
                                       const std::string& text) {
    TTF_Font* font = get(path, pixels);
    if (!font)
        return std::nullopt;
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        // Empty lines count: "a\n" is two lines, empty text one.
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // With font height 20 and skip 24, three lines give 20 + 2 * 24 = 68.
    float height = static_cast<float>(TTF_FontHeight(font)) +
                   static_cast<float>((lines - 1) * TTF_FontLineSkip(font));
    return Size{static_cast<float>(widest), height};
}

} // namespace engine::sdl
