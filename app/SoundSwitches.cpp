#include "app/SoundSwitches.h"

#include "engine/core/AudioEngine.h"
#include "engine/core/Engine.h"
#include "state/ParentSettings.h"

bool isVoiceLine(const std::string& file) {
    return engine::Engine::current().assets().voiceLines().contains(file);
}

void applySoundSwitches(engine::AudioEngine& audio) {
    audio.allowEffect = [](const std::string& file) {
        return isVoiceLine(file) ? parents::voicesOn() : parents::soundsOn();
    };
    audio.allowMusic = [](const std::string&) { return parents::musicOn(); };
}
