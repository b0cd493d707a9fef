// The command-line options on any words (the input split at NUL bytes): a command line that
// is accepted holds only what the game can use, one refused says why, naming the option.
#include "FuzzCheck.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Utf8.h"
#include "engine/sdl/Options.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0)
        args.emplace_back();
    for (size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    engine::sdl::ParsedOptions r = engine::sdl::parseOptions(args);
    if (!r.error.empty()) {
        bool namesOne = false;
        for (const std::string& a : args)
            namesOne = namesOne || r.error.find(a.empty() ? "''" : a) != std::string::npos;
        fuzzCheck(namesOne, "a refused command line names what was wrong: " + r.error);
        return 0;
    }
    const engine::sdl::Options& o = r.options;
    for (const auto& [key, value] : o.settings) {
        fuzzCheck(!key.empty() && engine::isValidUtf8(key), "a --set key is UTF-8 text");
        fuzzCheck(key.size() <= engine::SettingsStore::kMaxKeyBytes,
                  "a --set key is one the store keeps");
        // What the store and the trace will do with it: JSON, which throws on bad text.
        nlohmann::json doc;
        doc[key] = value;
        (void)doc.dump();
    }
    if (o.until)
        fuzzCheck(std::isfinite(*o.until) && *o.until >= 0, "--until is a time");
    for (const auto& s : o.screenshots)
        fuzzCheck(std::isfinite(s.at) && s.at >= 0 && !s.file.empty(), "a screenshot has a time");
    return 0;
}
