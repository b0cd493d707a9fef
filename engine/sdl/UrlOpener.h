#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

// The first executable of this name on PATH, or nothing.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

// Hands a URL to xdg-open, started from an argument vector (never through a shell) and left
// to run on its own. Without xdg-open, or when launching is off, the URL goes to stderr.
class UrlOpener {
public:
    explicit UrlOpener(bool launch) : launch_(launch) {}
    void open(const std::string& url);

private:
    bool launch_;
};

} // namespace engine::sdl
