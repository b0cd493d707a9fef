#pragma once

#include "Signal.h"
#include "Voices.h"

#include <filesystem>
#include <string>

namespace audiogen {

// Speaks `words` (UTF-8) with festival's text2wave in the voice (files at `scratch` plus an
// extension, removed again) and returns the voice with the silence at both ends trimmed,
// peaking at 0.9. Fixed, so every run says every line the same way, byte for byte.
// Throws std::runtime_error if festival or its voice fails, or the voice cannot read a letter.
Signal speak(const std::string& text2wave, const Voice& voice, const std::string& words,
             const std::filesystem::path& scratch);

// The words in the encoding festival reads them in for a voice. Throws for a letter the
// encoding lacks.
std::string encodeFor(const Voice& voice, const std::string& words);

// Reads 16-bit PCM mono WAV bytes. Throws std::runtime_error on anything else.
Signal parseWav(const std::string& bytes);

} // namespace audiogen
