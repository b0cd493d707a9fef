#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

struct Screenshot {
    double at = 0;
    std::filesystem::path file;
};

// What the command line asks of a desktop run.
struct Options {
    bool help = false;
    bool headless = false;
    bool mute = false;
    std::optional<std::filesystem::path> assetDir;
    std::optional<std::filesystem::path> settingsDir;
    std::vector<std::pair<std::string, int>> settings; // --set KEY=VALUE, in order
    std::optional<double> until;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> trace;
    std::vector<Screenshot> screenshots;
    std::optional<uint32_t> seed;
    bool startupReport = false;
    bool drawAll = false; // headless: draw every frame, not only those saved
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

} // namespace engine::sdl
