// Kill trials: a child boots the real engine on one install's settings folder and plays the
// game's coin traffic (awards, mini-game winnings, the move of "COINS" into the wallet,
// purchases, daily-bonus counters), and is killed with SIGKILL at a random moment. Then the
// store is opened as the next launch would open it. Every write is one atomic batch, so the
// store must hold exactly the state after some prefix of the child's writes: no garbled file, no
// half batch, nothing a finished write put there gone.
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "engine/headless/TestDriver.h"
#include "state/Coins.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using State = std::map<std::string, int>;
using Batch = std::vector<std::pair<std::string, int>>;

// One write the game makes. Absorb goes through the game's own rule for "COINS"; the others
// are the writes the scenes make (an award, a time-up, a purchase of an item with its price).
struct Write {
    enum class Kind { Set, Absorb } kind = Kind::Set;
    Batch batch; // for Absorb: what the rule must write
};

int get(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? 0 : it->second;
}

void applyBatch(State& s, const Batch& b) {
    for (const auto& [key, value] : b)
        s[key] = value;
}

// The child's writes, planned from the state it will find, so the parent knows every state the
// store may legally be left in.
std::vector<Write> planWrites(State s, uint32_t seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Write> plan;
    while (static_cast<int>(plan.size()) < count) {
        Write w;
        const int coin = get(s, keys::kCoin);
        const int pending = get(s, keys::kCoins);
        const int roll = pick(0, 99);
        if (roll < 35) {
            w.batch = {{keys::kCoin, coin + pick(1, 20)}};
        } else if (roll < 60) {
            w.batch = {{keys::kCoins, pending + pick(1, 30)}};
        } else if (roll < 80) {
            if (pending == 0)
                continue;
            w.kind = Write::Kind::Absorb;
            w.batch = {{keys::kCoin, coin + pending}, {keys::kCoins, 0}};
        } else if (roll < 92) {
            const std::string item = keys::designItemKey(pick(0, 4), pick(1, 4));
            const int price = std::array{50, 60, 80, 100}[static_cast<size_t>(pick(0, 3))];
            if (get(s, item) != 0 || coin < price)
                continue;
            w.batch = {{keys::kCoin, coin - price}, {item, price}};
        } else {
            // The daily bonus: taken and paid in one write.
            w.batch = {{keys::kDbcount, 0},
                       {keys::kArrval, get(s, keys::kArrval) + 1},
                       {keys::kDay, std::min(get(s, keys::kDay) + 1, 6)},
                       {keys::kCoin, coin + 100}};
        }
        applyBatch(s, w.batch);
        plan.push_back(std::move(w));
    }
    return plan;
}

void acknowledge(int ackFd, int done) {
    if (::write(ackFd, &done, sizeof done) != sizeof done)
        _exit(3);
}

// In the child: the real engine on the folder (acknowledged as write 0), each write
// acknowledged on the pipe once it returned.
[[noreturn]] void playWrites(const fs::path& folder, const std::vector<Write>& plan, int ackFd) {
    engine::TestDriver d(engine::TestDriver::defaultAssetDir(), folder);
    auto& store = engine::settings();
    int copy = readWallet();
    acknowledge(ackFd, 0);
    for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
        const Write& w = plan[static_cast<size_t>(i)];
        if (w.kind == Write::Kind::Absorb) {
            absorbPendingCoins(copy);
        } else if (w.batch.size() == 1) {
            store.setInteger(w.batch[0].first, w.batch[0].second);
        } else {
            store.setIntegers(w.batch);
        }
        copy = readWallet();
        acknowledge(ackFd, i + 1);
    }
    _exit(0);
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Trials on tmpfs where there is one: a kill tests what the process leaves, not the disk, and
// disk flushes would make a thousand trials take minutes.
fs::path trialRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return fs::temp_directory_path();
}

using Micros = std::chrono::microseconds;

// When to kill: after the child acknowledged write `afterWrite` (0 = the engine is up; -1 = do
// not wait for any), sleep `delay`, then SIGKILL. Waiting for an acknowledgement first keeps
// the kills among the writes however loaded the machine is.
struct KillMoment {
    int afterWrite = -1;
    Micros delay{0};
};

struct TrialResult {
    bool killed = false; // false: the child finished before the kill
    int acked = 0;       // writes the child saw return
};

class KillTrials : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (trialRoot() / "tiptoe-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    TrialResult runTrial(const std::vector<Write>& plan, KillMoment kill) {
        TrialResult result;
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            playWrites(folder, plan, fds[1]);
        }
        ::close(fds[1]);
        EXPECT_GT(child, 0);
        int done = -1;
        while (done < kill.afterWrite && ::read(fds[0], &done, sizeof done) == sizeof done)
            result.acked = done;
        ::usleep(static_cast<useconds_t>(kill.delay.count()));
        ::kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!result.killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        while (::read(fds[0], &done, sizeof done) == sizeof done)
            result.acked = done;
        ::close(fds[0]);
        return result;
    }

    fs::path folder;
};

TEST_F(KillTrials, StoreHoldsAPrefixOfTheGamesWritesAfterEveryKill) {
    const int trials = envInt("TIPTOE_KILL_TRIALS", 1000);
    const uint32_t seed = static_cast<uint32_t>(envInt("TIPTOE_KILL_SEED", 20261223));
    constexpr int kWrites = 40;
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

    State state;
    int midWrite = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const std::vector<Write> plan = planWrites(state, static_cast<uint32_t>(random()), kWrites);
        // One kill in five while the engine boots and opens the store; the rest a moment after
        // some write, landing inside one of the next few.
        KillMoment kill;
        if (pick(0, 4) == 0)
            kill = {-1, Micros(pick(0, 1500))};
        else
            kill = {pick(0, kWrites - 8), Micros(pick(0, 150))};
        const TrialResult r = runTrial(plan, kill);

        engine::SettingsStore store(folder);
        const std::string where = "trial " + std::to_string(trial) +
                                  " (TIPTOE_KILL_SEED=" + std::to_string(seed) + "), killed " +
                                  std::to_string(kill.delay.count()) + " us after write " +
                                  std::to_string(kill.afterWrite) + ", " + std::to_string(r.acked) +
                                  " writes acknowledged";
        ASSERT_TRUE(store.damagedCopy().empty()) << where;
        for (const auto& entry : fs::directory_iterator(folder))
            ASSERT_NE(entry.path().filename().string().rfind("settings.json.tmp", 0), 0u) << where;

        // Which prefix of the plan the store holds; it must include every acknowledged write.
        State expected = state;
        int matched = store.values() == expected ? 0 : -1;
        for (int i = 0; i < kWrites && matched < 0; ++i) {
            applyBatch(expected, plan[static_cast<size_t>(i)].batch);
            if (store.values() == expected)
                matched = i + 1;
        }
        ASSERT_GE(matched, 0) << where << ": the store matches no prefix of the writes";
        ASSERT_GE(matched, r.acked) << where << ": a finished write was lost";
        ASSERT_LE(matched, r.acked + 1) << where;
        ASSERT_GE(get(store.values(), keys::kCoin), 0) << where;
        if (r.killed && matched > 0 && matched < kWrites)
            ++midWrite;
        state = store.values();
    }
    std::printf("%d trials, %d killed mid-write (TIPTOE_KILL_SEED=%u)\n", trials, midWrite, seed);
    // Enough kills must land among the writes, or the trials proved little (the share depends
    // on the machine's load, so the bar stays well below the usual nine in ten).
    EXPECT_GT(midWrite, trials / 4) << midWrite << " of " << trials << " kills landed mid-write";
}

} // namespace
