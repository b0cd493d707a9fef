#include "engine/sdl/TextureStore.h"

#include "engine/core/Texture.h"

#include <SDL_image.h>

#include <iostream>

namespace engine::sdl {

TextureStore::~TextureStore() {
    for (auto& [id, t] : textures_)
        if (t)
            SDL_DestroyTexture(t);
}

SDL_Texture* TextureStore::get(const Texture& texture) {
    auto it = textures_.find(texture.id);
    if (it != textures_.end())
        return it->second;
    SDL_Texture* t = texture.loaded ? IMG_LoadTexture(renderer_, texture.path.c_str()) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else if (texture.loaded) {
        std::cerr << "picture: cannot load " << texture.path << ": " << IMG_GetError() << '\n';
        if (onFailed)
            onFailed(texture.name);
    }
    textures_.emplace(texture.id, t);
    return t;
}

} // namespace engine::sdl
