#include "engine/core/SettingsStore.h"

#include "support/ReadFile.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using testsupport::readFile;

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiptoe-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // An install whose only file is a settings file holding text, for the table cases.
    void startOver(const std::string& text) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(folder / "settings.json", text);
    }
    fs::path folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.getInteger("coin"), 0);
        EXPECT_EQ(store.getInteger("coin", 7), 7);
        store.setInteger("coin", 120);
        store.setInteger("lock", -3);
        store.setInteger("DAY", 2147483647);
        EXPECT_EQ(store.getInteger("coin", 7), 120);
    }
    SettingsStore store(folder);
    EXPECT_EQ(store.getInteger("coin", 7), 120);
    EXPECT_EQ(store.getInteger("lock"), -3);
    EXPECT_EQ(store.getInteger("DAY"), 2147483647);
    EXPECT_EQ(store.values().size(), 3u);
    EXPECT_TRUE(store.damagedCopy().empty());
}

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
    fs::path nested = folder / "a" / "b";
    {
        SettingsStore store(nested);
        store.setInteger("coin", 5);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.json"));
    EXPECT_EQ(SettingsStore(nested).getInteger("coin"), 5);
}

TEST_F(SettingsStoreTest, UnchangedValueWritesNothingButIsStillReported) {
    SettingsStore store(folder);
    std::vector<std::pair<std::string, int>> seen;
    store.onSet = [&](const std::string& key, int value) { seen.emplace_back(key, value); };

    store.setInteger("coin", 0); // absent before: a real change even though it equals the default
    EXPECT_EQ(store.fileWrites(), 1);
    fs::file_time_type stamp = fs::last_write_time(store.file());
    store.setInteger("coin", 0);
    store.setIntegers({{"coin", 0}});
    EXPECT_EQ(store.fileWrites(), 1);
    EXPECT_EQ(fs::last_write_time(store.file()), stamp);
    store.setInteger("coin", 10);
    EXPECT_EQ(store.fileWrites(), 2);

    std::vector<std::pair<std::string, int>> expected{
        {"coin", 0}, {"coin", 0}, {"coin", 0}, {"coin", 10}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SettingsStoreTest, BatchIsOneWriteAndReportsEachKeyInOrder) {
    SettingsStore store(folder);
    store.setInteger("coin", 10);
    std::vector<std::pair<std::string, int>> seen;
    store.onSet = [&](const std::string& key, int value) {
        // Each key is reported once the whole batch is on disk.
        EXPECT_EQ(SettingsStore(folder).getInteger("DAY"), 4);
        seen.emplace_back(key, value);
    };
    store.setIntegers({{"DBCOUNT", 0}, {"coin", 10}, {"DAY", 4}, {"ARRVAL", 1}});
    EXPECT_EQ(store.fileWrites(), 2);
    std::vector<std::pair<std::string, int>> expected{
        {"DBCOUNT", 0}, {"coin", 10}, {"DAY", 4}, {"ARRVAL", 1}};
    EXPECT_EQ(seen, expected);

    SettingsStore reopened(folder);
    EXPECT_EQ(reopened.getInteger("ARRVAL"), 1);
    EXPECT_EQ(reopened.getInteger("coin"), 10);
}

TEST_F(SettingsStoreTest, FileThatIsNotAStoreIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02garbage\xff"},
        {"empty file", ""},
        {"cut before the first key", R"({"co)"},
        {"array", "[1, 2, 3]"},
        {"bare number", "42"},
        {"too large to be ours", R"({"coin": 5)" + std::string(1 << 20, ' ') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(c.text);

        testing::internal::CaptureStderr();
        SettingsStore store(folder);
        std::string err = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(store.getInteger("coin", -1), -1);
        EXPECT_EQ(store.damagedCopy(), folder / "settings.json.damaged");
        EXPECT_EQ(readFile(folder / "settings.json.damaged"), c.text);
        EXPECT_NE(err.find("damaged"), std::string::npos) << err;

        // The game goes on with a fresh store.
        store.setInteger("coin", 3);
        EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 3);
    }
}

// One bad value must not cost the child every coin and level: the good keys stay, the bad
// ones are dropped and named once, and the file as it was is kept aside byte for byte.
TEST_F(SettingsStoreTest, DamagedFileKeepsEveryValidKey) {
    using Values = std::map<std::string, int>;
    struct Case {
        const char* name;
        std::string text;
        Values kept;
        const char* dropped; // named on stderr
    };
    const Case cases[] = {
        {"fraction",
         R"({"coin": 120, "lock": 2.5, "DAY": 3})",
         {{"coin", 120}, {"DAY", 3}},
         "lock"},
        // Whole numbers too big for an int are kept as the nearest one.
        {"above int range",
         R"({"coin": 2147483648, "lock": 4})",
         {{"coin", 2147483647}, {"lock", 4}},
         "clamped \"coin\" to 2147483647"},
        {"below int range",
         R"({"coin": -2147483649, "lock": 4})",
         {{"coin", -2147483648}, {"lock", 4}},
         "clamped \"coin\" to -2147483648"},
        {"huge number",
         R"({"lock": 4, "coin": 1e400, "DAY": 1})",
         {{"lock", 4}, {"DAY", 1}},
         "\"coin\" (is not a whole number)"},
        {"huge integer",
         R"({"lock": 4, "coin": 123456789012345678901234567890})",
         {{"lock", 4}, {"coin", 2147483647}},
         "clamped \"coin\""},
        {"string value", R"({"coin": "12", "lock": 4})", {{"lock", 4}}, "coin"},
        {"boolean", R"({"coin": true, "lock": 4})", {{"lock", 4}}, "coin"},
        {"null", R"({"lock": 4, "coin": null})", {{"lock", 4}}, "coin"},
        {"nested object", R"({"coin": {"a": 1, "b": [2]}, "lock": 4})", {{"lock", 4}}, "coin"},
        {"array value", R"({"lock": 4, "coin": [1, {"c": 2}]})", {{"lock", 4}}, "coin"},
        {"empty key", R"({"": 1, "lock": 4})", {{"lock", 4}}, "empty key"},
        // A value cut short may have lost digits: only values followed by more of the file
        // are trusted.
        {"cut short", R"({"coin": 12, "lock": 34)", {{"coin", 12}}, "cut short"},
        {"cut in a key", R"({"coin": 12, "lo)", {{"coin", 12}}, "cut short"},
        {"text after the end",
         R"({"coin": 12, "lock": 3} {"DAY": 1})",
         {{"coin", 12}, {"lock", 3}, {"DAY", 1}},
         "after"},
        // A NUL ends the text for the JSON reader, so the tail would vanish at the next write.
        {"NUL after the object",
         std::string("{\"coin\": 5}\0{\"lock\": 3}", 23),
         {{"coin", 5}, {"lock", 3}},
         "NUL"},
        {"NUL before anything", std::string("\0{\"coin\": 5}", 13), {{"coin", 5}}, "NUL"},
        {"NUL inside a key", std::string("{\"coin\": 5, \"lo\0ck\": 3}", 23), {{"coin", 5}}, "NUL"},
        // One wrong byte in a store as the game writes it (a key a line) costs that key only.
        {"opening brace damaged",
         "x\n  \"COINS\": 0,\n  \"coin\": 5064,\n  \"lock\": 1\n}\n",
         {{"COINS", 0}, {"coin", 5064}, {"lock", 1}},
         "not a JSON object"},
        {"control byte in a key",
         "{\n  \"CO\x01NS\": 0,\n  \"coin\": 5064,\n  \"lock\": 1\n}\n",
         {{"coin", 5064}, {"lock", 1}},
         "line 2"},
        {"quote lost",
         "{\n  \"COINS: 0,\n  \"coin\": 5064,\n  \"lock\": 1\n}\n",
         {{"coin", 5064}, {"lock", 1}},
         "cut short or broken"},
        {"early closing brace",
         "{\n  \"COINS\": 0}\n  \"coin\": 5064,\n  \"lock\": 1\n}\n",
         {{"COINS", 0}, {"coin", 5064}, {"lock", 1}},
         "after"},
        {"stray brace opens an object",
         "{\n  \"COINS\":{0,\n  \"coin\": 5064,\n  \"lock\": 1\n}\n",
         {{"coin", 5064}, {"lock", 1}},
         "\"COINS\" (is not a number)"},
        {"number cut by a letter",
         "{\n  \"COINS\": 0,\n  \"coin\": 50x4,\n  \"lock\": 1\n}\n",
         {{"COINS", 0}, {"lock", 1}},
         "\"coin\" (cut short or damaged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver(c.text);

        testing::internal::CaptureStderr();
        Values values;
        {
            SettingsStore store(folder);
            values = store.values();
            EXPECT_EQ(store.damagedCopy(), folder / "settings.json.damaged");
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(values, c.kept);
        EXPECT_EQ(readFile(folder / "settings.json.damaged"), c.text);
        EXPECT_NE(err.find(c.dropped), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

        // The salvaged store is on disk at once, so the damage is reported only once.
        testing::internal::CaptureStderr();
        SettingsStore reopened(folder);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reopened.values(), c.kept);
        EXPECT_TRUE(reopened.damagedCopy().empty());
    }
}

TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    const std::string texts[] = {"first", "second", "third"};
    const fs::path expected[] = {folder / "settings.json.damaged",
                                 folder / "settings.json.damaged-2",
                                 folder / "settings.json.damaged-3"};
    for (int i = 0; i < 3; ++i) {
        writeFile(folder / "settings.json", texts[i]);
        testing::internal::CaptureStderr();
        SettingsStore store(folder);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.damagedCopy(), expected[i]);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(expected[i]), texts[i]);
}

// Temporary files left by killed runs, under the old fixed name or our own, and a folder
// squatting on the old name: none may block saving, and the stale files are cleared.
TEST_F(SettingsStoreTest, LeftoverTemporaryEntriesNeverBlockSaving) {
    {
        SettingsStore store(folder);
        store.setInteger("coin", 40);
    }
    writeFile(folder / "settings.json.tmp", R"({"coin": 99)");
    writeFile(folder / "settings.json.tmp-1a2b3c", R"({"coin": 98})");
    fs::create_directory(folder / "settings.json.tmp-dir");
    writeFile(folder / "settings.json.tmp-dir" / "x", "x");
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.getInteger("coin"), 40);
        EXPECT_TRUE(store.damagedCopy().empty());
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp-1a2b3c"));
    }
    fs::remove(folder / "settings.json.tmp");
    fs::create_directory(folder / "settings.json.tmp");
    writeFile(folder / "settings.json.tmp" / "x", "x");
    for (int run = 0; run < 2; ++run) {
        SettingsStore store(folder);
        store.setInteger("coin", 41 + run);
        EXPECT_EQ(store.fileWrites(), 1) << "run " << run;
        EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 41 + run);
    }
}

// A settings file kept elsewhere and linked in stays linked: writes land in the target.
TEST_F(SettingsStoreTest, WritesGoThroughALinkedFile) {
    fs::create_directories(folder / "elsewhere");
    writeFile(folder / "elsewhere" / "real.json", R"({"coin": 7})");
    fs::create_symlink("elsewhere/real.json", folder / "settings.json");
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.getInteger("coin"), 7);
        store.setInteger("coin", 8);
        store.setInteger("lock", 2);
    }
    EXPECT_TRUE(fs::is_symlink(folder / "settings.json"));
    EXPECT_EQ(fs::read_symlink(folder / "settings.json"), "elsewhere/real.json");
    SettingsStore reopened(folder);
    EXPECT_EQ(reopened.getInteger("coin"), 8);
    EXPECT_EQ(reopened.getInteger("lock"), 2);
    EXPECT_EQ(readFile(folder / "elsewhere" / "real.json"), readFile(folder / "settings.json"));
}

// A link to a file not made yet is written through: the file is made where the link leads.
TEST_F(SettingsStoreTest, ALinkToAFileNotMadeYetMakesIt) {
    fs::create_directories(folder / "elsewhere");
    fs::create_symlink("elsewhere/real.json", folder / "settings.json");
    testing::internal::CaptureStderr();
    {
        SettingsStore store(folder);
        EXPECT_TRUE(store.damagedCopy().empty());
        store.setInteger("coin", 5);
        EXPECT_FALSE(store.saveFailed());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::read_symlink(folder / "settings.json"), "elsewhere/real.json");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "elsewhere" / "real.json")));
    EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 5);
}

// A link to a pipe, a folder or round in a loop is no store; what it leads to is not ours to
// move or replace (it may be a device): the link itself is kept aside, the store starts anew.
TEST_F(SettingsStoreTest, WhatALinkLeadsToIsNeverMovedNorReplaced) {
    struct Case {
        const char* name;
        const char* linkTo;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"pipe", "elsewhere/odd", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         fs::file_type::fifo},
        {"folder", "elsewhere/odd", [](const fs::path& p) { fs::create_directory(p); },
         fs::file_type::directory},
        {"loop", "settings.json", [](const fs::path&) {}, fs::file_type::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder / "elsewhere");
        c.make(folder / "elsewhere" / "odd");
        fs::create_symlink(c.linkTo, folder / "settings.json");
        testing::internal::CaptureStderr();
        {
            SettingsStore store(folder);
            EXPECT_EQ(store.damagedCopy(), folder / "settings.json.damaged");
            store.setInteger("coin", 3);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        EXPECT_EQ(fs::read_symlink(folder / "settings.json.damaged"), c.linkTo);
        if (c.type != fs::file_type::none) {
            EXPECT_EQ(fs::symlink_status(folder / "elsewhere" / "odd").type(), c.type);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.json")));
        EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 3);
    }
}

// Beside a linked file, in a folder that may be anyone's, only the game's own temporary names
// are cleared as leftovers; names a person may have chosen are left alone.
TEST_F(SettingsStoreTest, OnlyTheGamesOwnTemporaryFilesAreCleared) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "notes.txt", R"({"coin": 7})");
    fs::create_symlink("elsewhere/notes.txt", folder / "settings.json");
    const char* theirs[] = {"notes.txt.tmp", "notes.txt.tmp-abcdef", "notes.txt.tiptoe-tmp-mine"};
    for (const char* name : theirs)
        writeFile(elsewhere / name, "a person's");
    writeFile(elsewhere / "notes.txt.tiptoe-tmp-Ab12Cd", R"({"coin": 9)");
    writeFile(folder / "settings.json.tiptoe-tmp-Xy34Zw", R"({"coin": 9)");
    {
        SettingsStore store(folder);
        store.setInteger("coin", 8);
    }
    for (const char* name : theirs)
        EXPECT_EQ(readFile(elsewhere / name), "a person's") << name;
    EXPECT_FALSE(fs::exists(elsewhere / "notes.txt.tiptoe-tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tiptoe-tmp-Xy34Zw"));
    EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 8);
}

// Keys are written into JSON, which only holds UTF-8.
TEST_F(SettingsStoreTest, KeyThatIsNotUtf8IsRefused) {
    SettingsStore store(folder);
    int calls = 0;
    store.onSet = [&](const std::string&, int) { ++calls; };
    testing::internal::CaptureStderr();
    store.setIntegers({{"co\xffin", 5}, {"lock", 1}});
    store.setInteger("\xc3\x28", 6);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("UTF-8"), std::string::npos) << err;
    EXPECT_EQ(store.values(), (std::map<std::string, int>{{"lock", 1}}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SettingsStore(folder).values(), store.values());
}

// A key given a range never holds a value outside it: not from the file, not from a set.
TEST_F(SettingsStoreTest, RangesClampLoadedAndSetValues) {
    writeFile(folder / "settings.json", R"({"coin": 2147483647, "DAY": -5, "other": 2147483647})");
    SettingsStore store(folder);
    std::vector<std::pair<std::string, int>> seen;
    store.onSet = [&](const std::string& key, int value) { seen.emplace_back(key, value); };
    store.setRange("coin", 0, 999999999);
    store.setRange("DAY", 0, 6);
    EXPECT_EQ(store.getInteger("coin"), 999999999);
    EXPECT_EQ(store.getInteger("DAY"), 0);
    EXPECT_EQ(store.getInteger("other"), 2147483647);

    store.setIntegers({{"coin", -1}, {"DAY", 7}});
    EXPECT_EQ(store.getInteger("coin"), 0);
    EXPECT_EQ(store.getInteger("DAY"), 6);
    store.setInteger("DAY", 6); // the edge itself is kept
    std::vector<std::pair<std::string, int>> expected{{"coin", 0}, {"DAY", 6}, {"DAY", 6}};
    EXPECT_EQ(seen, expected); // the trace shows what the store holds
    SettingsStore reopened(folder);
    EXPECT_EQ(reopened.getInteger("coin"), 0);
    EXPECT_EQ(reopened.getInteger("DAY"), 6);
}

TEST_F(SettingsStoreTest, EmptyKeyIsIgnored) {
    SettingsStore store(folder);
    int calls = 0;
    store.onSet = [&](const std::string&, int) { ++calls; };
    testing::internal::CaptureStderr();
    store.setInteger("", 5);
    store.setIntegers({{"", 6}, {"coin", 1}});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("empty key"), std::string::npos) << err;
    EXPECT_EQ(store.getInteger("", 9), 9);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(SettingsStore(folder).values().size(), 1u);
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemory) {
    // A folder that cannot exist (its parent is a file) fails even for root.
    writeFile(folder / "file", "x");
    testing::internal::CaptureStderr();
    SettingsStore store(folder / "file" / "settings");
    store.setInteger("coin", 8);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getInteger("coin"), 8);
    EXPECT_EQ(store.fileWrites(), 0);
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}

TEST_F(SettingsStoreTest, FailedWriteIsRetriedByTheNextSet) {
    SettingsStore store(folder);
    store.setInteger("coin", 1);
    // A folder in the store file's place makes the next write fail, even for root.
    fs::remove(folder / "settings.json");
    fs::create_directory(folder / "settings.json");
    writeFile(folder / "settings.json" / "x", "x");
    testing::internal::CaptureStderr();
    store.setInteger("coin", 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_EQ(store.getInteger("coin"), 2);
    EXPECT_EQ(store.fileWrites(), 1);

    fs::remove_all(folder / "settings.json");
    store.setInteger("coin", 2); // unchanged in memory, but the disk still says 1
    EXPECT_EQ(store.fileWrites(), 2);
    EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 2);
}

// A child writes batches of two equal keys as fast as it can and is killed at random moments.
// Whatever the moment, the store must open undamaged, with both keys equal and never going back.
TEST_F(SettingsStoreTest, KilledWriterLeavesOldOrNewStore) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(folder);
            int n = store.getInteger("a");
            for (int i = 0; i < 1000; ++i) {
                ++n;
                store.setIntegers({{"a", n}, {"b", n}});
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        SettingsStore store(folder);
        ASSERT_TRUE(store.damagedCopy().empty()) << "round " << round;
        int a = store.getInteger("a", -1);
        ASSERT_EQ(store.getInteger("b", -1), a) << "round " << round;
        if (a != -1) {
            ASSERT_GE(a, last) << "round " << round;
            last = a;
        }
    }
    // The kills must have landed mid-run, or the test proved nothing.
    EXPECT_GT(last, 0);
}

} // namespace

// A second game on the same folder (a double launch) must not touch the first one's files:
// it only reads, clears none of its temporary files and writes nothing over its store.
TEST_F(SettingsStoreTest, AFolderAnotherGameHoldsIsOnlyRead) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        SettingsStore store(folder);
        store.setInteger("coin", 500);
        // Half-way through its next write.
        std::ofstream(folder / "settings.json.tiptoe-tmp-half01") << R"({"coin": 5)";
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(store.heldElsewhere() ? 1 : 0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_TRUE(SettingsStore::folderInUse(folder));
    {
        SettingsStore second(folder);
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.getInteger("coin"), 500);
        EXPECT_TRUE(fs::exists(folder / "settings.json.tiptoe-tmp-half01"));
        second.setInteger("coin", 7);
        EXPECT_EQ(second.fileWrites(), 0);
    }
    EXPECT_EQ(SettingsStore(folder).getInteger("coin"), 500);
    ASSERT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Once the first game is gone the folder is free, and its leftover is cleared.
    EXPECT_FALSE(SettingsStore::folderInUse(folder));
    SettingsStore alone(folder);
    EXPECT_FALSE(alone.heldElsewhere());
    EXPECT_FALSE(fs::exists(folder / "settings.json.tiptoe-tmp-half01"));
}

// On a nearly full disk the damaged original cannot be copied, but it can be renamed: it stays
// byte for byte, and the salvaged keys are written beside it.
TEST_F(SettingsStoreTest, DamagedStoreOnANearlyFullDiskIsKeptWhole) {
    const std::string damaged =
        R"({"coin": 500, "lock": 3, "note": ")" + std::string(20000, 'x') + R"(", "DAY": 2)";
    int status = testsupport::withSmallDisk(folder, 256 << 10, [&] {
        writeFile(folder / "settings.json", damaged);
        testsupport::fillDisk(folder, 4096);
        testing::internal::CaptureStderr();
        std::map<std::string, int> values;
        fs::path aside;
        {
            SettingsStore store(folder);
            values = store.values();
            aside = store.damagedCopy();
        }
        std::string err = testing::internal::GetCapturedStderr();
        if (aside != folder / "settings.json.damaged" || readFile(aside) != damaged)
            return 1;
        if (SettingsStore(folder).values() != values ||
            values != std::map<std::string, int>{{"coin", 500}, {"lock", 3}})
            return 2;
        return err.find("kept as") == std::string::npos ? 3 : 0;
    });
    if (status == testsupport::kNoSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, 0) << "1: original not kept whole, 2: salvage not saved, 3: not said";
}

// A damaged store on a full disk stays the store until its good keys can be written beside
// it: nothing is moved while they cannot, and a later set, once there is room, saves them and
// keeps the damaged file aside.
TEST_F(SettingsStoreTest, DamagedStoreOnAFullDiskStaysUntilItsKeysCanBeSaved) {
    const std::string damaged = R"({"coin": 5064, "heel3": 80, "lock": 1, "bad": 1.5})";
    const std::map<std::string, int> good{{"coin", 5064}, {"heel3", 80}, {"lock", 1}};
    int status = testsupport::withSmallDisk(folder, 64 << 10, [&] {
        writeFile(folder / "settings.json", damaged);
        testsupport::fillDisk(folder);
        testing::internal::CaptureStderr();
        SettingsStore store(folder);
        std::string err = testing::internal::GetCapturedStderr();
        if (store.values() != good)
            return 1;
        if (readFile(folder / "settings.json") != damaged || !store.damagedCopy().empty() ||
            fs::exists(folder / "settings.json.damaged"))
            return 2;
        if (!store.saveFailed() || err.find("stays as it is") == std::string::npos)
            return 3;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("fill-", 0) == 0)
                fs::remove(entry.path());
        testing::internal::CaptureStderr();
        store.setInteger("coin", 5070);
        err = testing::internal::GetCapturedStderr();
        if (readFile(folder / "settings.json.damaged") != damaged ||
            store.damagedCopy() != folder / "settings.json.damaged" ||
            err.find("kept as") == std::string::npos)
            return 4;
        std::map<std::string, int> now = good;
        now["coin"] = 5070;
        return SettingsStore(folder).values() == now ? 0 : 5;
    });
    if (status == testsupport::kNoSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(status, 0) << "1: keys not salvaged, 2: the damaged store moved, 3: not said, "
                            "4: not kept aside once there was room, 5: not saved";
}

// Killed at any moment while it salvages a damaged store, the game leaves a store holding the
// good keys: the damaged file itself, or the salvaged one with the damaged file kept aside. A
// damaged copy kept just before the kill is found again, not kept twice.
TEST_F(SettingsStoreTest, KilledWhileSalvagingLeavesAStore) {
    const std::string damaged = "{\n  \"COINS\": 40,\n  \"coin\": 5064,\n  \"bad\": 1.5,\n"
                                "  \"lock\": 1\n}\n";
    const std::map<std::string, int> good{{"COINS", 40}, {"coin", 5064}, {"lock", 1}};
    auto salvageInAChild = [&](int killAfterMicros) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(folder / "settings.json", damaged);
        pid_t child = fork();
        if (child == 0) {
            ::close(2);
            SettingsStore store(folder);
            _exit(0);
        }
        if (killAfterMicros >= 0) {
            usleep(static_cast<useconds_t>(killAfterMicros));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
    };
    // How long a salvage takes here, so that the kills fall all through it.
    auto start = std::chrono::steady_clock::now();
    salvageInAChild(-1);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    std::mt19937 random(777);
    std::uniform_int_distribution<int> delayMicros(0, static_cast<int>(2 * took));
    int salvaged = 0, untouched = 0;
    for (int round = 0; round < 150; ++round) {
        salvageInAChild(delayMicros(random));
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.json")))
            << "round " << round;
        if (readFile(folder / "settings.json") == damaged) {
            ++untouched;
        } else {
            ++salvaged;
            ASSERT_EQ(readFile(folder / "settings.json.damaged"), damaged) << "round " << round;
        }
        testing::internal::CaptureStderr();
        SettingsStore store(folder);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(store.values(), good) << "round " << round;
        ASSERT_FALSE(fs::exists(folder / "settings.json.damaged-2")) << "round " << round;
        ASSERT_EQ(readFile(folder / "settings.json.damaged"), damaged) << "round " << round;
    }
    // The kills must have fallen both before and after the salvage, or the test proved little.
    EXPECT_GT(salvaged, 0);
    EXPECT_GT(untouched, 0);
}

// A store that went bad so often that every name for a damaged copy is taken: the damaged
// file cannot be kept aside, so the game plays on what it could read but never writes over
// the file, which may still be saved by hand.
TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string damaged = R"({"coin": 120, "dress1": 50, "lock": )";
    writeFile(folder / "settings.json", damaged);
    writeFile(folder / "settings.json.damaged", "older");
    for (int n = 2; n < 10000; ++n)
        writeFile(folder / ("settings.json.damaged-" + std::to_string(n)), "older");
    testing::internal::CaptureStderr();
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.getInteger("coin"), 120);
        EXPECT_TRUE(store.damagedCopy().empty());
        store.setIntegers({{"coin", 70}, {"sole2", 50}});
        EXPECT_EQ(store.getInteger("coin"), 70) << "the run itself goes on";
        EXPECT_EQ(store.fileWrites(), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(folder / "settings.json"), damaged);
    EXPECT_EQ(readFile(folder / "settings.json.damaged-9999"), "older");
    EXPECT_NE(err.find("cannot be kept aside"), std::string::npos) << err;
}

// The store never writes a file that the next launch would refuse to read: a key that is too
// long, or a batch that would make the file too large, is refused whole and said.
TEST_F(SettingsStoreTest, SetsTheStoreCouldNotReadBackAreRefused) {
    SettingsStore store(folder);
    store.setInteger("coin", 40);
    int calls = 0;
    store.onSet = [&](const std::string&, int) { ++calls; };

    std::vector<std::pair<std::string, int>> tooMany;
    for (int i = 0; i < 5000; ++i)
        tooMany.emplace_back(std::to_string(i) + std::string(SettingsStore::kMaxKeyBytes - 8, 'k'),
                             i);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> sets;
        const char* said;
        bool wholeBatchRefused; // a bad key alone is only skipped
    } cases[] = {
        {"long key",
         {{std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1}},
         "bytes, over",
         false},
        {"store too large", tooMany, "would grow past", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const bool kept = store.setIntegers(c.sets);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(kept, !c.wholeBatchRefused) << "a batch the store cannot hold says so";
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(store.values(), (std::map<std::string, int>{{"coin", 40}}));
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(store.saveFailed());
    }
    // The longest key there may be is kept, and the store still opens whole.
    store.setInteger(std::string(SettingsStore::kMaxKeyBytes, 'k'), 2);
    SettingsStore reopened(folder);
    EXPECT_TRUE(reopened.damagedCopy().empty());
    EXPECT_EQ(reopened.values().size(), 2u);
    EXPECT_EQ(reopened.getInteger("coin"), 40);
}

// Saving that keeps failing is said once when it starts, once more for another reason, and
// never again, however many sets follow.
TEST_F(SettingsStoreTest, FailingSavesAreSaidOncePerReason) {
    // Folders that cannot be written, even by root: first a file where the folder's parent
    // should be, then a folder where the store file should be.
    writeFile(folder / "file", "x");
    testing::internal::CaptureStderr();
    SettingsStore store(folder / "file" / "settings");
    for (int i = 0; i < 100; ++i)
        store.setInteger("coin", i);
    fs::remove(folder / "file");
    fs::create_directories(folder / "file" / "settings" / "settings.json" / "x");
    for (int i = 0; i < 100; ++i)
        store.setInteger("coin", 100 + i);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.saveFailed());
    EXPECT_EQ(store.getInteger("coin"), 199);
    size_t notKept = err.find("progress is not being kept");
    ASSERT_NE(notKept, std::string::npos) << err;
    EXPECT_EQ(err.find("progress is not being kept", notKept + 1), std::string::npos) << err;
    // The one from creating the folder, the first failure, and the second kind.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("still failing"), std::string::npos) << err;
}

// A store someone made read-only (chmod 444) is read and never replaced; that progress is not
// being kept is said once and the run fails as any run whose saving failed.
TEST_F(SettingsStoreTest, AReadOnlyStoreIsReadButNeverReplaced) {
    const std::string text = "{\n  \"coin\": 5064\n}\n";
    writeFile(folder / "settings.json", text);
    fs::permissions(folder / "settings.json",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    testing::internal::CaptureStderr();
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.getInteger("coin"), 5064);
        store.setInteger("coin", 5070);
        store.setInteger("lock", 2);
        EXPECT_EQ(store.getInteger("coin"), 5070) << "the game plays on";
        EXPECT_TRUE(store.saveFailed());
        EXPECT_EQ(store.fileWrites(), 0);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(folder / "settings.json"), text);
    EXPECT_NE(err.find("read-only"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Keys come from a file anyone may have written: escape sequences in one must reach the
// terminal as text, never as control characters.
TEST_F(SettingsStoreTest, ControlCharactersInKeysAreEscapedInMessages) {
    writeFile(folder / "settings.json",
              "{\"\\u001b[2J\\u001b]0;owned\\u0007\": \"x\", \"\\u009b31m\": 1.5, \"coin\": 3}");
    testing::internal::CaptureStderr();
    SettingsStore store(folder);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getInteger("coin"), 3);
    EXPECT_EQ(
        std::count_if(err.begin(), err.end(), [](char c) { return c == '\x1b' || c == '\x07'; }), 0)
        << err;
    EXPECT_EQ(err.find("\xc2\x9b"), std::string::npos) << err;
    EXPECT_NE(err.find("\\x1b[2J\\x1b]0;owned\\x07"), std::string::npos) << err;
    EXPECT_NE(err.find("\\u009b31m"), std::string::npos) << err;
}

// Thousands of sets at once (--set on the command line) are one write, not one each.
TEST_F(SettingsStoreTest, ALongBatchIsOneWrite) {
    SettingsStore store(folder);
    std::vector<std::pair<std::string, int>> sets;
    for (int i = 0; i < 3000; ++i)
        sets.emplace_back("k" + std::to_string(i % 1000), i);
    int calls = 0;
    store.onSet = [&](const std::string&, int) { ++calls; };
    store.setIntegers(sets);
    EXPECT_EQ(store.fileWrites(), 1);
    EXPECT_EQ(calls, 3000);
    EXPECT_EQ(SettingsStore(folder).getInteger("k999"), 2999);
}

// Every fresh start keeps its own copy of what the store held: a second one (or anything else
// holding the name) never costs the first one's.
TEST_F(SettingsStoreTest, EveryFreshStartKeepsItsOwnCopyOfTheOldStore) {
    const fs::path first = folder / "settings.json.before-reset";
    fs::create_directories(folder / "settings.json.before-reset-2" / "inside");
    {
        SettingsStore store(folder);
        store.setIntegers({{"coin", 5064}, {"lock", 3}});
        int resets = 0;
        store.onReset = [&] { ++resets; };
        const std::string played = readFile(folder / "settings.json");
        ASSERT_TRUE(store.startAfresh());
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(readFile(first), played) << "the old store, byte for byte";
        EXPECT_TRUE(store.values().empty());
        store.setInteger("coin", 5);
        const std::string replayed = readFile(folder / "settings.json");
        ASSERT_TRUE(store.startAfresh());
        ASSERT_TRUE(store.startAfresh());
        EXPECT_EQ(resets, 3);
        EXPECT_EQ(readFile(first), played) << "never replaced";
        EXPECT_TRUE(fs::is_directory(folder / "settings.json.before-reset-2" / "inside"));
        EXPECT_EQ(readFile(folder / "settings.json.before-reset-3"), replayed);
        EXPECT_EQ(readFile(folder / "settings.json.before-reset-4"), "{}\n");
    }
    EXPECT_TRUE(SettingsStore(folder).values().empty()) << "the empty store is on disk";
}

TEST_F(SettingsStoreTest, AFreshStartKeepsTheKeysItIsToldToKeep) {
    SettingsStore store(folder);
    store.setIntegers({{"coin", 120}, {"own_music", 0}, {"own", 4}, {"lock", 3}});
    ASSERT_TRUE(store.startAfresh([](const std::string& key) { return key.starts_with("own"); }));
    const std::map<std::string, int> kept{{"own_music", 0}, {"own", 4}};
    EXPECT_EQ(store.values(), kept);
    EXPECT_EQ(SettingsStore(folder).values(), kept) << "on disk too";
    std::ifstream in(folder / "settings.json.before-reset");
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(before.find("\"coin\": 120"), std::string::npos) << before;
}

// A fresh start on a full disk (no room for the copy, or room for the copy but not for the new
// store) does nothing at all: the game goes on with what the disk holds, no copy is left
// behind, and what is said names the fresh start, not a loss of progress.
TEST_F(SettingsStoreTest, AFreshStartThatCannotBeSavedErasesNothing) {
    const std::map<std::string, int> played{{"coin", 5064}, {"heel3", 80}, {"lock", 1}};
    for (size_t room : {size_t{0}, size_t{4096}}) {
        SCOPED_TRACE("room " + std::to_string(room));
        int status = testsupport::withSmallDisk(folder, 64 << 10, [&] {
            SettingsStore store(folder);
            store.setIntegers({played.begin(), played.end()});
            const std::string before = readFile(folder / "settings.json");
            testsupport::fillDisk(folder, room);
            testing::internal::CaptureStderr();
            bool reset = store.startAfresh();
            std::string err = testing::internal::GetCapturedStderr();
            if (reset)
                return 1;
            if (store.values() != played || readFile(folder / "settings.json") != before)
                return 2;
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().find("before-reset") != std::string::npos)
                    return 3;
            if (err.find("fresh start could not be done") == std::string::npos ||
                err.find("not being kept") != std::string::npos || store.saveFailed())
                return 4;
            // Once there is room, it can be done.
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().rfind("fill-", 0) == 0)
                    fs::remove(entry.path());
            if (!store.startAfresh() || !SettingsStore(folder).values().empty())
                return 5;
            return 0;
        });
        if (status == testsupport::kNoSmallDisk)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        EXPECT_EQ(status, 0) << "1: said done, 2: the game or the disk changed, 3: a copy left, "
                                "4: not said as it is, 5: not done once there was room";
    }
}
