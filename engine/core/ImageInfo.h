#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace engine {

// Reads the pixel size of a PNG or JPEG file from its header, without decoding the picture.
// Returns nothing for a missing, truncated, corrupt or unknown file.
std::optional<Size> readImageSize(const std::string& path);

} // namespace engine
