#include "engine/core/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Far above anything the game writes (a few dozen keys); a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

void report(const std::string& message) {
    std::cerr << "settings: " << message << '\n';
}

std::string errnoText() {
    return std::strerror(errno);
}

// Writes all of text to fd, riding out short writes and interrupted calls.
bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Reads and checks a store file. Returns the reason it is damaged, or empty when it is fine.
std::string parseStore(const fs::path& file, std::map<std::string, int>& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return "not a regular file";
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec)
        return "cannot be read: " + ec.message();
    if (size > kMaxFileBytes)
        return "too large (" + std::to_string(size) + " bytes)";

    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        return "cannot be read";

    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded())
        return "not valid JSON";
    if (!doc.is_object())
        return "not a JSON object";
    for (const auto& [key, value] : doc.items()) {
        if (key.empty())
            return "empty key";
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
                return "value of \"" + key + "\" out of range";
        } else if (value.is_number_integer()) {
            std::int64_t v = value.get<std::int64_t>();
            if (v < INT_MIN || v > INT_MAX)
                return "value of \"" + key + "\" out of range";
        } else {
            return "value of \"" + key + "\" is not an integer";
        }
        out[key] = value.get<int>();
    }
    return {};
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
    load();
}

void SettingsStore::load() {
    std::error_code ec;
    // A temporary file left by a run killed mid-write: the real file is still the old store.
    fs::remove(folder_ / "settings.json.tmp", ec);

    if (!fs::exists(fs::symlink_status(file_, ec)))
        return;

    std::map<std::string, int> loaded;
    std::string damage = parseStore(file_, loaded);
    if (damage.empty()) {
        values_ = std::move(loaded);
        return;
    }

    // Keep every damaged copy for a human to look at: never reuse a name.
    fs::path aside = folder_ / "settings.json.damaged";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = folder_ / ("settings.json.damaged-" + std::to_string(n));
    fs::rename(file_, aside, ec);
    if (ec) {
        report(file_.string() + " is damaged (" + damage +
               ") and cannot be moved aside: " + ec.message() + "; starting from defaults");
        return;
    }
    damagedCopy_ = aside;
    report(file_.string() + " is damaged (" + damage + "); moved to " + aside.string() +
           "; starting from defaults");
}

bool SettingsStore::write() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    std::string text = doc.dump(2) + "\n";

    fs::path tmp = folder_ / "settings.json.tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        report("cannot write " + tmp.string() + ": " + errnoText());
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    std::string error = ok ? "" : errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errnoText();
    }
    if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
        ok = false;
        error = errnoText();
    }
    if (!ok) {
        report("cannot write " + file_.string() + ": " + error);
        ::unlink(tmp.c_str());
        return false;
    }
    if (!syncFolder(folder_))
        report("cannot flush folder " + folder_.string() + ": " + errnoText());
    ++fileWrites_;
    return true;
}

int SettingsStore::getInteger(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInteger(const std::string& key, int value) {
    setIntegers({{key, value}});
}

void SettingsStore::setIntegers(std::initializer_list<std::pair<std::string, int>> values) {
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (key.empty()) {
            report("ignored a set with an empty key");
            continue;
        }
        auto [it, inserted] = values_.try_emplace(key, value);
        if (!inserted && it->second != value) {
            it->second = value;
            changed = true;
        }
        changed = changed || inserted;
    }
    // After a failed write the disk is behind memory, so the next set writes even if it
    // changes nothing itself.
    if (changed || unsaved_)
        unsaved_ = !write();

    for (const auto& [key, value] : values) {
        if (!key.empty() && onSet)
            onSet(key, value);
    }
}

} // namespace engine
