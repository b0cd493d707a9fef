#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace engine::sdl {

// Effects and one background music through SDL_mixer, cached by file. Without an audio device
// every call is silent. Pitch is not supported by the mixer and is ignored (the game only
// plays at 1.0).
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (and silent from then on) when there is none.
    bool open();
    bool isOpen() const { return open_; }

    void playEffect(const std::string& path, bool loop, float pan, float gain);
    void stopAllEffects();
    void playMusic(const std::string& path, bool loop);
    void stopMusic();

    // A file that exists but will not decode.
    std::function<void(const std::string& path)> onFailed;

private:
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> music_;
};

} // namespace engine::sdl
