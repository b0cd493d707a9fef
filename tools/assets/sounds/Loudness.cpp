#include "Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>

namespace audiogen {

namespace {

constexpr float kSilence = 0.001f; // -60 dBFS: below this an end counts as silent
constexpr double kBlockSeconds = 0.4;
constexpr double kLimiterSeconds = 0.005;

double toDb(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

} // namespace

double loudness(const Signal& s) {
    auto loud = [](float v) { return std::abs(v) >= kSilence; };
    const auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
    if (first == s.samples.end()) {
        return -std::numeric_limits<double>::infinity();
    }
    const auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
    const size_t count = size_t(last - first);

    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(1, unsigned(s.rate), EBUR128_MODE_I),
        [](ebur128_state* st) { ebur128_destroy(&st); });
    const unsigned long ms = std::max<unsigned long>(1, count * 1000 / size_t(s.rate));
    if (!state) {
        throw std::runtime_error("libebur128: out of memory");
    }
    // A short sound fits the state's own 400 ms window, so no larger one is needed.
    if (ebur128_add_frames_float(state.get(), &*first, count) != EBUR128_SUCCESS) {
        throw std::runtime_error("libebur128 cannot measure the sound");
    }
    double lufs = 0;
    const int err = double(count) / s.rate >= kBlockSeconds
                        ? ebur128_loudness_global(state.get(), &lufs)
                        : ebur128_loudness_window(state.get(), ms, &lufs);
    if (err != EBUR128_SUCCESS) {
        throw std::runtime_error("libebur128 cannot measure the sound");
    }
    return lufs;
}

double peakDb(const Signal& s) {
    float peak = 0;
    for (float v : s.samples) {
        peak = std::max(peak, std::abs(v));
    }
    return toDb(peak);
}

namespace {

// The gain each sample may have so it stays under `ceiling`, smallest within a few
// milliseconds either side, then averaged over half that span: the gain dips before a peak
// and recovers after it without ever letting a sample through above the ceiling.
void limit(Signal& s, float ceiling) {
    const size_t n = s.samples.size();
    const size_t reach = std::max<size_t>(1, size_t(kLimiterSeconds * s.rate));
    std::vector<float> allowed(n);
    for (size_t i = 0; i < n; ++i) {
        const float a = std::abs(s.samples[i]);
        allowed[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    // Sliding minimum over [i - reach, i + reach] with a monotonic queue of indices.
    std::vector<float> lowest(n);
    std::deque<size_t> q;
    for (size_t j = 0; j < n + reach; ++j) {
        if (j < n) {
            while (!q.empty() && allowed[q.back()] >= allowed[j]) {
                q.pop_back();
            }
            q.push_back(j);
        }
        if (j >= reach) {
            const size_t i = j - reach;
            while (q.front() + reach < i) {
                q.pop_front();
            }
            lowest[i] = allowed[q.front()];
        }
    }
    // Moving average over [i - reach/2, i + reach/2]: every term is a minimum taken over a
    // span that includes sample i, so the average never exceeds what sample i allows.
    const size_t half = reach / 2;
    double sum = 0;
    size_t lo = 0, hi = 0; // the window is lowest[lo, hi)
    for (size_t i = 0; i < n; ++i) {
        const size_t wantLo = i > half ? i - half : 0, wantHi = std::min(n, i + half + 1);
        for (; hi < wantHi; ++hi) {
            sum += lowest[hi];
        }
        for (; lo < wantLo; ++lo) {
            sum -= lowest[lo];
        }
        const double gain = std::min<double>(sum / double(hi - lo), allowed[i]);
        s.samples[i] = float(s.samples[i] * gain);
    }
}

} // namespace

void levelTo(Signal& s, double lufs, double ceilingDb) {
    const float ceiling = float(std::pow(10.0, ceilingDb / 20.0));
    for (int round = 0; round < 8; ++round) {
        const double now = loudness(s);
        if (!std::isfinite(now) || std::abs(lufs - now) < 0.05) {
            return;
        }
        const float gain = float(std::pow(10.0, (lufs - now) / 20.0));
        for (float& v : s.samples) {
            v *= gain;
        }
        if (peakDb(s) <= ceilingDb) {
            return;
        }
        limit(s, ceiling);
    }
}

} // namespace audiogen
