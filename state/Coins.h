#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

// The wallet rule every coin scene follows: the wallet is what "coin" holds in the store.
// Something else may change it while a scene is up (the design scene moves mini-game winnings
// in while the next scene fades in), so every payment starts from the value stored at that
// moment, never from a copy the scene read earlier. A scene's copy (and its counter) only
// follows the store: each of these sets it to the new stored value.

// The wallet as stored, for a scene's copy at creation.
int readWallet();

// Pays delta into the stored wallet, animates the coin node into the counter label
// (MyClass::coins) and sets wallet to the new stored value, which it returns. The keys in
// alongside (what the award is for, such as the daily bonus's counters) are written in the
// same batch, before "coin", so a crash keeps both or neither.
int awardCoins(int& wallet, int delta, engine::Node* coin, engine::Label* label,
               std::vector<std::pair<std::string, int>> alongside = {});

// Moves the pending mini-game winnings ("COINS") into the wallet: "coin" grows by "COINS" and
// "COINS" becomes 0 in one write, so a crash can neither lose nor double them; then wallet is
// set to the stored value. Returns true when wallet changed (the counter needs a refresh).
bool absorbPendingCoins(int& wallet);

// Buys an item for price when the stored wallet holds that much: "coin" less the price and
// itemKey = price in one write, so a crash can never take the coins without the item; the coin
// flies into the counter. Sets wallet to the stored value; false (and nothing written) when
// the coins are short.
bool buyWithCoins(int& wallet, const std::string& itemKey, int price, engine::Node* coin,
                  engine::Label* label);
