#include "engine/core/SettingsText.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <set>

namespace engine {

std::string shownKey(std::string_view key) {
    constexpr size_t kShown = 64;
    return printable(key.substr(0, kShown)) + (key.size() > kShown ? "..." : "");
}

namespace {

// A whole number too big for an int is kept as the nearest int (a range narrows it further);
// the note says so.
int clampedToInt(bool negative) {
    return negative ? INT_MIN : INT_MAX;
}

// What reading found wrong, key by key, so that two readings of one file name each key once.
struct Notes {
    std::vector<std::pair<std::string, std::string>> dropped; // key, and "key (why)"
    std::vector<std::string> clamped;

    void drop(const std::string& key, const std::string& why) {
        for (const auto& d : dropped)
            if (d.first == key)
                return;
        if (key.empty())
            dropped.emplace_back(key, "an empty key");
        else if (key.size() > SettingsStore::kMaxKeyBytes)
            dropped.emplace_back(key, "a key of " + std::to_string(key.size()) +
                                          " bytes (at most " +
                                          std::to_string(SettingsStore::kMaxKeyBytes) + ")");
        else
            dropped.emplace_back(key, "\"" + shownKey(key) + "\" (" + why + ")");
    }
    void clamp(const std::string& key, int to) {
        std::string note = "\"" + shownKey(key) + "\" to " + std::to_string(to);
        if (std::find(clamped.begin(), clamped.end(), note) == clamped.end())
            clamped.push_back(note);
    }
};

// Keeps a member's value, or notes why it cannot be kept.
void keep(std::map<std::string, int>& values, Notes& notes, const std::string& key,
          std::optional<int> value, const std::string& why) {
    values.erase(key);
    if (key.empty() || key.size() > SettingsStore::kMaxKeyBytes || !value)
        notes.drop(key, why);
    else
        values[key] = *value;
}

// Reads the top object's members one by one, so one bad value costs only its own key. A
// member counts only once the text after it (the next key or the closing brace) has been
// read.
class MemberReader : public nlohmann::json_sax<nlohmann::json> {
public:
    MemberReader(std::string_view text, Notes& notes) : text_(text), notes_(notes) {}

    std::map<std::string, int> values;
    std::optional<size_t> brokenAt; // byte where reading stopped
    std::string brokenKey;          // the member being read there, if any
    bool sawObject = false;
    bool finished = false;

    bool null() override { return scalar(std::nullopt, "is null"); }
    bool boolean(bool) override { return scalar(std::nullopt, "is not a number"); }
    bool number_integer(number_integer_t v) override {
        if (v < INT_MIN || v > INT_MAX)
            return clamped(v < 0);
        return scalar(static_cast<int>(v), "");
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT_MAX))
            return clamped(false);
        return scalar(static_cast<int>(v), "");
    }
    bool number_float(number_float_t, const string_t& written) override {
        // Digits alone, too many for any integer type: still a whole number.
        if (written.find_first_of(".eE") == string_t::npos)
            return clamped(written.front() == '-');
        return scalar(std::nullopt, "is not a whole number");
    }
    bool string(string_t&) override { return scalar(std::nullopt, "is not a number"); }
    bool binary(binary_t&) override { return scalar(std::nullopt, "is not a number"); }

    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0)
            return false; // the top must be an object
        return open();
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            commit();
            key_ = k;
        }
        return true;
    }
    // The reader stops at the first break. The member in hand there is left to the second
    // reading, which sees what follows its value (a number may have lost digits, or gained a
    // wrong byte).
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        brokenAt = std::min(position, text_.size());
        if (pending_ || depth_ >= 1)
            brokenKey = pending_ ? pending_->key : key_;
        return false;
    }

private:
    bool clamped(bool negative) { return scalar(clampedToInt(negative), "", true); }
    bool scalar(std::optional<int> value, const char* why, bool clamped = false) {
        if (depth_ == 0)
            return false; // a bare value, not a store
        if (depth_ == 1)
            pending_ = Member{key_, value, why, clamped};
        return true;
    }
    bool open() {
        if (depth_ == 0)
            sawObject = true;
        else if (depth_ == 1)
            pending_ = Member{key_, std::nullopt, "is not a number", false};
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        if (depth_ == 0) {
            commit();
            finished = true;
        }
        return true;
    }
    void commit() {
        if (!pending_)
            return;
        Member m = std::move(*pending_);
        pending_.reset();
        keep(values, notes_, m.key, m.value, m.why);
        if (m.clamped && m.value && values.count(m.key))
            notes_.clamp(m.key, *m.value);
    }

    struct Member {
        std::string key;
        std::optional<int> value;
        std::string why;
        bool clamped;
    };
    std::string_view text_;
    Notes& notes_;
    int depth_ = 0;
    std::string key_;
    std::optional<Member> pending_;
};

size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

// The closing quote of the string opening at `open`, or npos: a JSON string never spans a
// line, so a quote lost to damage costs the rest of its line, not the rest of the file.
size_t closingQuote(std::string_view text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\n')
            return std::string_view::npos;
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return std::string_view::npos;
}

// The second reading, for a broken file: scans for every "key": integer on its own, wherever
// it is. Braces are not followed: in a broken file they say nothing sure (one stray brace
// would put every later key inside an object), and the game writes no nested objects. An
// integer counts only when a comma, a closing brace or the end of its line follows it:
// anything else may have been more digits.
std::map<std::string, int> salvageMembers(std::string_view text, Notes& notes) {
    std::map<std::string, int> values;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const size_t end = closingQuote(text, i);
        if (end == std::string_view::npos) {
            ++i;
            continue;
        }
        size_t at = skipSpace(text, end + 1);
        if (at >= text.size() || text[at] != ':') {
            i = end + 1; // a string value
            continue;
        }
        std::optional<std::string> key;
        try {
            key = nlohmann::json::parse(text.substr(i, end - i + 1)).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            // A key that no longer reads cannot be named; its value is lost with it.
        }
        at = skipSpace(text, at + 1);
        const size_t numberAt = at;
        const bool negative = at < text.size() && text[at] == '-';
        if (negative)
            ++at;
        const size_t digitsAt = at;
        long long magnitude = 0;
        bool tooBig = false;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            magnitude = magnitude * 10 + (text[at] - '0');
            if (magnitude > static_cast<long long>(INT_MAX) + 1) {
                tooBig = true;
                magnitude = static_cast<long long>(INT_MAX) + 1;
            }
            ++at;
        }
        const size_t digits = at - digitsAt;
        size_t after = at;
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
            ++after;
        const bool ended = after < text.size() && (text[after] == ',' || text[after] == '}' ||
                                                   text[after] == '\r' || text[after] == '\n');
        const bool leadingZero = digits > 1 && text[digitsAt] == '0';
        if (!key) {
            i = end + 1;
            continue;
        }
        if (digits == 0) {
            // Not a number at all: the value is read on as text (a nested object, a string).
            keep(values, notes, *key, std::nullopt, "is not a number");
            i = numberAt;
            continue;
        }
        if (!ended || leadingZero) {
            const bool fraction =
                at < text.size() && (text[at] == '.' || text[at] == 'e' || text[at] == 'E');
            keep(values, notes, *key, std::nullopt,
                 fraction ? "is not a whole number" : "cut short or damaged");
            i = at;
            continue;
        }
        long long value = negative ? -magnitude : magnitude;
        if (value < INT_MIN || value > INT_MAX)
            tooBig = true;
        const int kept = tooBig ? clampedToInt(negative) : static_cast<int>(value);
        keep(values, notes, *key, kept, "");
        if (tooBig && values.count(*key))
            notes.clamp(*key, kept);
        i = at;
    }
    return values;
}

std::string listed(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items)
        list += (list.empty() ? "" : ", ") + item;
    return list;
}

} // namespace

SettingsReading readSettingsText(const std::string& text) {
    SettingsReading r;
    Notes notes;
    // The JSON reader takes a NUL for the end of the text, which would silently lose the rest.
    size_t nul = text.find('\0');
    std::string_view readable(text.data(), std::min(nul, text.size()));

    MemberReader reader(readable, notes);
    bool whole = nlohmann::json::sax_parse(readable, &reader);
    r.values = std::move(reader.values);
    if (nul != std::string::npos)
        r.problems.push_back("a NUL byte at byte " + std::to_string(nul));
    else if (!reader.sawObject)
        r.problems.push_back(readable.empty() ? "empty" : "not a JSON object");
    else if (!reader.finished) {
        size_t at = reader.brokenAt.value_or(readable.size());
        long line =
            1 + std::count(readable.begin(), readable.begin() + static_cast<long>(at), '\n');
        r.problems.push_back(
            "cut short or broken at line " + std::to_string(line) +
            (reader.brokenKey.empty() ? "" : ", in \"" + shownKey(reader.brokenKey) + "\""));
    } else if (!whole)
        r.problems.push_back("text after the end of the store");

    if (!r.problems.empty()) {
        // Broken: whatever still reads on its own is kept, before the break or after it.
        // Before it, the JSON reader knows best (it saw the nesting).
        std::map<std::string, int> salvaged = salvageMembers(text, notes);
        for (const auto& [key, value] : r.values)
            salvaged[key] = value;
        r.values = std::move(salvaged);
    }

    std::vector<std::string> dropped;
    for (const auto& [key, shown] : notes.dropped)
        if (!r.values.count(key))
            dropped.push_back(shown);
    if (!dropped.empty())
        r.problems.push_back("dropped " + listed(dropped));
    if (!notes.clamped.empty())
        r.problems.push_back("clamped " + listed(notes.clamped));
    if (r.values.empty() && !r.problems.empty())
        r.unusable = true;
    return r;
}

} // namespace engine
