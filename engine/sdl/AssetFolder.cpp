#include "engine/sdl/AssetFolder.h"

#include <SDL.h>

namespace engine::sdl {

namespace fs = std::filesystem;

fs::path programFolder() {
    // SDL reads the link of the running executable, so this holds however the game was started
    // (from the menu, a terminal in another folder, or a relative path).
    if (char* base = SDL_GetBasePath()) {
        fs::path p = base;
        SDL_free(base);
        return p;
    }
    std::error_code ec;
    return fs::current_path(ec);
}

fs::path findAssetFolder(const fs::path& programFolder, const std::vector<fs::path>& candidates) {
    fs::path chosen;
    for (const fs::path& c : candidates) {
        chosen = (programFolder / c).lexically_normal();
        std::error_code ec;
        if (fs::is_directory(chosen, ec))
            break;
    }
    return chosen;
}

} // namespace engine::sdl
