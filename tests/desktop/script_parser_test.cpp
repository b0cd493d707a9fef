/*
 * Feeds script text to parseScript and compares the resulting commands, or the error, with what
 * each line should give. A parse yields a Script whose ok() tells whether the commands can be
 * used; otherwise its error names the file, the line and what was expected. Most tests go through
 * a small helper that parses from memory, while one calls loadScript to cover a file that cannot
 * be opened. The accepting tests assert success and the command count before they compare entries
 * by index.
 */
#include "engine/sdl/ScriptParser.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::sdl::parseScript;
using engine::sdl::Script;
using Kind = engine::sdl::ScriptCommand::Kind;

namespace {

// The name given here is only a label for messages, which is why the expected errors begin with
// "run.txt:"; no such file is opened.
Script parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in, "run.txt");
}

} // namespace

TEST(ScriptParser, ReadsEveryCommandWithItsTimeAndPoints) {
    Script s = parse("# a child's first minute\n"
                     "\n"
                     "at 6.0 tap 548 250            # play\n"
                     "at 7.0 down 128 100\n"
                     "at 7.1 move 300 100\n"
                     "at 7.2 up 300 100\n"
                     "at 8.0 drag 128 100 968 120 0.5\n"
                     "   at 9 back\n"
                     "at 10.0 background\n"
                     "at 12.0 foreground\n"
                     "at 12.0 tap -20 700\n"); // in the bars: still a point
    ASSERT_TRUE(s.ok()) << s.error;
    // Stops the test on a wrong count, since the loop below indexes the expected table by command.
    ASSERT_EQ(s.commands.size(), 9u);
    struct Expect {
        double at;
        Kind kind;
        // Commands without a point expect the default one, written {} in the table.
        engine::Vec2 from;
        int line;
    } expected[] = {
        {6.0, Kind::Tap, {548, 250}, 3},   {7.0, Kind::Down, {128, 100}, 4},
        {7.1, Kind::Move, {300, 100}, 5},  {7.2, Kind::Up, {300, 100}, 6},
        {8.0, Kind::Drag, {128, 100}, 7},  {9.0, Kind::Back, {}, 8},
        {10.0, Kind::Background, {}, 9},   {12.0, Kind::Foreground, {}, 10},
        {12.0, Kind::Tap, {-20, 700}, 11},
    };
    for (size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(s.commands[i].at, expected[i].at);
        EXPECT_EQ(s.commands[i].kind, expected[i].kind);
        EXPECT_EQ(s.commands[i].from, expected[i].from);
        EXPECT_EQ(s.commands[i].line, expected[i].line);
    }
    // Index 4 is the drag, the one command here with an end point and a duration.
    EXPECT_EQ(s.commands[4].to, (engine::Vec2{968, 120}));
    EXPECT_DOUBLE_EQ(s.commands[4].duration, 0.5);
}

// Every case is a single bad line. The word count is checked before the words themselves, so "key
// 548 250" is reported as 2 words and not as an unknown key name. Key names are case sensitive,
// and a number must fill its whole word, which rules out "5x". "nan" needs its own case because it
// compares false with everything, so a plain test for below zero would let it through.
TEST(ScriptParser, NamesFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error; // the whole message must contain this
    } cases[] = {
        {"tap 548 250", "run.txt:1: expected a line to start with 'at SECONDS', got 'tap'"},
        {"at", "run.txt:1: expected a time in seconds"},
        {"at soon tap 1 2", "got 'soon'"},
        {"at -1 tap 1 2", "expected a time in seconds (0 or more)"},
        {"at nan tap 1 2", "got 'nan'"},
        {"at 6.0", "expected a command after the time"},
        {"at 6.0 jump 1 2", "expected a command (tap, down, move, up, drag, back, background, "
                            "foreground, key), got 'jump'"},
        {"at 6.0 key", "expected 'key NAME' (space, return, tab, shift+tab, left, right, up, down, "
                       "escape), got 0 words"},
        {"at 6.0 key space bar", "got 2 words"},
        {"at 6.0 key Space", "expected a key name (space, return, tab, shift+tab, left, right, "
                             "up, down, escape), got 'Space'"},
        {"at 6.0 key 548 250", "got 2 words"},
        {"at 6.0 tap 548", "expected 'tap x y' (2 numbers), got 1"},
        {"at 6.0 tap 548 250 3", "expected 'tap x y' (2 numbers), got 3"},
        {"at 6.0 tap 548 two", "expected a number in 'tap x y', got 'two'"},
        {"at 6.0 move 5x 3", "got '5x'"},
        {"at 8.0 drag 1 2 3 4", "expected 'drag x1 y1 x2 y2 seconds' (5 numbers), got 4"},
        {"at 8.0 drag 1 2 3 4 0", "expected a drag time above 0 seconds, got '0'"},
        {"at 9.0 back now", "expected nothing after 'back', got 'now'"},
        {"at 9.0 foreground 1", "expected nothing after 'foreground', got '1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script s = parse(c.text);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.error.find(c.error), std::string::npos) << s.error;
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(ScriptParser, ReportsTheFirstBadLineByItsNumberInTheFile) {
    Script s = parse("# header\n"
                     "at 1.0 tap 10 10\n"
                     "\n"
                     "at 2.0 tap 10\n"
                     "at 3.0 jump\n");
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(s.error.rfind("run.txt:4: ", 0), 0u) << s.error;
}

TEST(ScriptParser, RefusesTimeGoingBackwards) {
    Script s = parse("at 5.0 tap 1 1\nat 4.5 back\n");
    EXPECT_NE(s.error.find("run.txt:2: expected a time no earlier than the line before (5)"),
              std::string::npos)
        << s.error;
    EXPECT_TRUE(parse("at 5.0 tap 1 1\nat 5.0 back\n").ok()); // the same time is fine
}

TEST(ScriptParser, MissingFileIsAnErrorNamingIt) {
    // A failed open is reported through the same ok() and error as a bad line, so a caller needs
    // just one check.
    Script s = engine::sdl::loadScript("/nonexistent/run.txt");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("/nonexistent/run.txt"), std::string::npos);
}

TEST(ScriptParser, KnowsEveryKeyByName) {
    using engine::KeyCode;
    // Several names may share a code, as space and return do. Escape carries KeyCode::Back but is
    // still a Key command, unlike the script's own "back", which has Kind::Back.
    const std::pair<const char*, KeyCode> names[] = {
        {"space", KeyCode::Press}, {"return", KeyCode::Press},
        {"tab", KeyCode::Next},    {"shift+tab", KeyCode::Previous},
        {"left", KeyCode::Left},   {"right", KeyCode::Right},
        {"up", KeyCode::Up},       {"down", KeyCode::Down},
        {"escape", KeyCode::Back},
    };
    // One line is built per name, so command i belongs to names[i]. The equal times are allowed,
    // and the trailing comment must be cut off before words are counted, because "key" takes
    // exactly one.
    std::string text;
    for (const auto& [name, key] : names)
        text += std::string("at 1.5 key ") + name + "   # a switch\n";
    Script s = parse(text);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), std::size(names));
    for (size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(names[i].first);
        EXPECT_EQ(s.commands[i].kind, Kind::Key);
        EXPECT_EQ(s.commands[i].key, names[i].second);
        EXPECT_DOUBLE_EQ(s.commands[i].at, 1.5);
    }
}
