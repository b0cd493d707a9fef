#pragma once

#include "Signal.h"

#include <filesystem>
#include <string>

namespace audiogen {

// Speaks `words` with espeak-ng into a WAV file at `scratch` (removed again) and returns the
// voice, trimmed and levelled. Throws std::runtime_error if espeak-ng fails.
Signal speak(const std::string& espeak, const std::string& words,
             const std::filesystem::path& scratch);

// Reads 16-bit PCM mono WAV bytes. Throws std::runtime_error on anything else.
Signal parseWav(const std::string& bytes);

} // namespace audiogen
