/*
 * Turns the manifest text into a list of checked entries and stops at the first mistake with an
 * error that names file, line and entry. Each line is trimmed, split at the bars and tested in a
 * fixed order: field count, name, kind, extension, empty fields, source, duplicates. The source
 * test asks the effect, music and particle code whether a recipe is known; for fonts it looks at
 * the file system, so the outcome depends on the packages installed. The remaining helpers split a
 * font source and derive the names of companion files.
 */
#include "Manifest.h"

#include "Effects.h"
#include "Music.h"
#include "Particles.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace audiogen {

namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The size must be strictly greater, so a name that is nothing but the extension, such as ".mp3",
// does not match.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A pack name is a plain relative path: letters, digits, "_", "-", "." and "/" between
// folders, never leaving the pack.
bool isPackName(const std::string& name) {
    // The trailing slash has to be caught here: for "a/" getline yields only "a", so the loop over
    // the parts would not notice it.
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (char c : name) {
        // The cast matters because isalnum is undefined for negative values, which bytes above 127
        // become where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' &&
            c != '/') {
            return false;
        }
    }
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

const std::map<std::string, Kind> kKinds = {{"effect", Kind::Effect},
                                            {"voice", Kind::Voice},
                                            {"music", Kind::Music},
                                            {"particle", Kind::Particle},
                                            {"font", Kind::Font}};

// What is wrong with the entry's source, or "" when it is fine.
std::string checkSource(const Entry& e) {
    switch (e.kind) {
    case Kind::Effect:
        return hasEffect(e.source) ? "" : "unknown effect recipe \"" + e.source + "\"";
    case Kind::Music:
        return hasTune(e.source) ? "" : "unknown tune \"" + e.source + "\"";
    case Kind::Particle:
        return hasParticleLook(e.source) ? "" : "unknown particle look \"" + e.source + "\"";
    case Kind::Voice:
        // A line a child hears on its own: a few words, never an option pasted by mistake.
        if (e.source.front() == '-' || e.source.size() > 80) {
            return "voice words must not start with \"-\" and must stay short";
        }
        return "";
    case Kind::Font: {
        const FontSource f = fontSource(e);
        // This one test covers too few and too many words, since fontSource returns both parts
        // empty when it finds a third word.
        if (f.package.empty() || f.file.empty()) {
            return "font source must be \"<package> <font file>\"";
        }
        // The forms that report instead of throwing: a path with an over-long part or a
        // loop of links is a mistake of this line, not a crash of the generator.
        auto missing = [](const std::filesystem::path& p) -> std::string {
            std::error_code ec;
            // A directory sets no error code but is not a regular file, so it too is reported as
            // "not found".
            if (std::filesystem::is_regular_file(p, ec)) {
                return "";
            }
            return ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")"
                                                                    : " not found";
        };
        if (const std::string why = missing(f.file); !why.empty()) {
            return "font file " + f.file.string() + why;
        }
        const auto licence = std::filesystem::path("/usr/share/doc") / f.package / "copyright";
        if (const std::string why = missing(licence); !why.empty()) {
            return "licence " + licence.string() + why;
        }
        return "";
    }
    }
    return "bad kind";
}

bool nameFitsKind(const std::string& name, Kind kind) {
    switch (kind) {
    case Kind::Effect:
    case Kind::Voice:
    case Kind::Music:
        return endsWith(name, ".mp3");
    case Kind::Particle:
        return endsWith(name, ".plist");
    case Kind::Font:
        return endsWith(name, ".ttf") || endsWith(name, ".otf");
    }
    return false;
}

} // namespace

std::vector<Entry> parseManifest(const std::string& text, const std::string& fileName) {
    std::vector<Entry> entries;
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trim(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cells(content);
        std::string cell;
        // getline gives no empty cell after a final bar, so "a | effect | x |" counts as three
        // fields and fails the count below.
        while (std::getline(cells, cell, '|')) {
            fields.push_back(trim(cell));
        }
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const std::string label = fields.empty() ? content : fields[0];
        // Always throws, so the code after a failed test never runs; fields[1] to fields[3] can be
        // read once the count has passed.
        auto fail = [&](const std::string& why) {
            throw ManifestError(where + "entry \"" + label + "\": " + why);
        };
        if (fields.size() != 4) {
            fail("expected 4 fields \"name | kind | source | what\", found " +
                 std::to_string(fields.size()));
        }
        // Kind::Effect only fills the slot until the kind column has been looked up below.
        Entry e{fields[0], Kind::Effect, fields[2], fields[3], number};
        if (!isPackName(e.name)) {
            fail("not a plain relative file name");
        }
        const auto kind = kKinds.find(fields[1]);
        if (kind == kKinds.end()) {
            fail("unknown kind \"" + fields[1] + "\"");
        }
        e.kind = kind->second;
        if (!nameFitsKind(e.name, e.kind)) {
            fail("the file extension does not fit kind \"" + fields[1] + "\"");
        }
        if (e.source.empty() || e.what.empty()) {
            fail("source and what must not be empty");
        }
        if (const std::string problem = checkSource(e); !problem.empty()) {
            fail(problem);
        }
        // Only the name must be unique; several entries may share one source.
        if (!seen.insert(e.name).second) {
            fail("listed twice");
        }
        entries.push_back(e);
    }
    if (entries.empty()) {
        throw ManifestError(fileName + ": no entries");
    }
    return entries;
}

// Splits at white space, so neither part can contain a space. With a single word the file stays
// empty, which checkSource rejects.
FontSource fontSource(const Entry& e) {
    std::istringstream words(e.source);
    FontSource f;
    std::string file, extra;
    words >> f.package >> file;
    if (words >> extra) {
        return {};
    }
    f.file = file;
    return f;
}

// Cuts at the last dot, which a checked font name has because of its extension. Without a dot,
// rfind gives npos and the suffix is added to the whole name.
std::string licenceName(const std::string& fontName) {
    return fontName.substr(0, fontName.rfind('.')) + ".LICENSE.txt";
}

std::string particleTexture(const std::string& plistName) {
    return plistName.substr(0, plistName.rfind('.')) + ".png";
}

} // namespace audiogen
