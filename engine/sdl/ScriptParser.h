#pragma once

#include "engine/core/Input.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace engine::sdl {

// One timed line of an input script: "at 6.0 tap 548 250".
struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, Back, Background, Foreground, Key };
    double at = 0; // game seconds since the start of the process
    Kind kind = Kind::Tap;
    Vec2 from;                    // tap, down, move, up, and where a drag starts
    Vec2 to;                      // where a drag ends
    double duration = 0;          // of a drag
    KeyCode key = KeyCode::Other; // "key NAME": escape is the back key
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    // "file:line: expected ..." for the first bad line; empty when the script is good.
    std::string error;
    bool unreadable = false; // the file itself could not be read (not a line of it)
    bool ok() const { return error.empty(); }
};

// Far above any script we play (the whole route is 12 KB); a bigger file is not a script.
inline constexpr std::uintmax_t kMaxScriptBytes = 4 << 20;

// One command a line, "#" starts a comment, times never go backwards.
Script parseScript(std::istream& in, const std::string& fileName);
// Reads the file whole first: a missing file, one that is not a regular file, one over
// kMaxScriptBytes or a read error refuses the script (unreadable), never a part of it played.
Script loadScript(const std::filesystem::path& file);

} // namespace engine::sdl
