#pragma once

#include "engine/sdl/FontCache.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::sdl {

// Lines of text rendered once in white and kept while they are drawn; the colour is applied
// when drawing, so only a change of text, font or size renders again. Texts not drawn for a
// while are let go.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the font will not open or the text is empty.
    const Entry* get(const std::string& fontPath, int pixels, const std::string& text);
    // Call once a frame: forgets texts unused for a few seconds.
    void endFrame();
    size_t size() const { return entries_.size(); }
    int renders() const { return renders_; }

private:
    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    int renders_ = 0;
};

} // namespace engine::sdl
