#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One language's words, read from a gettext catalog (.po): each English sentence (msgid) with
// its translation (msgstr). Entries marked fuzzy and empty translations are left out, as msgfmt
// leaves them out: the English shows until a translator has written the words.
class Catalog {
public:
    // Reads a catalog; lines it cannot make sense of are kept in errors() and skipped.
    static Catalog read(std::istream& in);

    // The translation, or null when the catalog has none.
    const std::string* find(const std::string& english) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // The English sentences with no translation yet (all of them in a template, .pot).
    const std::vector<std::string>& untranslated() const { return untranslated_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::map<std::string, std::string> entries_;
    std::vector<std::string> untranslated_;
    std::vector<std::string> errors_;
};

// The sentence with {1}, {2}, ... replaced by the values, in whatever order the language puts
// them.
std::string fillIn(const std::string& sentence, const std::vector<std::string>& values);

} // namespace engine
