#include "engine/core/NumberText.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

std::optional<double> parseDecimal(std::string_view text) {
    // The stream reads what strtod would, so keep to the plain decimal forms up front.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != 'e' &&
            c != 'E' && c != '+')
            return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> std::noskipws >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace engine
