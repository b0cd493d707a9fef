#include "engine/sdl/TextureStore.h"

#include "engine/core/ImageInfo.h"
#include "engine/core/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>

namespace engine::sdl {

SDL_Texture* TextureStore::load(const Texture& texture, size_t& bytes) {
    // Sizes may come from the pack's index without the file being opened, so the header's
    // limits are checked here, before the decoder allocates for whatever the file claims.
    const std::string& path = texture.path;
    std::optional<Size> file = readImageSize(path);
    if (!file) {
        SDL_SetError("damaged, or over 64 MiB or 8192 pixels a side");
        return nullptr;
    }
    if (!texture.fileFits(*file)) {
        SDL_SetError("damaged: %d x %d pixels where the pack says %d x %d",
                     static_cast<int>(file->width), static_cast<int>(file->height),
                     static_cast<int>(texture.kept.size.width),
                     static_cast<int>(texture.kept.size.height));
        return nullptr;
    }
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture)
        return nullptr;
    // In the screen's own format: the software renderer blends that many times faster than,
    // say, a JPEG's three bytes a pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb ? argb : picture);
    bytes = static_cast<size_t>(picture->w) * static_cast<size_t>(picture->h) * 4;
    if (argb)
        SDL_FreeSurface(argb);
    SDL_FreeSurface(picture);
    return t;
}

TextureStore::~TextureStore() {
    for (auto& [id, e] : textures_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

size_t TextureStore::residentCount() const {
    return static_cast<size_t>(std::count_if(textures_.begin(), textures_.end(),
                                             [](const auto& kv) { return kv.second.texture; }));
}

SDL_Texture* TextureStore::get(const Texture& texture) {
    auto it = textures_.find(texture.id);
    if (it != textures_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    Entry e;
    e.lastFrame = frame_;
    e.texture = texture.loaded ? load(texture, e.bytes) : nullptr;
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        resident_ += e.bytes;
    } else {
        e.bytes = 0;
        if (texture.loaded) {
            std::cerr << "picture: cannot load " << texture.path << ": " << IMG_GetError() << '\n';
            if (onFailed)
                onFailed(texture.name);
        }
    }
    textures_.emplace(texture.id, e);
    if (resident_ > budget_)
        evictOverBudget();
    return e.texture;
}

void TextureStore::evictOverBudget() {
    // Least recently drawn first; the current frame's pictures stay whatever it costs.
    while (resident_ > budget_) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.texture && it->second.lastFrame < frame_ &&
                (oldest == textures_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == textures_.end())
            return;
        SDL_DestroyTexture(oldest->second.texture);
        resident_ -= oldest->second.bytes;
        textures_.erase(oldest); // drawn again later, it loads again
    }
}

} // namespace engine::sdl
