#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace engine {

// The biggest side, in pixels, of a picture the game will load. No picture of the game comes
// near it; anything bigger is broken or hostile, and decoding it would cost more memory than
// the whole game.
inline constexpr int kMaxPictureSide = 8192;

// The most one picture may take once decoded (4 bytes a pixel): the whole of the desktop's
// picture budget. The game's biggest, a full-screen layer, takes under 7 MiB; a pack whose
// pictures are bigger cannot share a frame with anything, and its pictures are refused.
inline constexpr size_t kMaxDecodedPictureBytes = 32u << 20;

// Reads the pixel size of a PNG or JPEG file from its header, without decoding the picture.
// Returns nothing for a missing, truncated (a PNG without its end chunk, a JPEG without its
// end-of-image marker), corrupt or unknown file, and for one the game
// would not load: over 64 MiB, over 8192 pixels a side, or a JPEG whose frame header is not
// within its first MiB.
std::optional<Size> readImageSize(const std::string& path);

} // namespace engine
