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
// `budgetBytes` of them: room for a picture is made before it loads, the pictures drawn
// longest ago going first, never one drawn in the current frame (only a frame whose own
// pictures are over the budget goes over it). A picture is decoded, then converted into its
// texture a strip at a time, so a picture costs its decoded file and its texture at once and
// no third copy. A file that will not decode is reported once and drawn as nothing.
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
    // The most the store ever held at once.
    size_t peakBytes() const { return peak_; }
    size_t residentCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr; // null: the file would not decode
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* load(const std::string& path, int width, int height);
    // Drops the pictures drawn longest ago until `bytes` more fit in the budget, or only the
    // current frame's are left.
    void makeRoom(size_t bytes);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t resident_ = 0;
    size_t peak_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<int, Entry> textures_;
};

} // namespace engine::sdl
