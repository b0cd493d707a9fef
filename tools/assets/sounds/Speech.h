#pragma once

#include "Signal.h"

#include <filesystem>
#include <string>

namespace audiogen {

// Speaks `words` with festival's text2wave (files at `scratch` plus an extension, removed
// again) and returns the voice with the silence at both ends trimmed, peaking at 0.9.
// Throws std::runtime_error if festival or its voice fails.
Signal speak(const std::string& text2wave, const std::string& words,
             const std::filesystem::path& scratch);

// Reads 16-bit PCM mono WAV bytes. Throws std::runtime_error on anything else.
Signal parseWav(const std::string& bytes);

} // namespace audiogen
