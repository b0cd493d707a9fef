#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole of text as a finite decimal number ("12", "-0.5", "1e3", ".25"), read the same
// whatever the locale; nothing for empty text, a leading '+' or space, trailing characters,
// hex, or a value out of range, infinite or not a number. Every standard library the game is
// built with (the browser's too) has this, unlike std::from_chars for double.
std::optional<double> parseDecimal(std::string_view text);

} // namespace engine
