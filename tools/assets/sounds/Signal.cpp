/*
 * Builds sounds by adding tones and filtered noise into a shared sample buffer, then levels and
 * trims it. addTone and addNoise sum into what is there and drop anything past the end, so layers
 * may overlap and the buffer must be long enough beforehand. Sums may go beyond 1 until normalize
 * scales them.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRelease = 0.008; // seconds of fade at the end of every note

double waveAt(Wave w, double phase) {
    const double s = std::sin(phase);
    switch (w) {
    case Wave::Sine:
        return s;
    case Wave::Triangle: {
        // Position within the cycle, 0 to 1 for a phase that is not negative: 0 gives 1, 0.25
        // gives 0 and 0.5 gives -1.
        const double x = std::fmod(phase / kTwoPi, 1.0);
        return 4.0 * std::abs(x - 0.5) - 1.0;
    }
    case Wave::Soft: // a rounded square: reedy but without harsh aliasing
        // Dividing by tanh(3) brings the peaks back to exactly 1.
        return std::tanh(3.0 * s) / std::tanh(3.0);
    case Wave::Bell: // the inharmonic partials of a small bell
        return 0.6 * s + 0.3 * std::sin(2.76 * phase) + 0.1 * std::sin(5.4 * phase);
    }
    return s;
}

double envelope(double t, double length, double attack, double decay) {
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    level *= std::exp(-std::max(0.0, t - attack) / decay);
    // The release lies inside the length, so a note shorter than 8 ms never reaches full level.
    const double left = length - t;
    if (left < kRelease) {
        level *= std::max(0.0, left / kRelease);
    }
    return level;
}

} // namespace

Signal::Signal(int rate_, double seconds)
    : rate(rate_), samples(size_t(std::max(0.0, seconds) * rate_ + 0.5), 0.0f) {}

void addTone(Signal& s, const Tone& t) {
    const size_t first = size_t(t.start * s.rate);
    const size_t count = size_t(t.length * s.rate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < s.samples.size(); ++i) {
        const double time = double(i) / s.rate;
        double f = t.f0 * std::pow(t.f1 / t.f0, time / t.length);
        if (t.vibratoHz > 0) {
            f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        }
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // f; computing it from f * time would bend the pitch.
        phase += kTwoPi * f / s.rate;
        s.samples[first + i] +=
            float(t.gain * envelope(time, t.length, t.attack, t.decay) * waveAt(t.wave, phase));
    }
}

void addNoise(Signal& s, const Noise& n) {
    Rng rng(n.seed);
    const size_t first = std::min(s.samples.size(), size_t(n.start * s.rate));
    const size_t count = std::min(s.samples.size() - first, size_t(n.length * s.rate));
    // White noise through a band-pass biquad, retuned every few samples as the centre glides.
    std::vector<double> band(count);
    double b0 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i % 32 == 0) {
            const double time = double(i) / s.rate;
            const double centre = n.lowHz * std::pow(n.highHz / n.lowHz, time / n.length);
            // Keeps the centre below half the sample rate: at 44100 Hz it stops at 19845 Hz.
            const double w = kTwoPi * std::min(centre, s.rate * 0.45) / s.rate;
            const double alpha = std::sin(w) / (2.0 * n.q);
            b0 = alpha / (1 + alpha);
            a1 = -2 * std::cos(w) / (1 + alpha);
            a2 = (1 - alpha) / (1 + alpha);
        }
        const double x = rng.signedUnit();
        // The filter history carries over each retuning, so the glide does not click. The x1 term
        // is missing because its band-pass coefficient is zero.
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        band[i] = y;
    }
    // Level the filtered noise so `gain` means the same whatever the band.
    double power = 0;
    for (double v : band) {
        power += v * v;
    }
    // Brings the RMS to 0.35 before gain and envelope; the tiny addend prevents division by zero.
    const double scale = count ? 0.35 / std::sqrt(power / count + 1e-12) : 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = double(i) / s.rate;
        double level = envelope(time, n.length, n.attack, n.decay);
        if (n.tremoloHz > 0) {
            // Swings between 1 and 1 - tremoloDepth, starting at full level.
            level *= 1.0 - n.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * n.tremoloHz * time));
        }
        s.samples[first + i] += float(n.gain * level * scale * band[i]);
    }
}

void normalize(Signal& s, float peak) {
    float loudest = 0;
    for (float v : s.samples) {
        loudest = std::max(loudest, std::abs(v));
    }
    if (loudest <= 0) {
        return;
    }
    const float scale = peak / loudest;
    // 3 ms is 132 samples at 44100 Hz. The cap of half the signal keeps the two fades from
    // overlapping, and a fade of 0 skips both divisions below.
    const size_t fade = std::min(s.samples.size() / 2, size_t(s.rate * 0.003));
    for (size_t i = 0; i < s.samples.size(); ++i) {
        float v = s.samples[i] * scale;
        if (i < fade) {
            v *= float(i) / fade;
        }
        if (s.samples.size() - i <= fade) {
            v *= float(s.samples.size() - 1 - i) / fade;
        }
        s.samples[i] = v;
    }
}

void trimSilence(Signal& s, float threshold) {
    auto loud = [&](float v) { return std::abs(v) >= threshold; };
    const auto begin = std::find_if(s.samples.begin(), s.samples.end(), loud);
    if (begin == s.samples.end()) {
        s.samples.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample.
    const auto end = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
    const long margin = long(s.rate * 0.03);
    const long from = std::max(0L, long(begin - s.samples.begin()) - margin);
    const long to = std::min(long(s.samples.size()), long(end - s.samples.begin()) + margin);
    s.samples = std::vector<float>(s.samples.begin() + from, s.samples.begin() + to);
}

// Twelve semitones double the frequency, so 81 gives 880 Hz; fractions of a note work too.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace audiogen
