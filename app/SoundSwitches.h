#pragma once

#include <string>

namespace engine {
class AudioEngine;
}

// The spoken lines of the pack (the game's name, the choice prompt, the cheers), as the pack's
// own list names them.
bool isVoiceLine(const std::string& file);

// Has the audio engine ask the grown-ups' switches before it starts anything: voices, other
// effects and music each play only while their switch is on (read at every start, so a switch
// thrown in the corner counts at once).
void applySoundSwitches(engine::AudioEngine& audio);
