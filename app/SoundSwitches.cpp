/*
 * Sorts effects into voices and other sounds by file name, and installs filters that consult the
 * matching switch.
 */
#include "app/SoundSwitches.h"

#include "engine/core/AudioEngine.h"
#include "state/ParentSettings.h"

bool isVoiceLine(const std::string& file) {
    // "m_random_2.mp3" counts as a voice, "m_click.mp3" does not.
    return file == "m_name.mp3" || file == "m_select.mp3" || file.starts_with("m_random_");
}

void applySoundSwitches(engine::AudioEngine& audio) {
    audio.allowEffect = [](const std::string& file) {
        return isVoiceLine(file) ? parents::voicesOn() : parents::soundsOn();
    };
    audio.allowMusic = [](const std::string&) { return parents::musicOn(); };
}
