// The input script parser on any text: a script it accepts is playable (times never go back,
// drags last), and one it refuses is refused naming the file and a line that exists.
#include "FuzzCheck.h"
#include "engine/sdl/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    std::istringstream in(text);
    engine::sdl::Script script = engine::sdl::parseScript(in, "fuzz.txt");

    if (!script.ok()) {
        fuzzCheck(script.commands.empty(), "a refused script plays nothing");
        const std::string prefix = "fuzz.txt:";
        fuzzCheck(script.error.rfind(prefix, 0) == 0, "a parse error names the file");
        long line = 0;
        const char* start = script.error.data() + prefix.size();
        const char* end = script.error.data() + script.error.size();
        auto [p, ec] = std::from_chars(start, end, line);
        fuzzCheck(ec == std::errc() && p != end && *p == ':' && line >= 1 && line <= lines,
                  "a parse error names a line of the file");
        return 0;
    }
    double previous = 0;
    int previousLine = 0;
    for (const engine::sdl::ScriptCommand& c : script.commands) {
        fuzzCheck(std::isfinite(c.at) && c.at >= previous, "times are finite and never go back");
        fuzzCheck(c.line > previousLine && c.line <= lines, "commands keep their lines in order");
        if (c.kind == engine::sdl::ScriptCommand::Kind::Drag)
            fuzzCheck(c.duration > 0 && std::isfinite(c.duration), "a drag lasts a while");
        previous = c.at;
        previousLine = c.line;
    }
    return 0;
}
