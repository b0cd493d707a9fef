#pragma once

#include "Signal.h"

#include <string>

namespace audiogen {

// Encodes mono samples as constant-bit-rate MP3 at the signal's own rate, with no tags, so
// the same samples always give the same bytes. Throws std::runtime_error if LAME refuses.
std::string encodeMp3(const Signal& s, int kbps);

// Decodes MP3 bytes with LAME's own decoder, to measure what the pack really holds.
// Throws std::runtime_error on bytes it cannot decode.
Signal decodeMp3(const std::string& bytes);

} // namespace audiogen
