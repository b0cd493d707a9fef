/*
 * Plays effects on mixer channels and one music track, loading each file at its first use. open()
 * has to succeed first: it sets `open_`, which the play and stop calls and the destructor check
 * before touching the mixer. Loaded sounds stay in the two maps until the destructor frees them. A
 * file that fails to load is kept there as null, so it is reported once and not tried again.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine::sdl {

SdlAudio::~SdlAudio() {
    if (!open_)
        return;
    // Playback stops before the chunks and music it reads from are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c)
            Mix_FreeChunk(c);
    for (auto& [path, m] : music_)
        if (m)
            Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "sound: no audio (" << SDL_GetError() << "), playing silently\n";
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "sound: no audio device (" << Mix_GetError() << "), playing silently\n";
        // Undoes the two initialisations above, since the destructor does nothing while `open_` is
        // false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Children tap quickly: enough channels that a burst of effects does not cut itself off.
    Mix_AllocateChannels(32);
    open_ = true;
#ifdef __EMSCRIPTEN__
    web::audioOpened();
#endif
    return true;
}

void SdlAudio::playEffect(const std::string& path, bool loop, float pan, float gain) {
    if (!open_)
        return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            std::cerr << "sound: cannot load " << path << ": " << Mix_GetError() << '\n';
            if (onFailed)
                onFailed(path);
        }
        it = chunks_.emplace(path, c).first;
    }
    if (!it->second)
        return;
#ifdef __EMSCRIPTEN__
    // A browser's audio suspended until a gesture mixes nothing: an effect started now would
    // sound at the first touch, with every other one asked for meanwhile.
    if (web::soundWouldWait())
        return;
#endif
    // -1 takes a free channel. When all 32 are busy the result is negative and the effect is
    // dropped. The last argument counts repeats after the first play: 0 is once, -1 is endless.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0)
        return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255, and 0 leaves
    // both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudio::stopAllEffects() {
    if (open_)
        Mix_HaltChannel(-1);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_)
        return;
    auto it = music_.find(path);
    if (it == music_.end()) {
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            std::cerr << "sound: cannot load " << path << ": " << Mix_GetError() << '\n';
            if (onFailed)
                onFailed(path);
        }
        it = music_.emplace(path, m).first;
    }
    // Unlike the repeats of an effect, this counts whole plays, so 1 is once.
    if (it->second)
        Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
    if (open_)
        Mix_HaltMusic();
}

} // namespace engine::sdl
