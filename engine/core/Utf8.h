#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF). JSON holds only such text, so every key or name from outside is checked first.
bool isValidUtf8(std::string_view text);

} // namespace engine

namespace engine {

// Text from outside made safe to print on a terminal: control characters (C0, DEL and, in
// UTF-8, C1) are written as \xNN or \u00NN, so a key holding escape sequences shows as text
// and cannot move the cursor or recolour the screen.
std::string printable(std::string_view text);

} // namespace engine
