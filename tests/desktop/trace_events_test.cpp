// The trace's list of events and the exit statuses are written once, in code, for the manual
// page; these hold that list to what the game's code really records and to the docs' tables.
#include "engine/sdl/ExitStatuses.h"
#include "engine/sdl/TraceEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using engine::sdl::exitStatuses;
using engine::sdl::traceEvents;

namespace {

// The build must define this macro as the root of the source tree: the tests read the sources and
// the docs from there at run time.
const fs::path kSource = TIPTOE_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error, so a caller that depends on
// the content has to check for that.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A set is enough for asking whether a name is listed, but it loses order and repeats; the docs
// test walks traceEvents() itself because there both matter.
std::set<std::string> catalogueNames() {
    std::set<std::string> names;
    for (const auto& e : traceEvents())
        names.insert(e.name);
    return names;
}

// The rows of the markdown table under a heading: the first cell of each, without backquotes.
std::vector<std::string> firstCells(const std::string& doc, const std::string& heading) {
    std::vector<std::string> cells;
    // The newlines on both sides make the heading match as a whole line, so a longer heading that
    // starts with the same words is not taken for it.
    size_t at = doc.find("\n## " + heading + "\n");
    if (at == std::string::npos)
        return cells;
    // Skips the newline that the search matched, so that the first line read is the heading
    // itself.
    std::istringstream lines(doc.substr(at + 1));
    std::string line;
    std::getline(lines, line); // the heading
    bool inTable = false;
    // rfind with position 0 tests only the start of the line. The next "## " heading ends the
    // section, while a "### " one does not.
    while (std::getline(lines, line) && line.rfind("## ", 0) != 0) {
        if (line.rfind("|", 0) != 0) {
            // Text between the heading and the table is passed over; the first line after the
            // table ends the search, so a second table under the same heading is not read.
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        std::smatch m;
        // A row starting "| `scene` |" yields scene. The title row and the dashes under it are
        // dropped by their content, so an entry named just "event" or "status" would be dropped as
        // well.
        if (std::regex_search(line, m, std::regex(R"(^\|\s*`?([^`|]*?)`?\s*\|)")) &&
            m[1] != "event" && m[1] != "status" && m[1].str().find("---") == std::string::npos)
            cells.push_back(m[1]);
    }
    return cells;
}

} // namespace

TEST(TraceEvents, ListEveryEventTheGameRecordsAndNoOther) {
    // Every call that records an event names it as a string: record("scene", ...).
    const std::regex call(R"(\brecord\(\s*"([A-Za-z_]+)\")");
    std::set<std::string> recorded;
    for (const char* folder : {"engine", "app", "state", "scenes", "effects", "game"}) {
        // Stops with the folder's name if one was moved or renamed; the directory iterator below
        // would throw instead.
        ASSERT_TRUE(fs::is_directory(kSource / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            // The match iterator points into this string, so it has to be a named variable that
            // outlives the loop. Holding the whole file also lets a call match when its name
            // stands on the next line.
            std::string text = readAll(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
                recorded.insert((*m)[1]);
        }
    }
    // If nothing matched, the search itself is at fault; stopping here avoids one misleading
    // failure for every listed name.
    ASSERT_FALSE(recorded.empty());
    const std::set<std::string> listed = catalogueNames();
    for (const auto& name : recorded)
        EXPECT_TRUE(listed.count(name))
            << "the game records \"" << name
            << "\", which engine/sdl/TraceEvents.cpp (and docs/trace-and-exit-status.md) "
               "do not list";
    for (const auto& name : listed)
        EXPECT_TRUE(recorded.count(name)) << "\"" << name << "\" is listed but never recorded";
}

TEST(TraceEvents, DocsTablesMatchTheLists) {
    const std::string doc = readAll(kSource / "docs" / "trace-and-exit-status.md");
    ASSERT_FALSE(doc.empty());

    // Compared as vectors, so the docs must give the events in the same order as the code, with no
    // row repeated.
    std::vector<std::string> events = firstCells(doc, "Events");
    std::vector<std::string> expected;
    for (const auto& e : traceEvents())
        expected.push_back(e.name);
    EXPECT_EQ(events, expected) << "the docs' events table, against engine/sdl/TraceEvents.cpp";

    std::vector<std::string> statuses = firstCells(doc, "Exit statuses");
    std::vector<std::string> expectedStatuses;
    for (const auto& s : exitStatuses())
        expectedStatuses.push_back(std::to_string(s.status));
    EXPECT_EQ(statuses, expectedStatuses)
        << "the docs' exit statuses, against engine/sdl/ExitStatuses.cpp";
}
