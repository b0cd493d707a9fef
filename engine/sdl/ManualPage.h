#pragma once

#include <string>

namespace engine::sdl {

// What the manual page says about this build.
struct ManualFacts {
    std::string version;  // "0.1.0"
    std::string date;     // "2026-12-23"
    std::string assetDir; // where the installed pack lives
};

// The manual page tiptoe(6) in roff (man macros), written from the option table.
std::string manualPage(const ManualFacts& facts);

// Text made safe for roff: backslashes and hyphens escaped, no line starting a request.
std::string roffEscape(const std::string& text);

} // namespace engine::sdl
