#include "engine/core/SettingsStore.h"

#include "engine/core/ReplaceFile.h"
#include "engine/core/SettingsText.h"
#include "engine/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Far above anything the game writes (a few dozen short keys); a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = SettingsStore::kMaxFileBytes;

void report(const std::string& message) {
    std::cerr << "settings: " << message << '\n';
}

std::string errnoText() {
    return std::strerror(errno);
}

// Takes the folder's advisory lock without waiting; the open descriptor holding it, -1 when
// another process holds it (heldElsewhere), or -1 when the folder cannot be locked at all
// (then nothing is known of other games, and this one goes on as before).
int lockFolder(const fs::path& folder, bool& heldElsewhere) {
    heldElsewhere = false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

// True for the names older versions of the game gave their temporary files, in the game's own
// folder only.
bool isOldTemporaryName(const std::string& name) {
    const std::string old = "settings.json.tmp";
    return name == old || (name.size() == old.size() + 7 && name.rfind(old + "-", 0) == 0);
}

// Same directory entry (not what links lead to): a damaged copy kept by a run that was stopped
// before it could save.
bool sameEntry(const fs::path& a, const fs::path& b) {
    struct stat sa, sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

SettingsStore::SettingsStore(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / "settings.json") {
    std::error_code ec;
    bool created = fs::create_directories(folder_, ec);
    if (ec)
        report("cannot create " + folder_.string() + ": " + ec.message());
    // A new folder only survives a crash once its own entry is on disk.
    if (created)
        syncFolder(fs::absolute(folder_, ec).parent_path());
    lockFd_ = lockFolder(folder_, heldElsewhere_);
    readOnly_ = heldElsewhere_;
    load();
}

SettingsStore::~SettingsStore() {
    if (lockFd_ >= 0)
        ::close(lockFd_); // and the lock goes with it
}

bool SettingsStore::folderInUse(const fs::path& folder) {
    bool held = false;
    int fd = lockFolder(folder, held);
    if (fd >= 0)
        ::close(fd);
    return held;
}

void SettingsStore::clearStaleTemporaries() {
    // Files left by runs killed mid-write: the real file is still the old store. Only plain
    // files under the game's own temporary names are cleared (beside a linked file, in a
    // folder that may be anyone's, only names with the game's mark). Only the folder's owner
    // clears them: another game's may be half written right now.
    if (readOnly_)
        return;
    const fs::path target = resolveLinks(file_);
    const std::string ours = file_.filename().string();
    const std::string theirs = target.filename().string();
    std::error_code ec;
    for (const fs::path& dir : {folder_, target.parent_path()}) {
        const bool own = dir == folder_;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            const bool temporary = own ? isTemporaryFor(name, ours) || isOldTemporaryName(name)
                                       : isTemporaryFor(name, theirs);
            std::error_code entryError;
            if (temporary && !entry.is_symlink(entryError) && entry.is_regular_file(entryError))
                fs::remove(entry.path(), entryError);
        }
        if (target.parent_path() == folder_)
            break;
    }
}

void SettingsStore::load() {
    clearStaleTemporaries();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec)))
        return;
    const fs::path target = resolveLinks(file_);
    const fs::file_status status = fs::symlink_status(target, ec);
    // A link to a file not made yet: the first write makes it, as it would the store itself.
    if (status.type() == fs::file_type::not_found)
        return;

    SettingsReading reading;
    // What is kept aside when the file is damaged: the file itself, beside it (for a link, its
    // target, so the link still leads to the salvaged store); but never a device, a folder or
    // anything else that is not a plain file: then the link is moved aside, not what it leads to.
    const fs::path entry = fs::is_regular_file(status) ? target : file_;
    if (!fs::is_regular_file(status)) {
        reading.unusable = true;
        reading.problems.push_back("not a regular file");
    } else if (std::uintmax_t size = fs::file_size(target, ec); ec || size > kMaxFileBytes) {
        reading.unusable = true;
        reading.problems.push_back(ec ? "cannot be read: " + ec.message()
                                      : "too large (" + std::to_string(size) + " bytes)");
    } else {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (!in && !in.eof()) {
            reading.unusable = true;
            reading.problems.push_back("cannot be read");
        } else {
            reading = readSettingsText(buffer.str());
        }
    }
    values_ = std::move(reading.values);
    // A store made read-only by hand (chmod 444) is someone's wish that it stay as it is: the
    // game reads it, replaces nothing and says so once; the run ends as one whose progress was
    // not kept.
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (!readOnly_ && fs::is_regular_file(status) &&
        (status.permissions() & kWrite) == fs::perms::none) {
        readOnly_ = true;
        saveFailed_ = true;
        report(target.string() + " is read-only: the game plays on it, but its progress is not " +
               "being kept while the file stays so");
    }
    if (reading.problems.empty())
        return;

    std::string damage;
    for (const std::string& p : reading.problems)
        damage += (damage.empty() ? "" : "; ") + p;
    damage_ = file_.string() + " is damaged (" + damage + ")";
    damageOutcome_ = reading.unusable ? "starting from defaults" : "kept the other keys";
    if (readOnly_) {
        // The game that holds the folder deals with it (or the file must stay as it is).
        report(damage_ + "; " + damageOutcome_);
        return;
    }
    damaged_ = true;
    damagedEntry_ = entry;
    // What was saved goes back on disk at once, so the damage is reported only once.
    unsaved_ = write() != Written::Ok;
}

fs::path SettingsStore::keepAside(bool& moved, std::string& why) {
    // Every damaged copy is kept for a human to look at: never reuse a name, nor replace
    // anything. The copy is a second name for the damaged file (no room needed on a full disk),
    // so the store file is there at every moment, damaged or salvaged. Where a second name
    // cannot be made (a folder, a file system without them) the file is renamed aside, and the
    // salvaged store, already written, follows at once. The folder's lock keeps other games
    // from taking a free name between the look and the link.
    moved = false;
    const fs::path dir = damagedEntry_.parent_path().empty() ? "." : damagedEntry_.parent_path();
    const std::string base = damagedEntry_.filename().string() + ".damaged";
    fs::path aside = dir / base;
    for (int n = 2; n < 10000; aside = dir / (base + "-" + std::to_string(n++))) {
        if (sameEntry(aside, damagedEntry_))
            return aside; // kept by a run stopped before it could save
        if (::link(damagedEntry_.c_str(), aside.c_str()) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK &&
            errno != EXDEV) {
            why = errnoText();
            return {};
        }
        struct stat st;
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        if (::rename(damagedEntry_.c_str(), aside.c_str()) != 0) {
            why = errnoText();
            return {};
        }
        moved = true;
        return aside;
    }
    why = "every name for a damaged copy is taken";
    return {};
}

SettingsStore::Written SettingsStore::saveOverDamaged(const std::string& text, bool quiet) {
    // The salvaged store is written and flushed before the damaged file moves at all: a full
    // disk or a kill at any point leaves the damaged file in place, to be salvaged again.
    PreparedFile next(damagedEntry_, text);
    if (int error = next.error(); error != 0) {
        if (!damageSaid_)
            report(damage_ + "; " + damageOutcome_ + "; the file stays as it is until they can " +
                   "be saved");
        damageSaid_ = true;
        failed("cannot write " + damagedEntry_.parent_path().string(), error, quiet);
        return Written::Failed;
    }
    bool moved = false;
    std::string why;
    const fs::path aside = keepAside(moved, why);
    if (aside.empty()) {
        // Writing now would replace what may still be saved by hand: nothing is written.
        readOnly_ = true;
        saveFailed_ = true;
        report(damage_ + " and cannot be kept aside (" + why + "); " + damageOutcome_ +
               ", but nothing is saved this run, so the file stays as it is");
        return Written::Failed;
    }
    int folderError = 0;
    if (int error = next.replace(&folderError); error != 0) {
        if (moved)
            ::rename(aside.c_str(), damagedEntry_.c_str()); // as it was
        failed("cannot write " + damagedEntry_.string(), error, quiet);
        return Written::Failed;
    }
    damaged_ = false;
    damagedCopy_ = aside;
    report(damage_ + "; the original is kept as " + aside.string() + "; " + damageOutcome_);
    if (folderError != 0)
        failed("cannot flush folder " + aside.parent_path().string(), folderError, quiet);
    return Written::Ok;
}

void SettingsStore::failed(const std::string& what, int error, bool quiet) {
    if (quiet) {
        lastFailure_ = what + ": " + std::strerror(error);
        return;
    }
    saveFailure(what, error);
}

void SettingsStore::saveFailure(const std::string& what, int error) {
    saveFailed_ = true;
    // Said once, and once more for each other reason, not at every set of the run.
    if (!failuresSaid_.insert(error).second)
        return;
    if (failuresSaid_.size() == 1)
        report(what + ": " + std::strerror(error) +
               "; the game plays on, but its progress is not being kept");
    else
        report("still failing: " + what + ": " + std::strerror(error));
}

std::string SettingsStore::text() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    return doc.dump(2) + "\n";
}

SettingsStore::Written SettingsStore::write(bool quiet) {
    if (readOnly_)
        return Written::Failed;
    const std::string t = text();
    // The next launch would call a bigger file damaged and start over.
    if (t.size() > kMaxFileBytes)
        return Written::TooLarge;
    Written w = Written::Ok;
    if (damaged_) {
        w = saveOverDamaged(t, quiet);
    } else {
        // The new store replaces the file in one step (the link's target for a link).
        const fs::path target = resolveLinks(file_);
        int folderError = 0;
        if (int error = replaceFile(target, t, &folderError); error != 0) {
            failed("cannot write " + target.string(), error, quiet);
            w = Written::Failed;
        } else if (folderError != 0) {
            failed("cannot flush folder " + target.parent_path().string(), folderError, quiet);
        }
    }
    if (w == Written::Ok)
        ++fileWrites_;
    return w;
}

bool SettingsStore::startAfresh(const std::function<bool(const std::string& key)>& keep) {
    auto cannot = [](const std::string& why) {
        report("the fresh start could not be done (" + why + "); nothing was erased");
        return false;
    };
    if (readOnly_)
        return cannot("this run saves nothing");
    // What the store holds now is kept first (memory, which a failed write may have left
    // ahead of the disk), under a name of its own: every fresh start keeps its own copy, so a
    // second one never replaces the first one's. Only once it is safely aside is anything
    // erased.
    PreparedFile copy(file_, text());
    if (copy.error() != 0)
        return cannot("cannot write a copy in " + folder_.string() + ": " +
                      std::strerror(copy.error()));
    fs::path kept;
    for (int n = 1; n < 10000 && kept.empty(); ++n) {
        fs::path name = folder_ / (file_.filename().string() + kBeforeResetSuffix +
                                   (n == 1 ? "" : "-" + std::to_string(n)));
        int error = copy.placeAs(name);
        if (error == 0)
            kept = name;
        else if (error != EEXIST)
            return cannot("cannot keep the old store as " + name.string() + ": " +
                          std::strerror(error));
    }
    if (kept.empty())
        return cannot("every name for a copy is taken");

    const std::map<std::string, int> before = values_;
    const bool wasUnsaved = unsaved_;
    std::erase_if(values_, [&keep](const auto& entry) { return !keep || !keep(entry.first); });
    lastFailure_.clear();
    if (write(true) != Written::Ok) {
        // The game goes on as the disk still has it.
        values_ = before;
        unsaved_ = wasUnsaved;
        std::error_code ec;
        fs::remove(kept, ec);
        return cannot(lastFailure_.empty() ? "cannot write the store" : lastFailure_);
    }
    unsaved_ = false;
    if (onReset)
        onReset();
    return true;
}

int SettingsStore::getInteger(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

int SettingsStore::withinRange(const std::string& key, int value) const {
    auto it = ranges_.find(key);
    return it == ranges_.end() ? value : std::clamp(value, it->second.first, it->second.second);
}

void SettingsStore::setRange(const std::string& key, int lo, int hi) {
    ranges_[key] = {lo, std::max(lo, hi)};
    if (auto it = values_.find(key); it != values_.end())
        it->second = withinRange(key, it->second);
}

void SettingsStore::setInteger(const std::string& key, int value) {
    setIntegers({{key, value}});
}

bool SettingsStore::setIntegers(std::initializer_list<std::pair<std::string, int>> values) {
    return setMany({values.begin(), values.size()});
}

bool SettingsStore::setIntegers(const std::vector<std::pair<std::string, int>>& values) {
    return setMany(values);
}

bool SettingsStore::setMany(std::span<const std::pair<std::string, int>> values) {
    bool changed = false;
    std::vector<const std::string*> accepted;
    // What the batch replaced, to put back when the store cannot take it.
    std::vector<std::pair<const std::string*, std::optional<int>>> before;
    for (const auto& [key, requested] : values) {
        if (key.empty()) {
            report("ignored a set with an empty key");
            continue;
        }
        if (!isValidUtf8(key)) {
            report("ignored a set of a key that is not UTF-8 text");
            continue;
        }
        if (key.size() > kMaxKeyBytes) {
            report("refused a set of \"" + shownKey(key) + "\": a key of " +
                   std::to_string(key.size()) + " bytes, over the store's " +
                   std::to_string(kMaxKeyBytes));
            continue;
        }
        accepted.push_back(&key);
        int value = withinRange(key, requested);
        auto [it, inserted] = values_.try_emplace(key, value);
        if (inserted) {
            before.emplace_back(&key, std::nullopt);
            changed = true;
        } else if (it->second != value) {
            before.emplace_back(&key, it->second);
            it->second = value;
            changed = true;
        }
    }
    // After a failed write the disk is behind memory, so the next set writes even if it
    // changes nothing itself.
    if (changed || unsaved_) {
        Written w = write();
        if (w == Written::TooLarge) {
            for (auto it = before.rbegin(); it != before.rend(); ++it) {
                if (it->second)
                    values_[*it->first] = *it->second;
                else
                    values_.erase(*it->first);
            }
            report("refused a set of " + std::to_string(accepted.size()) +
                   (accepted.size() == 1 ? " key" : " keys") +
                   (accepted.empty() ? "" : " (\"" + shownKey(*accepted.front()) + "\"...)") +
                   ": the store would grow past " + std::to_string(kMaxFileBytes) + " bytes");
            return false;
        }
        unsaved_ = w != Written::Ok;
    }

    // The value reported is the one kept, after its range.
    for (const std::string* key : accepted)
        if (onSet)
            onSet(*key, getInteger(*key));
    return true;
}

} // namespace engine
