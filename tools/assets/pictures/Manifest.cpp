/*
 * Parses the text manifest into entries and gives typed access to their options. parseManifest
 * checks each line in turn and collects complaints instead of stopping at the first, so the caller
 * gets either the complete list or one exception covering the bad lines. Option values are stored
 * as plain text; a number is converted only when it is asked for, so a bad one surfaces during
 * drawing, not during parsing.
 */
#include "Manifest.h"

#include <charconv>
#include <set>
#include <sstream>

namespace picgen {

namespace {

// Accepts the string only if the number uses up all of it: "12px" fails because parsing stops at
// the p. Spaces, a leading plus and values too large for int fail too.
bool parseInt(const std::string& s, int& out) {
    if (s.empty())
        return false;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size();
}

// Splits at the first x, so "64x32" gives 64 and 32, while "64x32x2" fails on its second half.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    if (!parseInt(s.substr(0, x), w) || !parseInt(s.substr(x + 1), h))
        return false;
    return w >= 1 && w <= 4096 && h >= 1 && h <= 4096;
}

// The strict comparison refuses a name that is nothing but the ending, such as ".png".
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// A bare flag is stored with an empty value, so it counts as missing here.
std::string Args::text(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty())
        throw std::invalid_argument("missing option \"" + key + "=\"");
    return it->second;
}

std::string Args::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() || it->second.empty() ? fallback : it->second;
}

int Args::number(const std::string& key) const {
    int n = 0;
    if (!parseInt(text(key), n))
        throw std::invalid_argument("option \"" + key + "\" is not a number");
    return n;
}

// The fallback is for an absent key only. A key that is present but empty or not a number still
// throws, unlike in the text version.
int Args::number(const std::string& key, int fallback) const {
    return flag(key) ? number(key) : fallback;
}

bool Entry::isJpeg() const {
    return endsWith(name, ".jpg");
}

std::vector<Entry> parseManifest(std::istream& in,
                                 const std::function<bool(const std::string&)>& knownKind) {
    std::vector<Entry> entries;
    std::set<std::string> names;
    std::ostringstream problems;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', hash is npos and substr takes the whole line. A '#' cuts the line
        // anywhere, even inside an option value.
        const auto hash = raw.find('#');
        std::istringstream words(raw.substr(0, hash));
        Entry e;
        e.line = lineNo;
        std::string size;
        if (!(words >> e.name))
            continue; // blank or comment line
        const std::string where =
            "manifest line " + std::to_string(lineNo) + ": \"" + e.name + "\": ";
        if (!(words >> size >> e.kind)) {
            problems << where << "needs a size and a kind\n";
            continue;
        }
        if (!parseSize(size, e.width, e.height)) {
            problems << where << "bad size \"" << size << "\" (want WIDTHxHEIGHT, 1..4096)\n";
            continue;
        }
        if (!knownKind(e.kind)) {
            problems << where << "unknown kind \"" << e.kind << "\"\n";
            continue;
        }
        if (!endsWith(e.name, ".png") && !endsWith(e.name, ".jpg")) {
            problems << where << "name must end in .png or .jpg\n";
            continue;
        }
        // Names are recorded only after the other checks pass, so a rejected line does not make a
        // later correct one count as a duplicate.
        if (!names.insert(e.name).second) {
            problems << where << "listed twice\n";
            continue;
        }
        std::string word;
        while (words >> word) {
            // Only the first '=' splits: "a=b=c" stores "b=c" under "a". A repeated key keeps its
            // last value.
            const auto eq = word.find('=');
            if (eq == std::string::npos)
                e.args.set(word, "");
            else
                e.args.set(word.substr(0, eq), word.substr(eq + 1));
        }
        entries.push_back(std::move(e));
    }
    if (!problems.str().empty())
        throw ManifestError(problems.str());
    return entries;
}

} // namespace picgen
