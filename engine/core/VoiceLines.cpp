/*
 * Turns the list's text into a set of names, and names back into such text, whose heading starts
 * with '#' so that read() skips it.
 */
#include "engine/core/VoiceLines.h"

namespace engine {

namespace {

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

void VoiceLines::read(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        // Trimming drops the '\r' of CRLF line ends, which would otherwise become part of the
        // name.
        const std::string name = trimmed(line);
        if (!name.empty() && name[0] != '#')
            names_.insert(name);
    }
}

std::string VoiceLines::text(const std::vector<std::string>& names) {
    std::string out =
        "# The spoken lines of this pack, one a line: the voice switch silences these.\n";
    for (const std::string& name : names)
        out += name + "\n";
    return out;
}

} // namespace engine
