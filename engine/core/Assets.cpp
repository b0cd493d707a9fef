#include "engine/core/Assets.h"
#include "engine/core/ImageInfo.h"
#include "engine/core/Trace.h"

#include <fstream>

namespace engine {

std::string Assets::fullPath(const std::string& name) const {
    return (root_ / name).string();
}

bool Assets::check(const std::string& name) {
    auto it = known_.find(name);
    bool exists;
    if (it != known_.end()) {
        exists = it->second;
    } else {
        std::error_code ec;
        exists = !name.empty() && std::filesystem::is_regular_file(root_ / name, ec);
        known_.emplace(name, exists);
        if (!exists)
            trace_.record("missing", {{"file", name}});
    }
    if (!exists)
        ++misses_;
    return exists;
}

void Assets::reportMissing(const std::string& name) {
    ++misses_;
    auto [it, fresh] = known_.emplace(name, false);
    if (fresh || it->second) {
        it->second = false;
        trace_.record("missing", {{"file", name}});
    }
}

const PictureInfo* Assets::pictureInfo(const std::string& name) {
    if (!index_) {
        index_.emplace();
        if (std::ifstream in(root_ / PictureIndex::kFileName); in)
            index_->read(in);
    }
    return index_->find(name);
}

std::optional<Size> Assets::pictureSize(const std::string& name) {
    if (const PictureInfo* info = pictureInfo(name))
        return info->size;
    return readImageSize(fullPath(name));
}

const std::optional<ParticleConfig>& Assets::particleConfig(const std::string& name) {
    auto it = particles_.find(name);
    if (it == particles_.end())
        it = particles_.emplace(name, loadParticleConfig(fullPath(name))).first;
    return it->second;
}

} // namespace engine
