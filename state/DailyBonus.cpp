/*
 * Compares the stored launch count with the table entry for the next bonus, with one bounds check
 * standing before each table lookup.
 */
#include "state/DailyBonus.h"

#include "engine/core/Engine.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"

#include <algorithm>

namespace {
bool hasBonusLeft(int arrval) {
    // ARRVAL can hold any int, so -1 or 7 must stop here, before the cast to an index.
    return arrval >= 0 && arrval < static_cast<int>(kBonusDueTable.size());
}
} // namespace

bool isBonusDue(int dbcount, int arrval) {
    return hasBonusLeft(arrval) && dbcount == kBonusDueTable[static_cast<size_t>(arrval)];
}

void countLaunchTowardsBonus() {
    auto& store = engine::settings();
    const int arrval = store.getInteger(keys::kArrval, 0);
    if (!hasBonusLeft(arrval))
        return;
    const int dbcount = store.getInteger(keys::kDbcount, 0);
    // With ARRVAL 2 the entry is 4: a count of 3 becomes 4, and later launches leave it there.
    if (dbcount < kBonusDueTable[static_cast<size_t>(arrval)])
        store.setInteger(keys::kDbcount, dbcount + 1);
}

int dayAfterCollect(int dayCount) {
    return std::min(addWithinRange(keys::kDay, dayCount, 1), kLastLadderDay);
}
