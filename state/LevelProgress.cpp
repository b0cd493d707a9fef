/*
 * Reads and advances the stored cycle count; the selection and the counter can each reset a full
 * cycle, whichever comes first.
 */
#include "state/LevelProgress.h"

#include "engine/core/Engine.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"

#include <algorithm>

int openLevels(int lock) {
    return std::clamp(lock + 1, 1, kLevelCount);
}

int readLevelLockForSelection() {
    const int lock = engine::settings().getInteger(keys::kLock, 0);
    if (lock == kLevelCount)
        engine::settings().setInteger(keys::kLock, 0);
    return lock;
}

bool countServedOrder() {
    auto& store = engine::settings();
    const int old = store.getInteger(keys::kLock, 0);
    store.setInteger(keys::kLock, addWithinRange(keys::kLock, old, 1));
    // Tests the count before the step: 9 is stored as 10 and returns false, while 10 is stored as
    // 11, then 0.
    if (old >= kLevelCount) {
        store.setInteger(keys::kLock, 0);
        return true;
    }
    return false;
}
