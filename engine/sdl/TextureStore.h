#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // However many pictures one frame draws, they never take more than this many budgets: the
    // pictures past it are left out of the frame (said once each), so a hostile pack cannot
    // take the machine's memory. The game's own frames stay within one budget.
    static constexpr size_t kFrameLimitBudgets = 4;

    explicit TextureStore(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    SDL_Texture* get(const Texture& texture);
    // The same picture as pixels in memory (ARGB8888), for drawing it turned on the software
    // renderer; only made when asked for, and counted in the budget like a texture.
    SDL_Surface* pixels(const Texture& texture);
    // Loads a picture ahead of its first draw (as a texture, or as pixels) when it fits beside
    // everything drawn in this frame: true when it loaded one. It then counts as drawn now.
    bool preload(const Texture& texture, bool asPixels);
    // Marks the end of a drawn frame: what it drew counts as recently used from now on.
    void endFrame() { ++frame_; }
    std::function<void(const std::string& name)> onFailed;
    // Pictures left out of some frame because the frame's pictures had reached the limit.
    size_t leftOut() const { return leftOut_; }

    size_t residentBytes() const { return resident_; }
    // The most the store ever held at once.
    size_t peakBytes() const { return peak_; }
    // Pictures held in either form.
    size_t residentCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0; // from the file's header
        bool failed = false;       // the file would not decode: drawn as nothing
        uint64_t lastFrame = 0;
        size_t formBytes() const {
            return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        }
        size_t bytes() const { return formBytes() * ((texture ? 1 : 0) + (pixels ? 1 : 0)); }
    };
    // The picture's entry, its header checked the first time; null once it failed.
    Entry* entryFor(const Texture& texture);
    // After loading a form of the picture: counts it, or reports the failure once.
    void loaded(Entry& e, bool ok, const Texture& texture);
    SDL_Surface* decode(const std::string& path, int width, int height);
    SDL_Texture* loadTexture(const std::string& path, int width, int height);
    SDL_Surface* loadPixels(const std::string& path, int width, int height);
    void release(Entry& e);
    // Drops the pictures drawn longest ago until `bytes` more fit in the budget, or only the
    // current frame's are left. False when even then they would take the frame past its limit.
    bool makeRoom(size_t bytes, const Texture& texture);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t resident_ = 0;
    size_t peak_ = 0;
    uint64_t frame_ = 0;
    size_t leftOut_ = 0;
    std::unordered_set<std::string> leftOutNames_; // said once each
    std::unordered_map<int, Entry> textures_;
};

} // namespace engine::sdl
