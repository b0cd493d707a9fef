#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace picgen {

// Writes a set of files into the pack folder all or nothing: everything goes into a staging
// folder inside it first, and only when every file is written are they renamed into place one by
// one (a rename never leaves a half file). On failure the staging folder is removed and the pack
// keeps its previous files. Files of the pack that are not in the set are left alone.
void writePack(const std::filesystem::path& packDir,
               const std::vector<std::pair<std::string, std::string>>& files);

} // namespace picgen
