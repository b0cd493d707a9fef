#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The persistent integer store. Every set is on disk when it returns: the whole store is
// written to a temporary file, flushed, and renamed over the old one (over a linked file's
// target, so the link stays; a link to a file not made yet makes it), so a crash or kill at any
// moment leaves either the old or the new store. Writing an unchanged value touches nothing.
// A damaged file never costs more than what is damaged: every "key": value that still reads is
// kept, the rest are dropped, and the reason goes to stderr once. The file as it was is kept
// aside byte for byte under a new name, and only once the salvaged keys are safely written, so
// at every moment one of the two is the store.
//
// One game at a time owns a folder: the store holds an advisory lock on it while open. A store
// opened on a folder another process holds only reads it: it clears nothing, moves nothing
// aside and writes nothing (see heldElsewhere()).
class SettingsStore {
public:
    // The longest key a set may name, and the biggest file the store reads or writes: the
    // store never writes what it would refuse to read on the next launch.
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // Opens (or creates) the store in the given folder, as "settings.json".
    explicit SettingsStore(std::filesystem::path folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // True when another process (another game) holds the folder's lock right now.
    static bool folderInUse(const std::filesystem::path& folder);

    int getInteger(const std::string& key, int defaultValue = 0) const;
    void setInteger(const std::string& key, int value);
    // Several keys committed in one write: after a crash either all or none of them changed.
    // A set that cannot be kept (a key that is too long, a store that would outgrow
    // kMaxFileBytes) changes nothing, batch and all, is said on stderr and is not reported.
    // False when the batch was refused so (a bad key alone is skipped, said, and costs nothing
    // else).
    bool setIntegers(std::initializer_list<std::pair<std::string, int>> values);
    bool setIntegers(const std::vector<std::pair<std::string, int>>& values);
    // Starts the store anew, as on a fresh install: what it holds is first kept beside the file
    // as "settings.json.before-reset" (or "-2", "-3"... : every fresh start keeps its own copy,
    // never replacing an earlier one), then every key is gone but those `keep` holds on to; the
    // ranges stay. False, with nothing erased and the reason on stderr, when the old store could
    // not be kept or the new one could not be written: then the store holds what the disk
    // holds, as before.
    bool startAfresh(const std::function<bool(const std::string& key)>& keep = {});
    static constexpr const char* kBeforeResetSuffix = ".before-reset";
    // From now on the key holds only values in [lo, hi]: its current value is clamped (in
    // memory; the next write saves it) and so is every later set.
    void setRange(const std::string& key, int lo, int hi);

    // Called after every set of a non-empty key, in order, after the write, with the value
    // kept (after its range): also for a set that changes nothing (the trace records every
    // set), though that one writes nothing. Keys that are not UTF-8 text are refused.
    std::function<void(const std::string& key, int value)> onSet;
    // Called after the store has started afresh.
    std::function<void()> onReset;

    // Number of times the store file was written (successfully) since it was opened.
    int fileWrites() const { return fileWrites_; }
    // Where a damaged store was kept aside (on opening, or at the first save that could be
    // made), or empty.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }
    // Another game held the folder when this store opened it: this one only read it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Some save failed since the store was opened (said once on stderr, and once more for
    // each other kind of failure): what the game did since may not be on disk.
    bool saveFailed() const { return saveFailed_; }

private:
    enum class Written { Ok, Failed, TooLarge };
    void load();
    void clearStaleTemporaries();
    // Gives the damaged file a second name (or moves it there); that name, or empty (with the
    // reason in why). moved says the file is no longer under its own name.
    std::filesystem::path keepAside(bool& moved, std::string& why);
    // Writes the store. A quiet write that fails says nothing and marks nothing: its caller
    // reports it (lastFailure_).
    Written write(bool quiet = false);
    // The first write over a damaged file: the salvaged keys, then the damaged file kept aside.
    Written saveOverDamaged(const std::string& text, bool quiet);
    void failed(const std::string& what, int error, bool quiet);
    std::string text() const;
    void saveFailure(const std::string& what, int error);
    bool setMany(std::span<const std::pair<std::string, int>> values);
    int withinRange(const std::string& key, int value) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    std::map<std::string, int> values_;
    std::map<std::string, std::pair<int, int>> ranges_;
    int fileWrites_ = 0;
    int lockFd_ = -1;
    bool heldElsewhere_ = false;
    bool readOnly_ = false; // never write: another game holds the folder, or a damaged file
                            // could not be moved out of the way
    bool unsaved_ = false;  // the last write failed: memory is ahead of the disk
    bool saveFailed_ = false;
    std::set<int> failuresSaid_; // the kinds of save failure already said (errno values)
    std::string lastFailure_;    // what the last quiet write could not do
    // A damaged file not yet kept aside (the salvage could not be written so far), what is
    // kept aside for it and replaced by the salvage, and what was wrong with it.
    bool damaged_ = false;
    bool damageSaid_ = false;
    std::filesystem::path damagedEntry_;
    std::string damage_;
    std::string damageOutcome_;
};

} // namespace engine
