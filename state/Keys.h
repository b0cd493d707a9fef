#pragma once

#include <array>
#include <string>

// Names of the integers the game keeps in the settings store. Every read passes 0 as its
// default, so a key that was never written and a stored 0 mean the same.
namespace keys {

inline constexpr const char* kCharacter = "character";          // 0 clean the shop, 1 design shoes
inline constexpr const char* kSelectionLock = "selection_lock"; // above 0: shoe design open
inline constexpr const char* kLock = "lock";       // orders served in this cycle of ten
inline constexpr const char* kCoin = "coin";       // the wallet
inline constexpr const char* kCoins = "COINS";     // mini-game winnings not yet in the wallet
inline constexpr const char* kDay = "DAY";         // bonus ladder days collected, 0..6
inline constexpr const char* kArrval = "ARRVAL";   // daily bonuses collected so far
inline constexpr const char* kDbcount = "DBCOUNT"; // launches counted towards the next bonus

// Purchase state of the lockable design items, by part category (sole, upper, design, heel,
// decoration). The sole's items live under "dress", the upper's under "sole".
inline constexpr std::array<const char*, 5> kDesignItemPrefixes = {"dress", "sole", "design",
                                                                   "heel", "decoration"};

// The key of lockable item number 1..4 of a part category 0..4, e.g. "dress1".
inline std::string designItemKey(int category, int number) {
    return std::string(kDesignItemPrefixes.at(static_cast<size_t>(category))) +
           std::to_string(number);
}

} // namespace keys
