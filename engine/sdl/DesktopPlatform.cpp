#include "engine/sdl/DesktopPlatform.h"

#include <cmath>

namespace engine::sdl {

void DesktopPlatform::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    audio_.playEffect(path, loop, pan, gain);
}

std::optional<Size> DesktopPlatform::measureText(const std::string& fontPath, float size,
                                                 const std::string& text) {
    // Design points: the font opened at its size in points, one pixel a point.
    return fonts_.measure(fontPath, static_cast<int>(std::lround(size)), text);
}

} // namespace engine::sdl
