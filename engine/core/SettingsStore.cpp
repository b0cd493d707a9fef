#include "engine/core/SettingsStore.h"

#include "engine/core/ReplaceFile.h"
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

// A key as a message shows it: control characters escaped, a long one cut short.
std::string shownKey(const std::string& key) {
    constexpr size_t kShown = 64;
    return printable(key.substr(0, kShown)) + (key.size() > kShown ? "..." : "");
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

// What a store file holds: its values, and what was wrong with it (empty when nothing).
struct Reading {
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    bool unusable = false; // nothing in it can be trusted: start from defaults
};

// Reads the top object's members one by one, so one bad value costs only its own key. A
// member counts only once the text after it (the next key or the closing brace) has been
// read: a file cut short inside a number may have lost digits.
class MemberReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit MemberReader(std::string_view text) : text_(text) {}

    std::map<std::string, int> values;
    std::optional<size_t> brokenAt;   // byte where reading stopped
    std::string brokenKey;            // the member being read there, if any
    std::vector<std::string> dropped; // "key (why)"
    bool sawObject = false;
    bool finished = false;

    bool null() override { return scalar(std::nullopt, "is null"); }
    bool boolean(bool) override { return scalar(std::nullopt, "is not a number"); }
    bool number_integer(number_integer_t v) override {
        if (v < INT_MIN || v > INT_MAX)
            return scalar(std::nullopt, "is out of range");
        return scalar(static_cast<int>(v), "");
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT_MAX))
            return scalar(std::nullopt, "is out of range");
        return scalar(static_cast<int>(v), "");
    }
    bool number_float(number_float_t, const string_t&) override {
        return scalar(std::nullopt, "is not a whole number");
    }
    bool string(string_t&) override { return scalar(std::nullopt, "is not a number"); }
    bool binary(binary_t&) override { return scalar(std::nullopt, "is not a number"); }

    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0)
            return false; // the top must be an object
        return open();
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            commit();
            key_ = k;
        }
        return true;
    }
    // The reader stops at the first break. A number just before it may have lost digits, so
    // the member in hand counts only when something other than a digit came after it.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        size_t at = std::min(position, text_.size());
        brokenAt = at;
        size_t last = at == 0 ? std::string_view::npos : text_.find_last_not_of(" \t\r\n", at - 1);
        bool cutNumber =
            last != std::string_view::npos && std::isdigit(static_cast<unsigned char>(text_[last]));
        if (pending_ && !cutNumber)
            commit();
        else if (pending_ || depth_ >= 1)
            brokenKey = pending_ ? pending_->key : key_;
        return false;
    }

private:
    bool scalar(std::optional<int> value, const char* why) {
        if (depth_ == 0)
            return false; // a bare value, not a store
        if (depth_ == 1)
            pending_ = Member{key_, value, why};
        return true;
    }
    bool open() {
        if (depth_ == 0)
            sawObject = true;
        else if (depth_ == 1)
            pending_ = Member{key_, std::nullopt, "is not a number"};
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        if (depth_ == 0) {
            commit();
            finished = true;
        }
        return true;
    }
    void commit() {
        if (!pending_)
            return;
        Member m = std::move(*pending_);
        pending_.reset();
        values.erase(m.key);
        if (m.key.empty())
            dropped.push_back("an empty key");
        else if (m.key.size() > SettingsStore::kMaxKeyBytes)
            dropped.push_back("a key of " + std::to_string(m.key.size()) + " bytes (at most " +
                              std::to_string(SettingsStore::kMaxKeyBytes) + ")");
        else if (m.value)
            values[m.key] = *m.value;
        else
            dropped.push_back("\"" + shownKey(m.key) + "\" (" + m.why + ")");
    }

    struct Member {
        std::string key;
        std::optional<int> value;
        std::string why;
    };
    std::string_view text_;
    int depth_ = 0;
    std::string key_;
    std::optional<Member> pending_;
};

Reading parseText(const std::string& text) {
    Reading r;
    // The JSON reader takes a NUL for the end of the text, which would silently lose the rest.
    size_t nul = text.find('\0');
    std::string_view readable(text.data(), std::min(nul, text.size()));

    MemberReader reader(readable);
    bool whole = nlohmann::json::sax_parse(readable, &reader);
    if (!reader.sawObject) {
        r.unusable = true;
        r.problems.push_back(readable.empty() && nul == std::string::npos ? "empty"
                                                                          : "not a JSON object");
        return r;
    }
    r.values = std::move(reader.values);
    if (nul != std::string::npos)
        r.problems.push_back("a NUL byte at byte " + std::to_string(nul) +
                             ", nothing after it read");
    else if (!reader.finished) {
        size_t at = reader.brokenAt.value_or(readable.size());
        long line =
            1 + std::count(readable.begin(), readable.begin() + static_cast<long>(at), '\n');
        r.problems.push_back(
            "cut short or broken at line " + std::to_string(line) +
            (reader.brokenKey.empty() ? "" : ", in \"" + shownKey(reader.brokenKey) + "\""));
    } else if (!whole)
        r.problems.push_back("text after the end of the store");
    if (!reader.dropped.empty()) {
        std::string list;
        for (const std::string& d : reader.dropped)
            list += (list.empty() ? "" : ", ") + d;
        r.problems.push_back("dropped " + list);
    }
    if (r.values.empty() && !r.problems.empty())
        r.unusable = true;
    return r;
}

// Where writes really land: a linked store file is written in place of its target, so the
// link stays a link.
fs::path resolveLinks(const fs::path& file) {
    std::error_code ec;
    fs::path p = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

bool isTemporaryName(const std::string& name, const std::string& base) {
    return name == base + ".tmp" || name.rfind(base + ".tmp-", 0) == 0;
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
    // files are ours; anything else under such a name is left alone (we never use it). Only
    // the folder's owner clears them: another game's may be half written right now.
    if (readOnly_)
        return;
    fs::path target = resolveLinks(file_);
    std::error_code ec;
    for (const fs::path& dir : {folder_, target.parent_path()}) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::error_code entryError;
            if (isTemporaryName(entry.path().filename().string(), target.filename().string()) &&
                entry.is_regular_file(entryError))
                fs::remove(entry.path(), entryError);
        }
    }
}

void SettingsStore::load() {
    clearStaleTemporaries();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec)))
        return;

    Reading reading;
    if (!fs::is_regular_file(file_, ec)) {
        reading.unusable = true;
        reading.problems.push_back("not a regular file");
    } else if (std::uintmax_t size = fs::file_size(file_, ec); ec || size > kMaxFileBytes) {
        reading.unusable = true;
        reading.problems.push_back(ec ? "cannot be read: " + ec.message()
                                      : "too large (" + std::to_string(size) + " bytes)");
    } else {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (!in && !in.eof()) {
            reading.unusable = true;
            reading.problems.push_back("cannot be read");
        } else {
            reading = parseText(buffer.str());
        }
    }
    values_ = std::move(reading.values);
    if (reading.problems.empty())
        return;

    std::string damage;
    for (const std::string& p : reading.problems)
        damage += (damage.empty() ? "" : "; ") + p;
    std::string outcome = reading.unusable ? "starting from defaults" : "kept the other keys";
    if (readOnly_) {
        // The game that holds the folder deals with it.
        report(file_.string() + " is damaged (" + damage + "); " + outcome);
        return;
    }
    std::string why;
    std::string aside = keepAside(why);
    if (aside.empty()) {
        // Writing now would replace what may still be saved by hand: nothing is written.
        readOnly_ = true;
        saveFailed_ = true;
        report(file_.string() + " is damaged (" + damage + ") and cannot be moved aside (" + why +
               "); " + outcome + ", but nothing is saved this run, so the file stays as it is");
        return;
    }
    report(file_.string() + " is damaged (" + damage + "); the original is kept as " + aside +
           "; " + outcome);
    // What was saved goes back on disk at once, so the damage is reported only once.
    unsaved_ = write() != Written::Ok;
}

std::string SettingsStore::keepAside(std::string& why) {
    // The damaged file is renamed, which needs no room on a full disk, beside the file the
    // store writes (a link's target: the link itself is left as it is). Every damaged copy is
    // kept for a human to look at: never reuse a name. The folder's lock keeps other games
    // from taking a free name between the look and the rename.
    fs::path target = resolveLinks(file_);
    fs::path dir = target.parent_path();
    std::string base = target.filename().string() + ".damaged";
    std::error_code ec;
    fs::path aside = dir / base;
    for (int n = 2; n < 10000; ++n) {
        if (!fs::exists(fs::symlink_status(aside, ec))) {
            if (::rename(target.c_str(), aside.c_str()) != 0) {
                why = errnoText();
                return {};
            }
            syncFolder(dir.empty() ? fs::path(".") : dir);
            damagedCopy_ = aside;
            return aside.string();
        }
        aside = dir / (base + "-" + std::to_string(n));
    }
    why = "every name for a damaged copy is taken";
    return {};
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

SettingsStore::Written SettingsStore::write() {
    // The new store replaces the file in one step (the link's target for a link).
    const Written w = writeFile(resolveLinks(file_), text());
    if (w == Written::Ok)
        ++fileWrites_;
    return w;
}

SettingsStore::Written SettingsStore::writeFile(const fs::path& target, const std::string& text) {
    if (readOnly_)
        return Written::Failed;
    // The next launch would call a bigger file damaged and start over.
    if (text.size() > kMaxFileBytes)
        return Written::TooLarge;
    int folderError = 0;
    if (int error = replaceFile(target, text, &folderError); error != 0) {
        saveFailure("cannot write " + target.string(), error);
        return Written::Failed;
    }
    if (folderError != 0)
        saveFailure("cannot flush folder " + target.parent_path().string(), folderError);
    return Written::Ok;
}

bool SettingsStore::startAfresh(const std::function<bool(const std::string& key)>& keep) {
    // What the store holds now is kept first (memory, which a failed write may have left
    // ahead of the disk); only once it is safely aside is anything erased.
    const fs::path kept = folder_ / (file_.filename().string() + kBeforeResetSuffix);
    if (writeFile(kept, text()) != Written::Ok)
        return false;
    std::erase_if(values_, [&keep](const auto& entry) { return !keep || !keep(entry.first); });
    unsaved_ = write() != Written::Ok;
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

void SettingsStore::setIntegers(std::initializer_list<std::pair<std::string, int>> values) {
    setMany({values.begin(), values.size()});
}

void SettingsStore::setIntegers(const std::vector<std::pair<std::string, int>>& values) {
    setMany(values);
}

void SettingsStore::setMany(std::span<const std::pair<std::string, int>> values) {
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
            return;
        }
        unsaved_ = w != Written::Ok;
    }

    // The value reported is the one kept, after its range.
    for (const std::string* key : accepted)
        if (onSet)
            onSet(*key, getInteger(*key));
}

} // namespace engine
