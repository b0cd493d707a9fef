#include "engine/core/ImageInfo.h"

namespace engine {

std::optional<Size> readImageSize(const std::string&) { return std::nullopt; }

} // namespace engine
