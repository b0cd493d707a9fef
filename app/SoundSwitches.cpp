#include "app/SoundSwitches.h"

#include "app/ChosenLanguage.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Engine.h"
#include "state/ParentSettings.h"

bool isVoiceLine(const std::string& file) {
    return engine::Engine::current().assets().voiceLines().contains(file);
}

void applySoundSwitches(engine::AudioEngine& audio) {
    audio.allowEffect = [](const std::string& file) {
        // A voice line speaks only in the child's language, or not at all.
        if (isVoiceLine(file))
            return parents::voicesOn() && chosen_language::voiceLinePlays(file);
        return parents::soundsOn();
    };
    audio.allowMusic = [](const std::string&) { return parents::musicOn(); };
}
