/*
 * Reads whole files into memory as binary strings; the font reader builds on the plain one and
 * adds a check of the leading bytes.
 */
#include "Fonts.h"

#include <fstream>
#include <stdexcept>

namespace audiogen {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

std::string readFont(const std::filesystem::path& file) {
    std::string bytes = readFile(file);
    // The four-byte tag of an sfnt: TrueType outlines, CFF outlines ("OTTO") or Apple's "true".
    const std::string tag = bytes.substr(0, 4);
    // The explicit length 4 is needed because this tag begins with a zero byte, which would
    // otherwise end the literal at once. A file under four bytes gives a shorter tag and is
    // refused.
    if (tag != std::string("\0\1\0\0", 4) && tag != "OTTO" && tag != "true") {
        throw std::runtime_error(file.string() + " is not a TrueType or OpenType font");
    }
    return bytes;
}

} // namespace audiogen
