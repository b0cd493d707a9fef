/*
 * Checks the command line in both directions: argument lists go into parseOptions, and the help
 * from usageText is held against optionTable. A parse returns an error string beside the options,
 * and an empty error means success. The accepting test therefore asserts the error first and then
 * reads fields, while the refusing test looks only at the message.
 */
#include "engine/sdl/Options.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::sdl::optionTable;
using engine::sdl::parseOptions;
using engine::sdl::usageText;

TEST(Options, ReadsAHeadlessScriptedRun) {
    // Flags stand between options that take one value and --screenshot, which takes two, so an
    // option consuming too many or too few words would upset its neighbours. Parsing must also
    // carry on after -h, since options behind it are checked below.
    auto r = parseOptions({"--headless", "--until",        "20",           "--script",
                           "run.txt",    "--trace",        "t.jsonl",      "--screenshot",
                           "2.5",        "a.png",          "--screenshot", "9",
                           "b.png",      "--seed",         "42",           "--settings",
                           "/tmp/s",     "--set",          "coin=12",      "--set",
                           "lock=-1",    "--mute",         "--draw-all",   "--startup-report",
                           "-h",         "--stand-in-ads", "--unpaced",    "4",
                           "--version"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.drawAll);
    EXPECT_TRUE(o.startupReport);
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.standInAds);
    EXPECT_EQ(o.unpaced, 4);
    // 0 can mean "not asked for" because the option itself accepts only 1 to 600.
    EXPECT_EQ(parseOptions({}).options.unpaced, 0);                // the clock's pace unless asked
    EXPECT_FALSE(parseOptions({"--headless"}).options.standInAds); // no pretend ads by default
    EXPECT_EQ(o.until, 20.0);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    // A repeated --screenshot adds an entry instead of replacing the last one. The size is
    // asserted because the indexing below relies on it.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].at, 2.5);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.settingsDir, "/tmp/s");
    // Pairs keep command line order, and "lock=-1" splits at the equals sign into "lock" and -1.
    std::vector<std::pair<std::string, int>> sets = {{"coin", 12}, {"lock", -1}};
    EXPECT_EQ(o.settings, sets);
}

TEST(Options, RefusesBadCommandLinesWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that the message must contain, so some cases give only its start.
        const char* error;
    } cases[] = {
        {{"--until"}, "--until expects a time"},
        {{"--until", "-3"}, "--until expects a time"},
        {{"--until", "later"}, "--until expects a time"},
        {{"--screenshot", "2"}, "--screenshot expects a time in seconds and a PNG file"},
        {{"--screenshot", "x", "a.png"}, "--screenshot expects"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--set", "coin"}, "--set expects KEY=VALUE with a whole number, got 'coin'"},
        {{"--set", "=3"}, "--set expects KEY=VALUE"},
        {{"--set", "coin=many"}, "--set expects KEY=VALUE"},
        {{"--set", "coin=99999999999"}, "--set expects KEY=VALUE"},
        {{"--set", "co\xffin=3"}, "--set expects"},
        {{"--set", "\xc3=3"}, "--set expects"},
        {{"--script", "/"}, "--script expects a script file, got the folder '/'"},
        {{"--trace"}, "--trace expects a path"},
        {{"--assets", ""}, "--assets expects a path"},
        {{"--unpaced", "0"}, "--unpaced expects a number of frames from 1 to 600"},
        {{"--unpaced", "fast"}, "--unpaced expects a number of frames"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_NE(parseOptions(c.args).error.find(c.error), std::string::npos)
            << parseOptions(c.args).error;
    }
}

TEST(Options, HelpListsEveryOptionWithItsValuesWithinEightyColumns) {
    std::string usage = usageText();
    // The two spaces on each side stop a name from matching inside a longer one.
    for (const auto& o : optionTable()) {
        std::string synopsis = std::string(o.name) + (*o.values ? std::string(" ") + o.values : "");
        EXPECT_NE(usage.find("  " + synopsis + "  "), std::string::npos) << synopsis;
    }
    // getline drops the newline, so the limit of 80 covers the text alone, counted in bytes.
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}
