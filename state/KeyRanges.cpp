/*
 * One table of bounds serves both the store, which gets each range installed, and the sums made
 * before a write, so the two cannot disagree.
 */
#include "state/KeyRanges.h"

#include "engine/core/SettingsStore.h"
#include "state/DailyBonus.h"
#include "state/Keys.h"
#include "state/LevelProgress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace {

struct KeyRange {
    const char* key;
    int lo, hi;
};

constexpr std::array<KeyRange, 4> kRanges{{
    {keys::kCoin, 0, kMaxCoins},
    {keys::kCoins, 0, kMaxCoins},
    {keys::kDay, 0, kLastLadderDay},
    {keys::kLock, 0, kLevelCount + 1},
}};

} // namespace

void applyKeyRanges(engine::SettingsStore& store) {
    for (const KeyRange& r : kRanges)
        store.setRange(r.key, r.lo, r.hi);
}

int addWithinRange(const std::string& key, int stored, int delta) {
    // The sum is made in 64 bits and clamped before it narrows: INT_MAX plus 1 for an unlisted key
    // stays INT_MAX.
    int64_t lo = INT_MIN, hi = INT_MAX;
    for (const KeyRange& r : kRanges)
        if (key == r.key)
            lo = r.lo, hi = r.hi;
    return static_cast<int>(std::clamp(int64_t{stored} + delta, lo, hi));
}
