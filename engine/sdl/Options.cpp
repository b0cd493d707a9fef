#include "engine/sdl/Options.h"

#include <charconv>
#include <cmath>

namespace engine::sdl {

namespace {

bool toDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

template <class Int> bool toInteger(const std::string& s, Int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

} // namespace

const char* usageText() {
    return "usage: tiptoe [options]\n"
           "  --headless               draw offscreen, no window, no sound, as fast as possible\n"
           "  --until SECONDS          end the run at this game time\n"
           "  --script FILE            play timed input (\"at 6.0 tap 548 250\")\n"
           "  --trace FILE             write the event trace as JSON lines\n"
           "  --screenshot SECONDS FILE  save the frame at this game time as PNG (repeatable)\n"
           "  --seed N                 seed the self-seeding random source\n"
           "  --settings DIR           keep the settings store in DIR\n"
           "  --set KEY=VALUE          write an integer setting before the game starts "
           "(repeatable)\n"
           "  --assets DIR             the asset folder (default: the build's)\n"
           "  --mute                   no sound\n"
           "  --draw-all               headless: draw every frame, not only the first and the\n"
           "                           screenshots\n"
           "  --startup-report         print when the first frame was drawn\n"
           "  --help                   this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value after a flag, or nothing when the command line ends there.
        auto value = [&](size_t k = 1) -> const std::string* {
            return i + k < args.size() ? &args[i + k] : nullptr;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--draw-all") {
            o.drawAll = true;
        } else if (a == "--startup-report") {
            o.startupReport = true;
        } else if (a == "--until") {
            double t;
            if (!value() || !toDouble(*value(), t) || t < 0)
                return fail("--until expects a time in seconds (0 or more)");
            o.until = t;
            ++i;
        } else if (a == "--script" || a == "--trace" || a == "--settings" || a == "--assets") {
            if (!value() || value()->empty())
                return fail(a + " expects a path");
            std::filesystem::path p = *value();
            if (a == "--script")
                o.script = p;
            else if (a == "--trace")
                o.trace = p;
            else if (a == "--settings")
                o.settingsDir = p;
            else
                o.assetDir = p;
            ++i;
        } else if (a == "--screenshot") {
            double t;
            if (!value(1) || !toDouble(*value(1), t) || t < 0 || !value(2) || value(2)->empty())
                return fail("--screenshot expects a time in seconds and a PNG file");
            o.screenshots.push_back({t, *value(2)});
            i += 2;
        } else if (a == "--seed") {
            uint32_t seed;
            if (!value() || !toInteger(*value(), seed))
                return fail("--seed expects a whole number from 0 to 4294967295");
            o.seed = seed;
            ++i;
        } else if (a == "--set") {
            const std::string* kv = value();
            size_t eq = kv ? kv->find('=') : std::string::npos;
            int v;
            if (!kv || eq == 0 || eq == std::string::npos || !toInteger(kv->substr(eq + 1), v))
                return fail("--set expects KEY=VALUE with a whole number, got '" +
                            (kv ? *kv : std::string()) + "'");
            o.settings.emplace_back(kv->substr(0, eq), v);
            ++i;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return r;
}

} // namespace engine::sdl
