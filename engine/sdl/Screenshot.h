#pragma once

#include "engine/core/View.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine::sdl {

// Why a file could not be written there (missing or read-only folder...), or empty.
std::string checkWritable(const std::filesystem::path& file);

// Saves what was drawn in the design area as a PNG of the design size (1096 x 640), scaled
// when the window is another size. Returns the reason when it fails, or empty.
std::string saveScreenshot(SDL_Renderer* renderer, const View& view,
                           const std::filesystem::path& file);

} // namespace engine::sdl
