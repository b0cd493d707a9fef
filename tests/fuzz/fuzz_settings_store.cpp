// The settings store opened on any file: it never crashes, keeps a damaged file aside byte
// for byte, leaves a good one untouched, and what the game writes afterwards reads back.
#include "FuzzCheck.h"
#include "engine/core/SettingsStore.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
    // In memory where there is such a folder: every write of the store is flushed to disk.
    std::error_code ec;
    fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("tiptoe-fuzz-settings-" + std::to_string(::getpid()));
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QuietCerr quiet;
    static const fs::path folder = scratchFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "settings.json", std::ios::binary) << text;

    std::map<std::string, int> written;
    {
        engine::SettingsStore store(folder);
        if (store.damagedCopy().empty())
            fuzzCheck(readAll(folder / "settings.json") == text, "a good store is left untouched");
        else
            fuzzCheck(readAll(store.damagedCopy()) == text,
                      "a damaged store is kept aside byte for byte");

        // Change every other value, add one key, and see all of it come back.
        written = store.values();
        bool change = true;
        for (auto& [key, value] : written) {
            if (change)
                value = value == INT_MAX ? INT_MIN : value + 1;
            change = !change;
        }
        written["fuzz"] = static_cast<int>(size);
        for (const auto& [key, value] : written)
            store.setInteger(key, value);
        fuzzCheck(store.values() == written, "the store holds what was set");
    }
    engine::SettingsStore reopened(folder);
    fuzzCheck(reopened.damagedCopy().empty(), "a store the game wrote opens undamaged");
    fuzzCheck(reopened.values() == written, "reopened values equal what was written");
    return 0;
}
