#pragma once

#include <filesystem>
#include <string>

namespace audiogen {

// The bytes of a TrueType or OpenType font file. Throws std::runtime_error if the file is
// missing or is not a font (so a wrong path in the manifest cannot slip into the pack).
std::string readFont(const std::filesystem::path& file);

// The bytes of a whole file. Throws std::runtime_error if it cannot be read.
std::string readFile(const std::filesystem::path& file);

} // namespace audiogen
