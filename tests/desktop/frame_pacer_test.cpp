#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::sdl::FramePacer;

constexpr double kTick = 1.0 / 60;

struct Case {
    std::string name;
    std::function<double(int frame)> period; // seconds between frame and the one before
    int frames;
    int fewestTicksAFrame;
    int mostTicksAFrame;
};

const std::vector<Case> kCases = {
    // A 60 Hz display whose frames arrive up to a millisecond early or late.
    {"60 Hz with jitter", [](int f) { return kTick + (f % 2 ? 0.001 : -0.001); }, 600, 1, 1},
    {"60 Hz a little early then late", [](int f) { return kTick + 0.0015 * std::sin(f * 0.7); },
     600, 1, 1},
    {"59.94 Hz", [](int) { return 1.001 / 60; }, 6000, 1, 2},
    {"30 Hz", [](int) { return 2 * kTick; }, 300, 2, 2},
    {"120 Hz", [](int) { return kTick / 2; }, 1200, 0, 1},
    {"144 Hz", [](int) { return 1.0 / 144; }, 1440, 0, 1},
};

TEST(FramePacer, OneTickAFrameAtTheTickRateAndTheClocksPaceAtOthers) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        double elapsed = 0;
        long ticks = 0;
        int fewest = 1000, most = 0;
        for (int f = 0; f < c.frames; ++f) {
            double dt = c.period(f);
            elapsed += dt;
            int n = pacer.ticksFor(dt, kTick);
            ticks += n;
            if (f > 0) { // the very first frame may be a tick early
                fewest = std::min(fewest, n);
                most = std::max(most, n);
            }
        }
        EXPECT_EQ(fewest, c.fewestTicksAFrame);
        EXPECT_EQ(most, c.mostTicksAFrame);
        // No drift: the game's time stays within a tick of the clock's.
        EXPECT_NEAR(ticks * kTick, elapsed, kTick);
    }
}

TEST(FramePacer, AfterAStallItCatchesUpAQuarterSecondAndGoesOnAtPace) {
    FramePacer pacer;
    for (int f = 0; f < 10; ++f)
        ASSERT_EQ(pacer.ticksFor(kTick, kTick), 1);
    EXPECT_EQ(pacer.ticksFor(3.0, kTick), 15); // 0.25 s of ticks, not 180
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(pacer.ticksFor(kTick, kTick), 1);
}

TEST(FramePacer, AClockThatStandsStillOrGoesBackOwesNothing) {
    FramePacer pacer;
    EXPECT_EQ(pacer.ticksFor(0, kTick), 0);
    EXPECT_EQ(pacer.ticksFor(-1.0, kTick), 0);
    EXPECT_EQ(pacer.ticksFor(kTick, kTick), 1);
}

// A loop that sleeps as long as the pacer says wakes once a tick, never for nothing, and keeps
// the clock's pace, whatever the work of a pass costs (up to a whole tick).
TEST(FramePacer, SleepingUntilTheNextTickWakesOnceATick) {
    for (double work : {0.0, 0.003, 0.012, kTick}) {
        SCOPED_TRACE(work);
        FramePacer pacer;
        double elapsed = 0, sinceLast = 0.004; // the first pass comes a little after start-up
        long ticks = 0;
        int wakes = 0;
        while (elapsed < 10) {
            int n = pacer.ticksFor(sinceLast, kTick);
            ++wakes;
            ticks += n;
            if (elapsed > 0.1) // once the start is past
                ASSERT_GE(n, 1) << "a wake for nothing at " << elapsed << " s";
            double sleep = std::max(0.0, pacer.untilNextTick(kTick) - work);
            sinceLast = work + sleep;
            elapsed += sinceLast;
        }
        EXPECT_NEAR(ticks * kTick, elapsed, 2 * kTick);
        EXPECT_LE(wakes, 10 * 61);
    }
}

} // namespace

// Which of a run of ticks' pictures a window shows, one character a tick ('#' shown, '.' not),
// when a frame comes every tick.
std::string shownTicks(const std::string& ticks) {
    FramePacer pacer;
    std::string out;
    for (char t : ticks) {
        if (t == 't')
            pacer.touched();
        pacer.ticked(t != 'b', kTick); // 'b': something besides idle loops ran
        bool show = pacer.wantsFrame();
        if (show)
            pacer.shown();
        out += show ? '#' : '.';
    }
    return out;
}

TEST(FramePacer, AnIdleSceneIsShownAtHalfRateAfterASecondAndAtFullRateOnAnything) {
    const std::string second(60, 'i');
    struct Run {
        const char* what;
        std::string ticks, shown;
    };
    const std::vector<Run> runs = {
        {"busy: every frame", std::string(120, 'b'), std::string(120, '#')},
        {"idle: a second at full rate, then every other", second + "iiiiii",
         std::string(59, '#') + ".#.#.#."},
        {"something moves: shown at once, and full rate for a second", second + "iibiii" + second,
         std::string(59, '#') + ".#.#" + std::string(59, '#') + ".#.#"},
        {"a touch: shown at once", second + "iitiii", std::string(59, '#') + ".#.####"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(shownTicks(r.ticks), r.shown);
    }
}
