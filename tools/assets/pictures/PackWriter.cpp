/*
 * Installs files in a folder by writing full copies to a staging folder and then renaming them
 * over their targets. Staging inside the pack folder normally keeps each rename on one file
 * system, which rename requires, and the process id in its name keeps concurrent runs apart.
 */
#include "PackWriter.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace picgen {

void writePack(const fs::path& packDir,
               const std::vector<std::pair<std::string, std::string>>& files) {
    fs::create_directories(packDir);
    const fs::path staging = packDir / (".pictures-staging-" + std::to_string(getpid()));
    fs::remove_all(staging);
    try {
        for (const auto& [name, bytes] : files) {
            const fs::path target = staging / name;
            fs::create_directories(target.parent_path());
            std::ofstream out(target, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Close before checking: buffered bytes may be written only now, so a full disk can
            // first show up here.
            out.close();
            if (!out)
                throw std::runtime_error("cannot write " + target.string());
        }
    } catch (...) {
        // The error_code overload keeps a failed cleanup from replacing the original exception.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    // Every file is whole now; each rename swaps one complete file for another.
    try {
        for (const auto& [name, bytes] : files) {
            const fs::path target = packDir / name;
            fs::create_directories(target.parent_path());
            fs::rename(staging / name, target);
        }
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    fs::remove_all(staging);
}

} // namespace picgen
