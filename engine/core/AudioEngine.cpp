/*
 * Passes sound and ad requests on to the platform and records them in the trace. An effect goes
 * through the allowEffect switch, the choice of language copy, the file check and the trace before
 * copies within one tick are dropped; music has its own switch and is remembered in music_.
 */
#include "engine/core/AudioEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Director.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"

namespace engine {

void AudioEngine::playEffect(const std::string& asked, bool loop, float pitch, float pan,
                             float gain) {
    if (allowEffect && !allowEffect(asked))
        return;
    // A spoken line in the language's folder is traced and played under its own name.
    const std::string file = assets_.localName(asked);
    if (!assets_.check(file))
        return;
    trace_.record("sound", {{"file", file}});
    if (director_.tickIndex() != tick_) {
        tick_ = director_.tickIndex();
        startedThisTick_.clear();
    }
    // Only the file name counts here, so a second request in the same tick is dropped even if its
    // pitch, pan or gain differs.
    if (!startedThisTick_.insert(file).second)
        return;
    platform_.playEffect(assets_.fullPath(file), loop, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
    trace_.record("effects_stop");
    // Lets an effect that was just cut off start again within the same tick.
    startedThisTick_.clear();
    platform_.stopAllEffects();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (allowMusic && !allowMusic(file))
        return;
    if (!assets_.check(file))
        return;
    // Set only once the request has passed both tests, so a refused or absent tune leaves the
    // current one playing and remembered.
    music_ = Music{file, loop};
    trace_.record("music", {{"file", file}, {"loop", loop}});
    platform_.playMusic(assets_.fullPath(file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    trace_.record("music_stop");
    music_.reset();
    platform_.stopMusic();
}

void AdClient::init() {
    trace_.record("ad", {{"op", std::string("init")}});
    platform_.adInit();
}

void AdClient::preload(const std::string& placement) {
    trace_.record("ad", {{"op", std::string("preload")}, {"placement", placement}});
    platform_.adPreload(placement);
}

bool AdClient::isAvailable(const std::string& placement) {
    bool available = platform_.adAvailable(placement);
    trace_.record(
        "ad", {{"op", std::string("available")}, {"placement", placement}, {"result", available}});
    return available;
}

void AdClient::show(const std::string& placement) {
    trace_.record("ad", {{"op", std::string("show")}, {"placement", placement}});
    platform_.adShow(placement);
}

} // namespace engine
