/*
 * Reads the grown-ups' choices from the settings store on each call and keeps no copy, so a
 * changed setting counts from the next read. Ranges only bound the numbers; the break and scan
 * getters also check their choice tables.
 */
#include "state/ParentSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Language.h"

#include <algorithm>

namespace parents {

namespace {
bool on(const char* key, int byDefault) {
    return engine::settings().getInteger(key, byDefault) != 0;
}
} // namespace

void applyRanges(engine::SettingsStore& store) {
    for (const char* key : {kVoices, kSounds, kMusic, kEasyCarry, kGentle, kExitGate})
        store.setRange(key, 0, 1);
    // Relies on the table's last entry being its largest. A stored 20 passes this range, yet
    // breakMinutes() reads it as 0.
    store.setRange(kBreak, 0, kBreakChoices.back());
    store.setRange(kLanguage, 0, static_cast<int>(engine::languages().size()));
    store.setRange(kScan, 0, kScanChoices.back());
}

bool voicesOn() {
    return on(kVoices, 1);
}
bool soundsOn() {
    return on(kSounds, 1);
}
bool musicOn() {
    return on(kMusic, 1);
}
bool easyCarry() {
    return on(kEasyCarry, 0);
}
bool gentleGames() {
    return on(kGentle, 0);
}
bool exitGated() {
    return on(kExitGate, 0);
}

int breakMinutes() {
    const int minutes = engine::settings().getInteger(kBreak, 0);
    const bool offered =
        std::find(kBreakChoices.begin(), kBreakChoices.end(), minutes) != kBreakChoices.end();
    return offered ? minutes : 0;
}

double scanSeconds() {
    const int tenths = engine::settings().getInteger(kScan, 0);
    const bool offered =
        std::find(kScanChoices.begin(), kScanChoices.end(), tenths) != kScanChoices.end();
    // Dividing by 10.0 keeps the fraction: 15 tenths give 1.5 seconds.
    return offered ? tenths / 10.0 : 0;
}

} // namespace parents
