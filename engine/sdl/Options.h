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
    bool version = false;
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
    bool drawAll = false;    // headless: draw every frame, not only those saved
    int unpaced = 0;         // window: this many game frames per frame drawn, not the clock's pace
    bool standInAds = false; // the pretend ad network instead of none
};

// One command-line option. The parser, the --help text and the manual page all read the same
// table, so an option cannot be accepted without being documented, or the other way round.
struct OptionSpec {
    const char* name;   // "--screenshot"
    const char* alias;  // another spelling ("-h"), or nullptr
    const char* values; // the names of its values, one word each ("SECONDS FILE"); "" for a flag
    const char* help;   // the line of --help
    const char* manual; // the paragraph of the manual page (plain text, no markup)
    // Stores the values (exactly as many as `values` names; missing ones are empty) and returns
    // "" or why they are wrong.
    std::string (*read)(Options& options, const std::vector<std::string>& values);
};

const std::vector<OptionSpec>& optionTable();
// How many values an option takes: the words of its `values`.
size_t valueCount(const OptionSpec& option);

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();
// "tiptoe 1.0.0" and a newline: what --version prints.
std::string versionText();

} // namespace engine::sdl
