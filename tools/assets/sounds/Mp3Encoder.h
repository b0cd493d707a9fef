#pragma once

#include "Signal.h"

#include <string>

namespace audiogen {

// Encodes mono samples as constant-bit-rate MP3 at the signal's own rate, with no tags, so
// the same samples always give the same bytes. Throws std::runtime_error if LAME refuses.
std::string encodeMp3(const Signal& s, int kbps);

} // namespace audiogen
