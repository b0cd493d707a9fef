// The pack's list of its voice lines, as the engine reads it from the asset folder.

#include "engine/core/Assets.h"
#include "engine/core/Trace.h"
#include "engine/core/VoiceLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using engine::VoiceLines;

namespace {

class VoiceList : public testing::Test {
protected:
    testsupport::TempFolder folder{"voices"};
    const fs::path& root = folder.path();
    engine::Trace trace;
};

} // namespace

// What the generator writes reads back as the same names; a list edited by hand (indented,
// Windows line ends, comments, blank lines) still names just its sounds.
TEST_F(VoiceList, ReadsTheNamesTheGeneratorWrites) {
    std::ofstream(root / VoiceLines::kFileName, std::ios::binary)
        << VoiceLines::text({"m_name.mp3", "de/m_name.mp3"}) << "\n  m_hi.mp3\r\n"
        << "  # m_not.mp3\n\r\n";
    engine::Assets assets(root, trace);
    EXPECT_EQ(assets.voiceLines().names(),
              (std::set<std::string>{"m_name.mp3", "de/m_name.mp3", "m_hi.mp3"}));
    EXPECT_FALSE(assets.voiceLines().contains("m_not.mp3"));
    EXPECT_EQ(assets.misses(), 0);
}

// A pack without its list (or with a folder in its place) has no voices and says so: the
// miss shows in the trace, where the pack's tests and a reader of a run see it.
TEST_F(VoiceList, APackWithoutTheListIsAMiss) {
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder in its place" : "no list");
        if (folder)
            fs::create_directories(root / VoiceLines::kFileName);
        engine::Trace runTrace;
        engine::Assets assets(root, runTrace);
        EXPECT_TRUE(assets.voiceLines().names().empty());
        EXPECT_TRUE(assets.voiceLines().names().empty());
        EXPECT_EQ(assets.misses(), 1) << "read once, counted once";
        EXPECT_EQ(runTrace.count("missing", "file", VoiceLines::kFileName), 1);
    }
}
