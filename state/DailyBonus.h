#pragma once

#include <array>

// The daily bonus: "ARRVAL" counts the bonuses collected, "DBCOUNT" counts launches towards
// the next one. Bonus number i is due when "DBCOUNT" equals entry i of the due table; after
// the seventh ("ARRVAL" above 6) none is offered again.

inline constexpr std::array<int, 7> kBonusDueTable{0, 3, 4, 5, 6, 7, 8};

// Days on the seven-day ladder: "DAY" holds the days collected, 0..6.
inline constexpr int kLastLadderDay = 6;

bool isBonusDue(int dbcount, int arrval);

// One cold start counted towards the next bonus: "DBCOUNT" grows by one, but stops at the value
// where the next bonus is due (so a due bonus stays due until collected) and stops for good
// once every bonus has been collected.
void countLaunchTowardsBonus();

// "DAY" after collecting with dayCount days already collected: one more, never above 6.
int dayAfterCollect(int dayCount);
