#pragma once

#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets;

// A picture known by name. The core only knows its size; back ends load the pixels. The file
// may hold only the part of the picture with something visible, `kept`, in pixels from the
// picture's upper-left corner; everything outside it is transparent.
struct Texture {
    int id = 0;
    std::string name;
    std::string path;
    Size size;
    bool loaded = false;
    Rect kept;
    bool opaque = false;      // every pixel fully opaque: nothing behind it shows through
    std::vector<Rect> pieces; // the parts of `kept` to draw, when not all of it
    Rect inside;              // fully opaque pixels that hide what is under them; empty: none
    bool black = false;       // opaque black all over: a shade
};

// Pictures by file name, loaded on first use and kept. A picture that cannot be read gives
// a texture of size 0 x 0 (the sprite draws nothing) and counts a miss.
class TextureCache {
public:
    explicit TextureCache(Assets& assets) : assets_(assets) {}

    const Texture* addImage(const std::string& name);
    const Texture* find(const std::string& name) const;
    size_t size() const { return textures_.size(); }

private:
    Assets& assets_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    int nextId_ = 1;
};

} // namespace engine
