#include "engine/sdl/DesktopPlatform.h"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

namespace engine::sdl {

bool DesktopPlatform::languageChosen(const std::string& language, std::function<void()> arrived) {
#ifdef __EMSCRIPTEN__
    return web::languageChosen(language, std::move(arrived));
#else
    // A desktop's pack holds every language's files.
    (void)language;
    (void)arrived;
    return false;
#endif
}

void DesktopPlatform::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    audio_.playEffect(path, loop, pan, gain);
}

std::optional<Size> DesktopPlatform::measureText(const std::string& fontPath, float size,
                                                 const std::string& text) {
    // Design points: the font opened at its size in points, one pixel a point.
    return fonts_.measure(fontPath, static_cast<int>(std::lround(size)), text);
}

} // namespace engine::sdl
