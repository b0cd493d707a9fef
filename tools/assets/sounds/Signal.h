#pragma once

#include <cstdint>
#include <vector>

namespace audiogen {

// Mono samples in -1..1 at a fixed rate; every sound is mixed into one of these.
struct Signal {
    int rate = 44100;
    std::vector<float> samples;

    Signal(int rate_, double seconds);
    double seconds() const { return double(samples.size()) / rate; }
};

enum class Wave { Sine, Triangle, Soft, Bell };

// A tone gliding exponentially from f0 to f1 Hz, shaped by a linear attack and an
// exponential decay (the level falls to 1/e every `decay` seconds), with a short release so
// it never ends in a click.
struct Tone {
    double start = 0, length = 0.1;
    double f0 = 440, f1 = 440;
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.005, decay = 1.0;
    double vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the frequency
};
void addTone(Signal& s, const Tone& t);

// Noise through a band-pass filter whose centre glides from lowHz to highHz; tremoloHz
// modulates the level (rubbing strokes, crowd murmur, wing buzz).
struct Noise {
    double start = 0, length = 0.1;
    double lowHz = 1000, highHz = 1000;
    double q = 1.0;
    double gain = 0.5;
    double attack = 0.002, decay = 1.0;
    double tremoloHz = 0, tremoloDepth = 0;
    uint32_t seed = 1;
};
void addNoise(Signal& s, const Noise& n);

// Scales so the loudest sample reaches `peak` and fades the first and last few
// milliseconds; a silent signal is left as it is.
void normalize(Signal& s, float peak);

// Cuts leading and trailing stretches quieter than `threshold`, keeping a little margin;
// nothing is left of a signal that never reaches it.
void trimSilence(Signal& s, float threshold);

// A small deterministic generator, so every run yields the same noise.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return next() / 4294967296.0; }    // 0..1
    double signedUnit() { return uniform() * 2.0 - 1.0; } // -1..1

private:
    uint32_t state_;
};

// Frequency of a note given as MIDI number (69 = A4 = 440 Hz).
double midiHz(double note);

} // namespace audiogen
