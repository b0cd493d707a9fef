/*
 * Checks UTF-8 and rewrites control characters for display, in two functions that don't call each
 * other. Both read bytes as unsigned char, since a signed char would make bytes from 0x80 up
 * negative and upset the range tests. printable does not validate: malformed bytes pass through as
 * they are.
 */
#include "engine/core/Utf8.h"

namespace engine {

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                lo = 0xA0; // overlong
            if (lead == 0xED)
                hi = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                lo = 0x90; // overlong
            if (lead == 0xF4)
                hi = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        // The length test must come first, as it keeps byte(i + 1) inside the text: E2 82 at the
        // very end has 2 bytes left of 3 and fails here.
        if (text.size() - i < length || byte(i + 1) < lo || byte(i + 1) > hi)
            return false;
        for (size_t k = 2; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace engine

namespace engine {

std::string printable(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += "\\u00";
            out += digits[next >> 4];
            out += digits[next & 15];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace engine
