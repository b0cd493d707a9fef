#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace engine {

// The persistent integer store. Every set is on disk when it returns: the whole store is
// written to a temporary file, flushed, and renamed over the old one (over a linked file's
// target, so the link stays), so a crash or kill at any moment leaves either the old or the
// new store. Writing an unchanged value touches nothing. A damaged file is kept aside byte for
// byte (never silently overwritten); every key that still reads well is kept, the rest are
// dropped, and the reason goes to stderr once.
class SettingsStore {
public:
    // Opens (or creates) the store in the given folder, as "settings.json".
    explicit SettingsStore(std::filesystem::path folder);

    int getInteger(const std::string& key, int defaultValue = 0) const;
    void setInteger(const std::string& key, int value);
    // Several keys committed in one write: after a crash either all or none of them changed.
    void setIntegers(std::initializer_list<std::pair<std::string, int>> values);
    // From now on the key holds only values in [lo, hi]: its current value is clamped (in
    // memory; the next write saves it) and so is every later set.
    void setRange(const std::string& key, int lo, int hi);

    // Called after every set of a non-empty key, in order, after the write, with the value
    // kept (after its range): also for a set that changes nothing (the trace records every
    // set), though that one writes nothing. Keys that are not UTF-8 text are refused.
    std::function<void(const std::string& key, int value)> onSet;

    // Number of times the store file was written (successfully) since it was opened.
    int fileWrites() const { return fileWrites_; }
    // Where a damaged store was moved on opening, or empty.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void load();
    void clearStaleTemporaries();
    // Keeps the damaged file's text aside under a new name (or moves a non-file there);
    // returns that name, or empty when it could not be kept.
    std::string keepAside(const std::string& text, bool moveWhole);
    bool write();
    int withinRange(const std::string& key, int value) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    std::map<std::string, int> values_;
    std::map<std::string, std::pair<int, int>> ranges_;
    int fileWrites_ = 0;
    bool unsaved_ = false; // the last write failed: memory is ahead of the disk
};

} // namespace engine
