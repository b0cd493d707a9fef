// The desktop binary killed with SIGKILL at random moments of the route, each time on a fresh
// install. A run with the same seed and script plays the same frames, so a whole reference run
// says every setting the game writes, in order. After a kill the store must open undamaged and
// hold exactly the state after the settings the killed run traced, or after the write it was
// tracing when it died (a write is on disk before it is traced).
#include "engine/core/SettingsStore.h"
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace e2e;

namespace {

struct Setting {
    std::string key;
    int value;
    double t;
};

std::vector<Setting> settingsOf(const std::vector<json>& trace) {
    std::vector<Setting> out;
    for (const json& e : trace)
        if (e["event"] == "setting")
            out.push_back({e["key"], e["value"], e["t"]});
    return out;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class BinaryKillTrials : public testing::Test {
protected:
    void SetUp() override { dir = scratchFolder("kill"); }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> args(const fs::path& settings, const fs::path& trace) const {
        return {"--headless", "--stand-in-ads",
                "--seed",     "7",
                "--until",    "600",
                "--settings", settings,
                "--script",   TIPTOE_ROUTE_SCRIPT,
                "--trace",    trace};
    }

    fs::path dir;
};

TEST_F(BinaryKillTrials, StoreHoldsWhatTheKilledRunWrote) {
    const int trials = envInt("TIPTOE_BINARY_KILL_TRIALS", 150);
    const uint32_t seed = static_cast<uint32_t>(envInt("TIPTOE_KILL_SEED", 20261223));
    std::mt19937 random(seed);

    // The whole route once, timed from its first trace line: kills are spread over that span.
    const fs::path wholeTrace = dir / "whole.jsonl";
    const RunResult whole =
        runBinary(args(dir / "whole", wholeTrace), dir, Kill{std::chrono::minutes(5), wholeTrace});
    const auto span = whole.ended - whole.anchored;
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<json> reference = readTrace(wholeTrace);
    const std::vector<Setting> writes = settingsOf(reference);
    ASSERT_GT(writes.size(), 100u);

    // Enough kills must land while the route runs and writes for the trials to mean something:
    // more than a quarter of the planned ones. How many do depends on the machine's load (CTest
    // runs this beside the rest of the suite, and the route was timed once, maybe under another
    // load), so trials go on past the plan, up to four times as many, until that many have.
    const int midRunWanted = trials / 4 + 1;
    int midRun = 0;
    int trial = 0;
    for (; trial < trials || (midRun < midRunWanted && trial < 4 * trials); ++trial) {
        const fs::path settings = dir / ("s" + std::to_string(trial));
        const fs::path traceFile = dir / ("t" + std::to_string(trial) + ".jsonl");
        // One kill in five counts from the start (it may land while the binary starts up), the
        // rest from the first line of the trace.
        Kill kill{
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, span.count())(random)),
            {}};
        if (std::uniform_int_distribution<int>(0, 4)(random) != 0)
            kill.anchor = traceFile;
        const RunResult r = runBinary(args(settings, traceFile), dir, kill);
        const std::string where = "trial " + std::to_string(trial) +
                                  " (TIPTOE_KILL_SEED=" + std::to_string(seed) + "), killed " +
                                  std::to_string(kill.delay.count()) + " us after " +
                                  (kill.anchor.empty() ? "the start" : "the first trace line");
        if (!r.killed) {
            EXPECT_EQ(r.status, 0) << where << ": " << r.err;
        }

        // Same seed, same script: the killed run went the reference's way as far as it got.
        const std::vector<json> trace = readTrace(traceFile);
        ASSERT_LE(trace.size(), reference.size()) << where;
        for (size_t i = 0; i < trace.size(); ++i)
            ASSERT_EQ(trace[i], reference[i]) << where << ", event " << i;

        engine::SettingsStore store(settings);
        ASSERT_TRUE(store.damagedCopy().empty()) << where;
        const size_t traced = settingsOf(trace).size();
        // The traced settings, then possibly the rest of a batch written at the same moment.
        std::map<std::string, int> expected;
        for (size_t i = 0; i < traced; ++i)
            expected[writes[i].key] = writes[i].value;
        bool matched = store.values() == expected;
        for (size_t i = traced;
             !matched && i < writes.size() && (i == traced || writes[i].t == writes[traced].t);
             ++i) {
            expected[writes[i].key] = writes[i].value;
            matched = store.values() == expected;
        }
        ASSERT_TRUE(matched) << where << ": the store is not what the run wrote up to its "
                             << traced << " traced settings";
        if (r.killed && traced > 0)
            ++midRun;
        fs::remove_all(settings);
    }
    std::printf("%d kills over a %.0f ms route (started in %.0f ms), %d mid-run "
                "(TIPTOE_KILL_SEED=%u)\n",
                trial, span.count() / 1000.0, whole.anchored.count() / 1000.0, midRun, seed);
    EXPECT_GE(midRun, midRunWanted) << midRun << " of " << trial << " kills landed mid-run";
}

} // namespace
