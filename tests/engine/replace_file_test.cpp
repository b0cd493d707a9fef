#include "engine/core/ReplaceFile.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

class OutputFileTest : public testing::Test {
protected:
    testsupport::TempFolder temp{"output"};
    fs::path folder = temp.path();
};

// What a person names as an output is written to, never replaced: a link stays a link (to a
// file, one not made yet, or a pipe), and a pipe stays a pipe.
TEST_F(OutputFileTest, LinksAndPipesAreWrittenThroughNotReplaced) {
    std::ofstream(folder / "old.png") << "old";
    fs::create_symlink("old.png", folder / "to-file");
    fs::create_symlink("new.png", folder / "to-nothing");
    ASSERT_EQ(engine::writeOutputFile(folder / "plain.png", "plain"), 0);
    ASSERT_EQ(engine::writeOutputFile(folder / "to-file", "picture"), 0);
    ASSERT_EQ(engine::writeOutputFile(folder / "to-nothing", "made"), 0);
    EXPECT_EQ(readFile(folder / "plain.png"), "plain");
    EXPECT_TRUE(fs::is_symlink(folder / "to-file"));
    EXPECT_EQ(readFile(folder / "old.png"), "picture");
    EXPECT_TRUE(fs::is_symlink(folder / "to-nothing"));
    EXPECT_EQ(readFile(folder / "new.png"), "made");

    // A named pipe, and a link to a pipe's end as "stdout -> /proc/self/fd/1" is.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::string fromFifo;
    std::thread reader([&] { fromFifo = readFile(folder / "fifo"); });
    EXPECT_EQ(engine::writeOutputFile(folder / "fifo", "to the pipe"), 0);
    reader.join();
    EXPECT_EQ(fromFifo, "to the pipe");
    EXPECT_EQ(fs::symlink_status(folder / "fifo").type(), fs::file_type::fifo);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), folder / "stdout");
    EXPECT_EQ(engine::writeOutputFile(folder / "stdout", "to fd"), 0);
    close(ends[1]);
    char got[16] = {};
    EXPECT_EQ(read(ends[0], got, sizeof got), 5);
    close(ends[0]);
    EXPECT_EQ(std::string(got), "to fd");
    EXPECT_TRUE(fs::is_symlink(folder / "stdout"));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(engine::kTemporaryMark), std::string::npos)
            << entry.path();
}

// A device that takes nothing (a full disk's) fails the write and stays the device.
TEST_F(OutputFileTest, ADeviceThatRefusesFailsTheWrite) {
    struct stat st;
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    fs::create_symlink("/dev/full", folder / "full");
    EXPECT_EQ(engine::writeOutputFile(folder / "full", "picture"), ENOSPC);
    EXPECT_TRUE(fs::is_symlink(folder / "full"));
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

} // namespace
