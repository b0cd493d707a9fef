/*
 * Reads input scripts into timed commands, and turns the first mistake into a message that names
 * its file and line. loadScript reads the file into memory and passes the text to parseScript,
 * which splits each line into words and lets parseLine fill one ScriptCommand. The helpers return
 * an empty string for a good line, or else what was expected; parseScript puts the place in front.
 * A script with an error comes back without commands, so a caller cannot play its good beginning
 * by accident.
 */
#include "engine/sdl/ScriptParser.h"

#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::sdl {

namespace {

using Kind = ScriptCommand::Kind;

struct CommandShape {
    const char* word;
    Kind kind;
    int numbers; // how many numbers follow the word
    const char* what;
};

// "key" is missing because a name follows it, not numbers; parseLine handles it before looking
// here. A row asking for more than five numbers would overrun the array `n` in parseLine.
constexpr CommandShape kShapes[] = {
    {"tap", Kind::Tap, 2, "x y"},
    {"down", Kind::Down, 2, "x y"},
    {"move", Kind::Move, 2, "x y"},
    {"up", Kind::Up, 2, "x y"},
    {"drag", Kind::Drag, 5, "x1 y1 x2 y2 seconds"},
    {"back", Kind::Back, 0, ""},
    {"background", Kind::Background, 0, ""},
    {"foreground", Kind::Foreground, 0, ""},
};

struct KeyName {
    const char* name;
    KeyCode key;
};

// What a keyboard, a switch (space, return) or a gamepad sends.
constexpr KeyName kKeyNames[] = {
    {"space", KeyCode::Press}, {"return", KeyCode::Press},
    {"tab", KeyCode::Next},    {"shift+tab", KeyCode::Previous},
    {"left", KeyCode::Left},   {"right", KeyCode::Right},
    {"up", KeyCode::Up},       {"down", KeyCode::Down},
    {"escape", KeyCode::Back},
};

// Quoted in error messages, and kept in step with kKeyNames by hand.
constexpr const char* kKeyList = "space, return, tab, shift+tab, left, right, up, down, escape";

// "key NAME"; returns what was expected when it is wrong.
std::string parseKey(const std::vector<std::string>& w, ScriptCommand& cmd) {
    // A good line is "at", the time, "key" and the name: four words, the first three of which are
    // not counted in the message.
    if (w.size() != 4)
        return std::string("expected 'key NAME' (") + kKeyList + "), got " +
               std::to_string(w.size() - 3) + " words";
    for (const KeyName& k : kKeyNames)
        if (w[3] == k.name) {
            cmd.key = k.key;
            return {};
        }
    return std::string("expected a key name (") + kKeyList + "), got '" + w[3] + "'";
}

bool toNumber(const std::string& word, double& out) {
    std::optional<double> value = parseDecimal(word);
    out = value.value_or(0);
    return value.has_value();
}

std::vector<std::string> words(const std::string& line) {
    // Without a '#', find returns npos and substr keeps the whole line. "at 6.0 tap 548 250 #
    // start" gives five words.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Reads one line into cmd; returns what was expected when the line is wrong.
std::string parseLine(const std::vector<std::string>& w, double previousTime, ScriptCommand& cmd) {
    // `w` must hold at least one word; parseScript skips blank and comment lines before calling.
    if (w[0] != "at")
        return "expected a line to start with 'at SECONDS', got '" + w[0] + "'";
    // The size is tested first, so w[1] is not touched on a line holding only "at".
    if (w.size() < 2 || !toNumber(w[1], cmd.at) || cmd.at < 0)
        return "expected a time in seconds (0 or more) after 'at'" +
               (w.size() < 2 ? std::string() : ", got '" + w[1] + "'");
    // Equal times are allowed, and such commands keep the order of their lines.
    if (cmd.at < previousTime) {
        std::ostringstream s;
        s << "expected a time no earlier than the line before (" << previousTime << "), got '"
          << w[1] << "'";
        return s.str();
    }
    if (w.size() < 3)
        return "expected a command after the time (tap, down, move, up, drag, back, background, "
               "foreground, key)";
    if (w[2] == "key") {
        cmd.kind = Kind::Key;
        return parseKey(w, cmd);
    }
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kShapes)
        if (w[2] == s.word)
            shape = &s;
    if (!shape)
        return "expected a command (tap, down, move, up, drag, back, background, foreground, key), "
               "got '" +
               w[2] + "'";
    cmd.kind = shape->kind;
    // The time and the command take three words, so "at 6.0 tap 548 250" leaves 5 - 3 = 2 numbers,
    // as "tap" wants.
    size_t given = w.size() - 3;
    if (given != static_cast<size_t>(shape->numbers)) {
        if (shape->numbers == 0)
            return std::string("expected nothing after '") + shape->word + "', got '" + w[3] + "'";
        return std::string("expected '") + shape->word + " " + shape->what + "' (" +
               std::to_string(shape->numbers) + " numbers), got " + std::to_string(given);
    }
    // Five is the largest count in kShapes, that of a drag. Numbers not given stay 0, so "back"
    // gets the point (0, 0).
    double n[5] = {};
    for (int i = 0; i < shape->numbers; ++i)
        if (!toNumber(w[3 + static_cast<size_t>(i)], n[i]))
            return std::string("expected a number in '") + shape->word + " " + shape->what +
                   "', got '" + w[3 + static_cast<size_t>(i)] + "'";
    cmd.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    if (cmd.kind == Kind::Drag) {
        cmd.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
        cmd.duration = n[4];
        // w[7] is the fifth number, after the three leading words and the four coordinates.
        if (cmd.duration <= 0)
            return "expected a drag time above 0 seconds, got '" + w[7] + "'";
    }
    return {};
}

} // namespace

Script parseScript(std::istream& in, const std::string& fileName) {
    Script script;
    std::string line;
    double previous = 0;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::string expected = parseLine(w, previous, cmd);
        if (!expected.empty()) {
            script.error = fileName + ":" + std::to_string(number) + ": " + expected;
            script.commands.clear();
            return script;
        }
        // Moves on only after a good line; starting from 0, it is the earliest time the next line
        // may have.
        previous = cmd.at;
        script.commands.push_back(cmd);
    }
    return script;
}

Script loadScript(const std::filesystem::path& file) {
    Script s;
    auto refuse = [&](const std::string& why) {
        s.error = file.string() + ": " + why;
        s.unreadable = true;
        return s;
    };
    // Opened without waiting, so a FIFO cannot stall the start; only a regular file is read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return refuse("cannot read the script file (" + std::string(std::strerror(errno)) + ")");
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("cannot read the script file (not a regular file)");
    }
    std::string text;
    char buffer[65536];
    int error = 0;
    // Runs until the end of the file or just past the limit, overshooting by less than one buffer.
    // A file of exactly kMaxScriptBytes is still accepted, while one more byte is enough to be
    // refused.
    while (text.size() <= kMaxScriptBytes) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Kept in `error` because the close below may change errno.
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (error != 0)
        return refuse("cannot read the script file (" + std::string(std::strerror(error)) + ")");
    if (text.size() > kMaxScriptBytes)
        return refuse("cannot read the script file (over " + std::to_string(kMaxScriptBytes) +
                      " bytes: not a script)");
    std::istringstream in(text);
    return parseScript(in, file.string());
}

} // namespace engine::sdl
