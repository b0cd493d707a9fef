#pragma once

#include <vector>

namespace engine::sdl {

// One exit status of a run, as the manual page and the docs describe it.
struct ExitStatusInfo {
    int status;
    const char* meaning;
};

// Every status the game exits with; the manual page is written from this list, and a test holds
// the docs to it.
const std::vector<ExitStatusInfo>& exitStatuses();

} // namespace engine::sdl
