#include "engine/core/SettingsStore.h"
#include "engine/core/SettingsText.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using engine::readSettingsText;
using Values = std::map<std::string, int>;

namespace {

// A played store, as the game writes it.
std::string playedStoreText(const Values& values) {
    std::string pattern = (fs::temp_directory_path() / "tiptoe-settings-text-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    const fs::path folder = pattern;
    {
        engine::SettingsStore store(folder);
        store.setIntegers(std::vector<std::pair<std::string, int>>(values.begin(), values.end()));
    }
    std::ifstream in(folder / "settings.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    fs::remove_all(folder);
    return text.str();
}

// How far a reading is from what was stored: keys lost or changed, and keys made up.
struct Cost {
    int lost = 0;
    int made = 0;
};
Cost costOf(const Values& stored, const Values& read) {
    Cost c;
    for (const auto& [key, value] : stored) {
        auto it = read.find(key);
        if (it == read.end() || it->second != value)
            ++c.lost;
    }
    for (const auto& entry : read)
        if (!stored.count(entry.first))
            ++c.made;
    return c;
}

// Every byte of a played store changed to every other byte, or taken out: each costs at most
// the one key it fell in (and may read as one new key, when it fell in a name).
TEST(SettingsText, OneWrongByteCostsAtMostItsOwnKey) {
    const Values stored{{"COINS", 40},    {"coin", 5064},        {"lock", 7},
                        {"DAY", 3},       {"ARRVAL", 4},         {"DBCOUNT", 0},
                        {"heel3", 80},    {"sole1", 50},         {"dress4", 100},
                        {"character", 1}, {"selection_lock", 1}, {"parent_music", -2147483647}};
    const std::string text = playedStoreText(stored);
    ASSERT_GT(text.size(), 100u);
    ASSERT_EQ(readSettingsText(text).values, stored);
    ASSERT_TRUE(readSettingsText(text).problems.empty());

    int worst = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        std::string cut = text;
        cut.erase(at, 1);
        std::vector<std::string> damaged{cut};
        for (int b = 0; b < 256; ++b)
            if (static_cast<char>(b) != text[at]) {
                damaged.push_back(text);
                damaged.back()[at] = static_cast<char>(b);
            }
        for (const std::string& d : damaged) {
            engine::SettingsReading r = readSettingsText(d);
            Cost c = costOf(stored, r.values);
            worst = std::max(worst, c.lost);
            if (c.lost > 1 || c.made > 1) {
                ADD_FAILURE() << "byte " << at << " ('" << engine::printable(text.substr(at, 1))
                              << "'): lost " << c.lost << ", made " << c.made << " in\n"
                              << engine::printable(d);
                return;
            }
        }
    }
    EXPECT_EQ(worst, 1) << "some changes must have cost a key, or nothing was tested";
}

} // namespace
