#pragma once

#include "engine/core/Types.h"

#include <algorithm>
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

    // Whether a file of these pixels is (about) what the texture expects, `kept`: the pack
    // says how big its files are, and one much bigger is damaged or not ours, and would cost
    // far more memory to decode than the game plans for.
    bool fileFits(Size file) const {
        auto fits = [](float got, float want) { return got <= want + std::max(4.0f, want / 8); };
        return fits(file.width, kept.size.width) && fits(file.height, kept.size.height);
    }
};

// Pictures by file name, loaded on first use and kept. A picture that cannot be read counts a
// miss and draws nothing; it keeps the size the pack's index gives it, or is 0 x 0 when the
// index does not list it.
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
