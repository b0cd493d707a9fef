#include "engine/core/Texture.h"
#include "engine/core/Assets.h"
#include "engine/core/ImageInfo.h"

namespace engine {

const Texture* TextureCache::addImage(const std::string& name) {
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
    if (auto size = readImageSize(t->path)) {
        t->size = *size;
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
