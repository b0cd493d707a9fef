#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace audiogen {

enum class Kind { Effect, Voice, Music, Particle, Font };

// One line of the manifest: "name | kind | source | what".
struct Entry {
    std::string name; // path inside the pack, e.g. "miniGame/mg_m_tap_1.mp3"
    Kind kind;
    std::string source; // recipe, words to speak, tune, particle look, or "package font-file"
    std::string what;   // a word on what it is, for people
    int line = 0;
};

// A mistake in the manifest, naming the entry and its line.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses and checks every entry (names, kinds, that each source exists) before anything is
// generated. Throws ManifestError for the first bad entry.
std::vector<Entry> parseManifest(const std::string& text, const std::string& fileName);

// For a font entry: the Debian package and the font file it is copied from.
struct FontSource {
    std::string package;
    std::filesystem::path file;
};
FontSource fontSource(const Entry& e);

// The licence copied beside a font: "f_X.ttf" -> "f_X.LICENSE.txt".
std::string licenceName(const std::string& fontName);

// The picture a particle description names: "p_done.plist" -> "p_done.png".
std::string particleTexture(const std::string& plistName);

} // namespace audiogen
