#include "engine/sdl/TextureStore.h"

#include "engine/core/Texture.h"

#include <SDL_image.h>

#include <iostream>

namespace engine::sdl {

SDL_Texture* TextureStore::load(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture)
        return nullptr;
    // In the screen's own format: the software renderer blends that many times faster than,
    // say, a JPEG's three bytes a pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb ? argb : picture);
    if (argb)
        SDL_FreeSurface(argb);
    SDL_FreeSurface(picture);
    return t;
}

TextureStore::~TextureStore() {
    for (auto& [id, t] : textures_)
        if (t)
            SDL_DestroyTexture(t);
}

SDL_Texture* TextureStore::get(const Texture& texture) {
    auto it = textures_.find(texture.id);
    if (it != textures_.end())
        return it->second;
    SDL_Texture* t = texture.loaded ? load(texture.path) : nullptr;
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
