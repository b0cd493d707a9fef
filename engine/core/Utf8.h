#pragma once

#include <string_view>

namespace engine {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF). JSON holds only such text, so every key or name from outside is checked first.
bool isValidUtf8(std::string_view text);

} // namespace engine
