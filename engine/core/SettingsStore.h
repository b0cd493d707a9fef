#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace engine {

// The persistent integer store. Every set is on disk when it returns: the whole store is
// written to a temporary file, flushed, and renamed over the old one, so a crash or kill at
// any moment leaves either the old or the new store. Writing an unchanged value touches
// nothing. A damaged file is moved aside (never silently overwritten) and the game starts
// from defaults, with the reason on stderr.
class SettingsStore {
public:
    // Opens (or creates) the store in the given folder, as "settings.json".
    explicit SettingsStore(std::filesystem::path folder);

    int getInteger(const std::string& key, int defaultValue = 0) const;
    void setInteger(const std::string& key, int value);
    // Several keys committed in one write: after a crash either all or none of them changed.
    void setIntegers(std::initializer_list<std::pair<std::string, int>> values);

    // Called after every set of a non-empty key, in order, after the write: also for
    // a set that changes nothing (the trace records every set), though that one writes nothing.
    std::function<void(const std::string& key, int value)> onSet;

    // Number of times the store file was written (successfully) since it was opened.
    int fileWrites() const { return fileWrites_; }
    // Where a damaged store was moved on opening, or empty.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void load();
    bool write();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    std::map<std::string, int> values_;
    int fileWrites_ = 0;
    bool unsaved_ = false; // the last write failed: memory is ahead of the disk
};

} // namespace engine
