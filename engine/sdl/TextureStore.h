#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
struct Texture;
}

namespace engine::sdl {

// The pixels of the engine's pictures, loaded with SDL_image on first draw. The pack is
// mostly full-screen layers (about 2.8 MB each once decoded), so the store keeps at most
// `budgetBytes` of them: past that, the pictures drawn longest ago go first, never one drawn
// in the current frame. A file that will not decode is reported once and drawn as nothing.
class TextureStore {
public:
    static constexpr size_t kDefaultBudget = 32u << 20;

    explicit TextureStore(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    SDL_Texture* get(const Texture& texture);
    // Marks the end of a drawn frame: what it drew counts as recently used from now on.
    void endFrame() { ++frame_; }
    std::function<void(const std::string& name)> onFailed;

    size_t residentBytes() const { return resident_; }
    size_t residentCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr; // null: the file would not decode
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* load(const Texture& texture, size_t& bytes);
    void evictOverBudget();

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t resident_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<int, Entry> textures_;
};

} // namespace engine::sdl
