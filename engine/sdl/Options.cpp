/*
 * Turns the command line into an Options value, and describes the same options to people. One
 * table drives it all: each entry holds the names, the value placeholders, the short and the
 * manual text, and a reader that checks the values and stores them. parseOptions() finds the entry
 * for an argument, collects as many values as its placeholders name and calls the reader, which
 * returns an empty string on success or the reason for refusal. usageText() lays out the same
 * table as help, and optionTable() hands it to other code.
 */
#include "engine/sdl/Options.h"

#include "engine/core/NumberText.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::sdl {

namespace {

// On failure out is set to 0, so the result must be judged by the return value: 0 is also a valid
// number.
bool toDouble(const std::string& s, double& out) {
    std::optional<double> value = parseDecimal(s);
    out = value.value_or(0);
    return value.has_value();
}

// The whole string must be the number: "12x" stops from_chars before the end and is refused, as
// are a leading space or plus sign. A value too large for Int is an error rather than wrapped.
// After a refusal out may be unset or hold a partial result, so callers must not read it.
template <class Int> bool toInteger(const std::string& s, Int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

// Readers for the common shapes of option.
template <bool Options::*Flag> std::string setFlag(Options& o, const std::vector<std::string>&) {
    // The unused second parameter gives flags the same signature as the other readers; their empty
    // placeholder text means no argument is consumed.
    o.*Flag = true;
    return {};
}

// Taking the member as a template argument makes one plain function for each path option, which
// can sit in the table without a lambda. Giving the option twice keeps the last path.
template <std::optional<std::filesystem::path> Options::*Field>
std::string setPath(Options& o, const std::vector<std::string>& v) {
    if (v[0].empty())
        return "expects a path";
    o.*Field = v[0];
    return {};
}

// Order here is the order of the help text. Fields are name, alias or nullptr, placeholders, short
// help, manual text and reader. The placeholders are more than documentation: their word count
// decides how many arguments the reader receives, so v[0] or v[1] is valid only when that many
// words are listed.
const std::vector<OptionSpec> table = {
    {"--headless", nullptr, "", "draw offscreen, no window, no sound, as fast as possible",
     "No window and no sound: the game draws offscreen with SDL's software renderer and runs as "
     "fast as the machine goes (game time does not wait for the clock). Only the first frame "
     "and the screenshots are drawn. Without --until the run lasts until the game ends.",
     setFlag<&Options::headless>},
    {"--until", nullptr, "SECONDS", "end the run at this game time",
     "End the run when the game clock reaches SECONDS (exit status 0, traced as exit).",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         double t;
         if (!toDouble(v[0], t) || t < 0)
             return "expects a time in seconds (0 or more)";
         o.until = t;
         return {};
     }},
    {"--script", nullptr, "FILE", "play timed input (\"at 6.0 tap 548 250\")",
     "Play the timed input of FILE, one command a line (see SCRIPT FORMAT).",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         // A folder opens like a file and reads as an empty script: the run would play nothing.
         std::error_code ec;
         // The error_code overload reports trouble through ec instead of throwing. A path that
         // does not exist is not a folder, so it is accepted here, and an empty one is left for
         // setPath to refuse.
         if (!v[0].empty() && std::filesystem::is_directory(v[0], ec))
             return "expects a script file, got the folder '" + v[0] + "'";
         return setPath<&Options::script>(o, v);
     }},
    {"--trace", nullptr, "FILE", "write the event trace as JSON lines",
     "Write every event of the run to FILE as a JSON line, flushed as it happens (see TRACE "
     "FORMAT).",
     setPath<&Options::trace>},
    {"--screenshot", nullptr, "SECONDS FILE",
     "save the frame at this game time as PNG (repeatable)",
     "Save the frame drawn at game time SECONDS as a 1096 x 640 PNG picture in FILE. May be "
     "given more than once.",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         double t;
         // The file name is tested too because parseOptions() passes an empty string for a missing
         // value: "--screenshot 2" arrives as "2" and "".
         if (!toDouble(v[0], t) || t < 0 || v[1].empty())
             return "expects a time in seconds and a PNG file";
         o.screenshots.push_back({t, v[1]});
         return {};
     }},
    {"--seed", nullptr, "N", "seed the self-seeding random source",
     "Seed the game's self-seeding random source with N (0 to 4294967295), for runs that repeat "
     "exactly.",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         uint32_t seed;
         // The unsigned 32-bit target sets the range: 4294967296 overflows and "-1" is refused,
         // since from_chars takes no minus sign for unsigned types.
         if (!toInteger(v[0], seed))
             return "expects a whole number from 0 to 4294967295";
         o.seed = seed;
         return {};
     }},
    {"--settings", nullptr, "DIR", "keep the settings store in DIR",
     "Keep the settings store (coins, progress) in DIR, created when missing, in place of the "
     "per-user folder.",
     setPath<&Options::settingsDir>},
    {"--set", nullptr, "KEY=VALUE", "write an integer setting before the game starts (repeatable)",
     "Write the whole number VALUE to the setting KEY before the game starts. May be given more "
     "than once; the writes happen in order.",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         const std::string& kv = v[0];
         size_t eq = kv.find('=');
         int value;
         // The first '=' splits the pair, so "A=1=2" has the value "1=2" and is refused. The npos
         // test must come before the substr, because npos + 1 wraps to 0 and would read the whole
         // text as the value. From here on eq is also the key's length in bytes.
         if (eq == 0 || eq == std::string::npos || !toInteger(kv.substr(eq + 1), value))
             return "expects KEY=VALUE with a whole number, got '" + kv + "'";
         // The key goes into JSON (the store, the trace), which holds only UTF-8 text.
         if (!isValidUtf8(kv.substr(0, eq)))
             return "expects a KEY of UTF-8 text, got '" + kv + "'";
         // The store refuses longer keys; said here, before the game starts.
         if (eq > SettingsStore::kMaxKeyBytes)
             return "expects a KEY of at most " + std::to_string(SettingsStore::kMaxKeyBytes) +
                    " bytes, got one of " + std::to_string(eq);
         // Appended rather than looked up, so a repeated key keeps both writes in command-line
         // order.
         o.settings.emplace_back(kv.substr(0, eq), value);
         return {};
     }},
    {"--assets", nullptr, "DIR", "the asset folder (default: the installed or built pack)",
     "Read the pictures, sounds and fonts from DIR in place of the pack installed with the game "
     "(or built beside it).",
     setPath<&Options::assetDir>},
    {"--mute", nullptr, "", "no sound", "Play without sound in a window.", setFlag<&Options::mute>},
    {"--draw-all", nullptr, "", "headless: draw every frame, as a window would",
     "With --headless, draw every frame, as a window does, not only the first and the "
     "screenshots.",
     setFlag<&Options::drawAll>},
    {"--unpaced", nullptr, "FRAMES", "window: FRAMES game frames per frame drawn, no clock",
     "In a window, advance the game FRAMES frames (1 or more) for each frame drawn and draw as "
     "fast as the window can, without waiting for the clock; screenshots are still drawn at "
     "their own frame. For playing a long script through a real renderer in less than its time.",
     [](Options& o, const std::vector<std::string>& v) -> std::string {
         int frames;
         if (!toInteger(v[0], frames) || frames < 1 || frames > 600)
             return "expects a number of frames from 1 to 600";
         o.unpaced = frames;
         return {};
     }},
    {"--startup-report", nullptr, "", "print when the first frame was drawn",
     "Print first_frame_steady_ns N on standard output when the first frame is drawn, then "
     "renderer NAME, the SDL renderer drawing it (software, opengl, opengles2...); at the end, "
     "frames_presented N and frames_unchanged N: the frames a window showed, and those it did "
     "not draw because they were what it showed already.",
     setFlag<&Options::startupReport>},
    {"--stand-in-ads", nullptr, "", "pretend ads: a labelled card for each one shown",
     "Use a stand-in ad network, for trying the ad paths: a placement asked for is ready 0.5 s "
     "later, and showing it puts a labelled Advertisement card over the game for 2 s. Without "
     "it the desktop has no ads at all.",
     setFlag<&Options::standInAds>},
    {"--help", "-h", "", "this text", "Print the list of options and exit.",
     setFlag<&Options::help>},
    {"--version", nullptr, "", "print the version", "Print the game's version and exit.",
     setFlag<&Options::version>},
};

// Word-wraps `text` to `width` columns, every line after the first indented by `indent`.
std::string wrap(const std::string& text, size_t indent, size_t width) {
    // The caller has already filled the first line up to indent, so column starts there and no
    // indent is written before the first word.
    std::istringstream words(text);
    std::string word, out;
    size_t column = indent;
    bool first = true;
    while (words >> word) {
        // The 1 is the space before the word; a line that ends exactly at width still fits. A word
        // longer than the room left is never split: it gets its own line and runs past the edge.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out;
}

} // namespace

const std::vector<OptionSpec>& optionTable() {
    return table;
}

// Counts the words of the placeholder text: "SECONDS FILE" gives 2, "KEY=VALUE" 1 and an empty
// string 0.
size_t valueCount(const OptionSpec& option) {
    std::istringstream words(option.values);
    size_t n = 0;
    for (std::string w; words >> w;)
        ++n;
    return n;
}

std::string usageText() {
    auto synopsis = [](const OptionSpec& o) {
        return std::string(o.name) + (*o.values ? std::string(" ") + o.values : "");
    };
    // The widest name with its placeholders sets where the help column begins. "--screenshot
    // SECONDS FILE" is 25 characters, so column becomes 29, which leaves 51 for the help text in
    // an 80-column line.
    size_t column = 0;
    for (const OptionSpec& o : table)
        column = std::max(column, synopsis(o).size());
    column += 4; // two spaces before, two after
    std::string text = "usage: tiptoe [options]\n";
    for (const OptionSpec& o : table) {
        // left is at most column - 2 long, so the subtraction below cannot go under zero and at
        // least two spaces separate the columns.
        std::string left = "  " + synopsis(o);
        text += left + std::string(column - left.size(), ' ') + wrap(o.help, column, 80) + "\n";
    }
    return text;
}

std::string versionText() {
    return std::string("tiptoe ") + TIPTOE_VERSION + "\n";
}

// Reads from left to right and stops at the first error; r.options then still holds what earlier
// arguments set, so error has to be checked before the options are used.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& o : table)
            if (a == o.name || (o.alias && a == o.alias))
                spec = &o;
        if (!spec) {
            r.error = "unknown option '" + a + "'";
            return r;
        }
        // The values that follow; any the command line lacks are empty, which every reader
        // refuses.
        std::vector<std::string> values(valueCount(*spec));
        // Arguments are taken as values whatever they look like: in "--trace --mute" the file is
        // named "--mute". Advancing i here keeps the outer loop from reading them again as
        // options.
        for (size_t k = 0; k < values.size() && i + 1 < args.size(); ++k)
            values[k] = args[++i];
        // The reader writes straight into r.options; its reason is prefixed with the full option
        // name, even when the alias was typed.
        if (std::string why = spec->read(r.options, values); !why.empty()) {
            r.error = std::string(spec->name) + " " + why;
            return r;
        }
    }
    return r;
}

} // namespace engine::sdl
