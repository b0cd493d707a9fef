#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

// The values each counting key of the game can sanely hold: what the game itself writes,
// with room to spare but far from the int limits, so a sum of two values in range never
// overflows. A store edited by hand (or through --set) is pulled back into these ranges.
//   "coin", "COINS"  0 .. 999,999,999: a wallet is never negative; twice the cap fits an int
//   "DAY"            0 .. 6: days of the bonus ladder collected, never above the seventh
//   "lock"           0 .. 11: orders served in a cycle of ten; 11 is what a counter writes
//                    for an old value of 10 just before it starts the cycle again
// Other keys keep any int ("ARRVAL" and "DBCOUNT" may be set from outside to any count, and
// every value past the due table means the same); their sums stop at the int limits.
inline constexpr int kMaxCoins = 999'999'999;

// Installs the ranges in the game's store: its current values are clamped, and so is every
// later set.
void applyKeyRanges(engine::SettingsStore& store);

// stored + delta, without overflow, inside key's range (the int range for a key without one).
// Every award, purchase, winning and counter step goes through it.
int addWithinRange(const std::string& key, int stored, int delta);
