#pragma once

#include "Signal.h"

#include <string>

namespace audiogen {

// The short synthesized effects, by recipe name (the manifest's source column).
bool hasEffect(const std::string& recipe);
Signal makeEffect(const std::string& recipe); // throws std::invalid_argument if unknown

} // namespace audiogen
