// The loudness measure and levelling the sound generator sets the whole pack with.

#include "Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using audiogen::Signal;

namespace {

constexpr int kRate = 44100;

// A 1 kHz sine: BS.1770 reads a full-scale one as -3.01 LUFS, whatever the rate.
Signal sine(double amplitude, double seconds, double hz = 1000) {
    Signal s(kRate, seconds);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        s.samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
    }
    return s;
}

Signal joined(const std::vector<Signal>& parts) {
    Signal s(kRate, 0);
    for (const Signal& p : parts) {
        s.samples.insert(s.samples.end(), p.samples.begin(), p.samples.end());
    }
    return s;
}

double db(double amplitude) {
    return 20 * std::log10(amplitude);
}

} // namespace

TEST(Loudness, ReadsTheStandardLevelOfLongShortPaddedAndGatedSounds) {
    struct Case {
        std::string what;
        Signal sound;
        double lufs, within;
    };
    const std::vector<Case> cases = {
        {"2 s tone at full scale", sine(1.0, 2.0), -3.01, 0.1},
        {"2 s tone at -20 dBFS", sine(0.1, 2.0), -23.01, 0.1},
        // A click is as loud as its sound, not as its sound spread over a 400 ms block.
        {"80 ms tone at -20 dBFS", sine(0.1, 0.08), -23.01, 0.1},
        {"tone padded with a second of silence each side",
         joined({Signal(kRate, 1.0), sine(0.1, 0.5), Signal(kRate, 1.0)}), -23.01, 0.1},
        // The relative gate leaves out a tail 30 dB down, as it would a quiet stretch of speech;
        // ungated, the tail would pull the reading down to about -29 LUFS.
        {"tone with a long quiet tail", joined({sine(0.1, 2.0), sine(0.00316, 6.0)}), -23.01, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(audiogen::loudness(c.sound), c.lufs, c.within);
    }
    EXPECT_EQ(audiogen::loudness(Signal(kRate, 1.0)), -INFINITY);
    EXPECT_NEAR(audiogen::peakDb(sine(0.5, 0.1)), db(0.5), 0.01);
}

TEST(Loudness, LevellingReachesTheTargetAndLimitsPeaksWithoutClipping) {
    struct Case {
        std::string what;
        Signal sound;
    };
    // A knock: a loud 1 ms crack on a hum, far more peak than loudness.
    Signal knock = sine(0.05, 0.3, 220);
    const Signal crack = sine(0.9, 0.001, 3000);
    for (size_t i = 0; i < crack.samples.size(); ++i) {
        knock.samples[size_t(0.1 * kRate) + i] += crack.samples[i];
    }
    const std::vector<Case> cases = {
        {"quiet tone raised", sine(0.01, 1.0)},
        {"loud tone lowered", sine(0.9, 1.0)},
        {"short blip raised", sine(0.02, 0.06, 1500)},
        {"knock whose peak must be held back", knock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Signal s = c.sound;
        audiogen::levelTo(s, -16.0, -1.5);
        EXPECT_NEAR(audiogen::loudness(s), -16.0, 0.3);
        EXPECT_LE(audiogen::peakDb(s), -1.5 + 1e-3);
        EXPECT_EQ(s.samples.size(), c.sound.samples.size());
    }
    // Silence stays silence rather than becoming noise or NaN.
    Signal silent(kRate, 0.5);
    audiogen::levelTo(silent, -16.0, -1.5);
    for (float v : silent.samples) {
        ASSERT_EQ(v, 0.0f);
    }
}
