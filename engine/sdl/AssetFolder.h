#pragma once

#include <filesystem>
#include <vector>

namespace engine::sdl {

// The folder of the running program (where it was installed or built), or the working folder
// when the system cannot say.
std::filesystem::path programFolder();

// The asset pack for a program in `programFolder`: the first of `candidates` (relative to that
// folder, or absolute) that is a folder, or the last candidate when none is, so a message can
// say where the pack belongs. The result is normalised ("games/../share" becomes "share").
std::filesystem::path findAssetFolder(const std::filesystem::path& programFolder,
                                      const std::vector<std::filesystem::path>& candidates);

} // namespace engine::sdl
