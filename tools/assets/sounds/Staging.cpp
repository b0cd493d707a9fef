/*
 * Gathers finished files in a folder next to the pack, then renames them into place. Callers
 * finish all writes before commit, which moves only the recorded names; scratch files go with the
 * folder.
 */
#include "Staging.h"

#include <fstream>
#include <stdexcept>

namespace audiogen {

namespace fs = std::filesystem;

namespace {

fs::path withoutTrailingSlash(const fs::path& p) {
    const fs::path normal = fs::absolute(p).lexically_normal();
    // A path ending in a slash has an empty filename; without this step the staging folder would
    // land inside the pack.
    return normal.filename().empty() ? normal.parent_path() : normal;
}

} // namespace

Staging::Staging(const fs::path& packDir) : pack_(withoutTrailingSlash(packDir)) {
    // Beside the pack rather than in it: same file system (so renames are atomic) and never
    // mistaken for part of the pack.
    dir_ = pack_.parent_path() / (pack_.filename().string() + ".audio-staging");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

Staging::~Staging() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

fs::path Staging::scratch(const std::string& tag) const {
    return dir_ / (".scratch-" + tag);
}

void Staging::write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    {
        std::lock_guard lock(mutex_);
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    // Recorded only after a successful close, with the slow file write outside the lock so threads
    // write in parallel.
    std::lock_guard lock(mutex_);
    written_.push_back(name);
}

void Staging::commit() {
    std::lock_guard lock(mutex_);
    for (const std::string& name : written_) {
        const fs::path target = pack_ / name;
        fs::create_directories(target.parent_path());
        fs::rename(dir_ / name, target);
    }
    written_.clear();
}

} // namespace audiogen
