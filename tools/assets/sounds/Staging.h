#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace audiogen {

// Collects new files beside the pack and moves them in only once all of them exist, so a
// failed run leaves the previous pack as it was. The staging folder is removed on
// destruction, whether or not the files were committed.
class Staging {
public:
    explicit Staging(const std::filesystem::path& packDir);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // A path for a temporary file that is never committed.
    std::filesystem::path scratch(const std::string& tag) const;
    // Writes one pack file into the staging folder; safe to call from several threads.
    void write(const std::string& name, const std::string& bytes);
    // Renames every written file into the pack, replacing older versions.
    void commit();

private:
    std::filesystem::path pack_;
    std::filesystem::path dir_;
    std::mutex mutex_;
    std::vector<std::string> written_;
};

} // namespace audiogen
