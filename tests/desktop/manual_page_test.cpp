#include "engine/sdl/ExitStatuses.h"
#include "engine/sdl/ManualPage.h"
#include "engine/sdl/Options.h"
#include "engine/sdl/TraceEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

using engine::sdl::manualPage;
using engine::sdl::roffEscape;

namespace {

// Runs a shell command and returns what it printed (stdout and stderr).
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return "cannot run " + command;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), p))
        out.append(buffer.data(), n);
    pclose(p);
    return out;
}

} // namespace

TEST(ManualPage, EscapesWhatRoffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* roff;
    } cases[] = {
        {"--until", "\\-\\-until"},
        {"a\\b", "a\\eb"},
        {".hidden request", "\\&.hidden request"},
        {"one\n'two", "one\n\\&'two"},
        {"dots. in the middle", "dots. in the middle"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roffEscape(c.text), c.roff) << c.text;
}

// The page renders without a warning from groff, and the rendered text shows every option of
// the table with its values, and the sections a reader looks for.
TEST(ManualPage, RendersEveryOptionAndSectionCleanly) {
    auto page = std::filesystem::temp_directory_path() / "tiptoe_manual_test.6";
    std::ofstream(page) << manualPage({"9.8.7", "2026-01-02", "/usr/share/games/tiptoe"});

    EXPECT_EQ(run("groff -man -ww -z " + page.string()), "");
    std::string text = run("MANWIDTH=200 groff -man -Tutf8 -P-cbou " + page.string());
    for (const auto& o : engine::sdl::optionTable()) {
        std::string synopsis = std::string(o.name) + (*o.values ? std::string(" ") + o.values : "");
        EXPECT_NE(text.find(synopsis), std::string::npos) << synopsis;
    }
    for (const char* expected :
         {"-h, --help", "SCRIPT FORMAT", "at 8.0 drag 128 100 968 120 0.5", "TRACE FORMAT",
          "EXIT STATUS", "FILES", "/usr/share/games/tiptoe", "settings.json", "ENVIRONMENT",
          "XDG_DATA_HOME", "tiptoe 9.8.7", "2026-01-02"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Every trace event in its section, and every exit status with its meaning in its own (the
    // text as words, since groff fills and justifies the lines).
    std::string words;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    const size_t trace = words.find("TRACE FORMAT"), status = words.find("EXIT STATUS"),
                 files = words.find(" FILES ");
    ASSERT_TRUE(trace < status && status < files);
    const std::string traceSection = words.substr(trace, status - trace);
    const std::string statusSection = words.substr(status, files - status);
    for (const auto& e : engine::sdl::traceEvents())
        EXPECT_NE(traceSection.find(std::string(" ") + e.name + (*e.fields ? " (" : " ")),
                  std::string::npos)
            << e.name;
    for (const auto& s : engine::sdl::exitStatuses()) {
        std::string meaning(s.meaning);
        meaning = std::to_string(s.status) + " " + meaning.substr(0, meaning.find(' ', 30));
        EXPECT_NE(statusSection.find(meaning), std::string::npos) << meaning;
    }
    std::filesystem::remove(page);
}
