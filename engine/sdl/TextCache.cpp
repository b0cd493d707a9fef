/*
 * Keeps rendered text as textures, keyed by font, size and text. get() renders on a miss and
 * stamps the entry with the current frame number; endFrame() advances that number and destroys
 * entries left unstamped too long. A returned entry belongs to the cache and can go at a later
 * endFrame().
 */
#include "engine/sdl/TextCache.h"

namespace engine::sdl {

namespace {
constexpr uint64_t kKeepFrames = 180;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

const TextCache::Entry* TextCache::get(const std::string& fontPath, int pixels,
                                       const std::string& text) {
    if (text.empty())
        return nullptr;
    // The separator keeps the size's digits from running into the path or the text.
    std::string key = fontPath + '\x1f' + std::to_string(pixels) + '\x1f' + text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (TTF_Font* font = fonts_.get(fontPath, pixels)) {
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            // A wrap width of 0 breaks lines only at newlines in the text.
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(),
                                                            SDL_Color{255, 255, 255, 255}, 0);
            if (s) {
                e.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.width = s->w;
                e.height = s->h;
                SDL_FreeSurface(s);
                if (e.texture)
                    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
            ++renders_;
        }
        // Failures are stored too, so a text that cannot be rendered is not retried every frame.
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last drawn in frame 10 goes when the counter reaches 191.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::sdl
