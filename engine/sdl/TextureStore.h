#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
struct Texture;
}

namespace engine::sdl {

// The pixels of the engine's pictures, loaded with SDL_image on first draw and kept. A file
// that will not decode is reported once and drawn as nothing.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    SDL_Texture* get(const Texture& texture);
    std::function<void(const std::string& name)> onFailed;

private:
    SDL_Texture* load(const std::string& path);

    SDL_Renderer* renderer_;
    std::unordered_map<int, SDL_Texture*> textures_;
};

} // namespace engine::sdl
