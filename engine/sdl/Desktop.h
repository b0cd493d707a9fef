#pragma once

#include "engine/core/Application.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine::sdl {

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// The desktop program: reads the command line, opens the window (or the offscreen renderer
// with --headless), builds the engine and the application, and runs the frame loop until the
// game ends, the window closes or --until is reached. Returns the process's exit status.
int runDesktop(int argc, char** argv, const std::filesystem::path& defaultAssetDir,
               const ApplicationFactory& makeApplication);

} // namespace engine::sdl
