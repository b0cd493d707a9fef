#pragma once

#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace picgen {

// A manifest entry's drawing options: "key=value" words and bare flags after the kind.
class Args {
public:
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    bool flag(const std::string& key) const { return values_.count(key) != 0; }
    std::string text(const std::string& key) const; // throws if missing
    std::string text(const std::string& key, const std::string& fallback) const;
    int number(const std::string& key) const; // throws if missing or not a number
    int number(const std::string& key, int fallback) const;

private:
    std::map<std::string, std::string> values_;
};

struct Entry {
    std::string name; // file name inside the pack, e.g. "miniGame/mg_c_coin.png"
    int width = 0;
    int height = 0;
    std::string kind;
    Args args;
    int line = 0;

    bool isJpeg() const;
};

// Thrown with every problem found, one per line, each naming its entry.
struct ManifestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads "name WIDTHxHEIGHT kind [key=value|flag ...] [# comment]" lines. Blank lines and lines
// starting with '#' are skipped. Sizes must be 1..4096, names must end in ".png" or ".jpg" and be
// unique, and knownKind must accept the kind.
std::vector<Entry> parseManifest(std::istream& in,
                                 const std::function<bool(const std::string&)>& knownKind);

} // namespace picgen
