#include "engine/core/Texture.h"
#include "engine/core/Assets.h"
#include "engine/core/ImageInfo.h"

#include <filesystem>

namespace engine {

const Texture* TextureCache::addImage(const std::string& asked) {
    // A picture with words in it is its language's own, kept apart from the English one.
    const std::string name = assets_.localName(asked);
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        if (!it->second->loaded)
            assets_.reportMissing(name);
        return it->second.get();
    }
    auto t = std::make_unique<Texture>();
    t->id = nextId_++;
    t->name = name;
    t->path = assets_.fullPath(name);
    // The pack's index spares opening the file; pictures it does not list are read whole.
    std::error_code ec;
    const PictureInfo* info = assets_.pictureInfo(name);
    if (info && std::filesystem::is_regular_file(t->path, ec)) {
        t->size = info->size;
        t->kept = info->kept;
        t->opaque = info->opaque;
        t->pieces = info->pieces;
        t->inside = info->inside;
        t->black = info->plain == 0u;
        t->loaded = true;
    } else if (info) {
        // Listed but missing: drawn as nothing, but as big as the pack says for touches and
        // hints, as a menu item is.
        t->size = info->size;
        assets_.reportMissing(name);
    } else if (auto size = readImageSize(t->path)) {
        t->size = *size;
        t->kept = {0, 0, size->width, size->height};
        t->opaque = name.ends_with(".jpg") || name.ends_with(".jpeg");
        if (t->opaque)
            t->inside = t->kept;
        t->loaded = true;
    } else {
        assets_.reportMissing(name);
    }
    const Texture* raw = t.get();
    textures_.emplace(name, std::move(t));
    return raw;
}

const Texture* TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

} // namespace engine
