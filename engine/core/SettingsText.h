#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the text of a store file holds: its values, and what was wrong with it (empty when
// nothing was).
struct SettingsReading {
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    bool unusable = false; // nothing in it can be trusted: start from defaults
};

// Reads a store file's text: one JSON object of integers. A whole file costs nothing but its
// bad values (dropped, or clamped to an int when they are whole numbers too big for one). A
// broken file (one wrong byte, a cut, a NUL) is read again member by member: every
// "key": value that still reads on its own is kept, wherever in the file it is.
SettingsReading readSettingsText(const std::string& text);

// A key as a message shows it: control characters escaped, a long one cut short.
std::string shownKey(std::string_view key);

} // namespace engine
