#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace engine {

class Assets;
class Director;
class Platform;
class Trace;

// Sound by file name: one-shot effects and one background music. A file that is not in the
// asset folder is silent and counted as a miss. Copies of one effect asked for in the same
// tick start once (stacked, they would only clip); the trace still records every request.
class AudioEngine {
public:
    AudioEngine(Assets& assets, Platform& platform, Trace& trace, const Director& director)
        : assets_(assets), platform_(platform), trace_(trace), director_(director) {}

    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                    float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();

    // Asked before an effect or the music starts: false leaves it unstarted and untraced, as
    // if it had never been asked for (the grown-ups' switches). Unset, everything plays.
    std::function<bool(const std::string& file)> allowEffect;
    std::function<bool(const std::string& file)> allowMusic;

    // The background music last started and not stopped since (a tune played once may have
    // ended by now).
    struct Music {
        std::string file;
        bool loop = false;
    };
    const std::optional<Music>& music() const { return music_; }

private:
    Assets& assets_;
    Platform& platform_;
    Trace& trace_;
    const Director& director_;
    uint64_t tick_ = UINT64_MAX;
    std::set<std::string> startedThisTick_;
    std::optional<Music> music_;
};

// The interstitial-ad client, by placement name. Nothing is reported back to the game.
class AdClient {
public:
    AdClient(Platform& platform, Trace& trace) : platform_(platform), trace_(trace) {}

    void init();
    void preload(const std::string& placement);
    bool isAvailable(const std::string& placement);
    void show(const std::string& placement);

private:
    Platform& platform_;
    Trace& trace_;
};

} // namespace engine
