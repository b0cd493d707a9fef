#pragma once

#include "Signal.h"

#include <string>

namespace audiogen {

// The background loops, by tune name (the manifest's source column).
bool hasTune(const std::string& tune);
Signal makeTune(const std::string& tune); // throws std::invalid_argument if unknown

} // namespace audiogen
