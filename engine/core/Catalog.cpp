/*
 * Reads translations in the .po format into a lookup from English text to translated text, and
 * fills numbered places in a sentence with values. The reader builds one entry at a time: a
 * keyword line selects a field, quoted text is appended to it, and a blank line, a new msgid or
 * msgctxt after a translation, or the end of input files the entry. Lines it cannot use are
 * collected as errors and reading goes on.
 */
#include "engine/core/Catalog.h"

#include <optional>

namespace engine {

namespace {

// The text of a quoted string as a .po file writes it ("Erases \"all\"\n"), or nothing when
// the line holds no well-formed one.
std::optional<std::string> unquote(const std::string& line, size_t from) {
    const size_t open = line.find('"', from);
    if (open == std::string::npos || line.find_first_not_of(" \t", from) != open)
        return std::nullopt;
    std::string out;
    for (size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            return line.find_first_not_of(" \t\r", i + 1) == std::string::npos
                       ? std::optional<std::string>(out)
                       : std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character, so an escaped quote does not end the string. A
        // backslash with nothing after it makes the line malformed.
        if (++i == line.size())
            return std::nullopt;
        switch (line[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

struct Entry {
    std::string context, id, str;
    std::string other; // plural forms: the game has no sentence that needs them
    bool fuzzy = false;
    bool any = false;
};

} // namespace

Catalog Catalog::read(std::istream& in) {
    Catalog catalog;
    Entry entry;
    std::string* field = nullptr;
    // Files the finished entry and clears the state for the next one. A context is joined to the
    // id by the byte 4, as gettext does, so equal English texts with different contexts stay
    // apart, and find needs the same joined key.
    auto keep = [&catalog, &entry, &field] {
        // The header (an empty msgid) says how the file is written, not what to show.
        const std::string key =
            entry.context.empty() ? entry.id : entry.context + '\x04' + entry.id;
        if (entry.any && !entry.id.empty()) {
            if (!entry.fuzzy && !entry.str.empty())
                catalog.entries_[key] = entry.str;
            else
                catalog.untranslated_.push_back(key);
        }
        entry = Entry{};
        field = nullptr;
    };
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) {
            keep();
            continue;
        }
        if (line[start] == '#') {
            if (line.compare(start, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos)
                entry.fuzzy = true;
            continue;
        }
        size_t from = start;
        // A line that opens with a quote has no keyword and continues the current field: an empty
        // msgid followed by "Erases " and "all" gives "Erases all".
        if (line[start] != '"') {
            const size_t end = line.find_first_of(" \t", start);
            const std::string keyword = line.substr(start, end - start);
            // A msgid that follows its msgctxt belongs to the same entry, so only a field that is
            // already the translation ends the old one.
            if (keyword == "msgctxt" || keyword == "msgid") {
                // A new entry starts without a blank line before it.
                if (entry.any && field == &entry.str)
                    keep();
                field = keyword == "msgid" ? &entry.id : &entry.context;
            } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
                field = &entry.str;
            } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
                // Plural texts are read so that their lines do not count as errors, but keep never
                // stores them.
                field = &entry.other;
            } else {
                // Without a field, this line and the quoted ones after it are reported as errors.
                field = nullptr;
            }
            from = end == std::string::npos ? line.size() : end;
        }
        std::optional<std::string> text = field ? unquote(line, from) : std::nullopt;
        if (!text) {
            catalog.errors_.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        *field += *text;
        entry.any = true;
    }
    // The last entry may have no blank line after it to file it.
    keep();
    return catalog;
}

const std::string* Catalog::find(const std::string& english) const {
    auto it = entries_.find(english);
    return it == entries_.end() ? nullptr : &it->second;
}

// Replaces {1}, {2} and so on by the values, counted from one: "{2} of {1}" with "5" and "3" gives
// "3 of 5". Braces that hold no number in range are copied as they stand, and inserted values are
// not searched for places themselves.
std::string fillIn(const std::string& sentence, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < sentence.size(); ++i) {
        const size_t close = sentence.find('}', i);
        if (sentence[i] == '{' && close != std::string::npos && close > i + 1) {
            const std::string digits = sentence.substr(i + 1, close - i - 1);
            // The limit of three digits keeps stoul from throwing on a number too large for it.
            if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos) {
                const size_t n = std::stoul(digits);
                if (n >= 1 && n <= values.size()) {
                    out += values[n - 1];
                    i = close;
                    continue;
                }
            }
        }
        out += sentence[i];
    }
    return out;
}

} // namespace engine
