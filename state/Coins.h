#pragma once

namespace engine {
class Label;
class Node;
} // namespace engine

// The wallet rule every coin scene follows: it keeps a copy of "coin", and on an award or a
// purchase changes the copy, flies the coin into the counter, writes the copy and reads it
// straight back, so the copy always holds what the store holds.

// The wallet as stored, for a scene's copy at creation.
int readWallet();

// Adds delta (negative for a purchase) to the scene's copy, animates the coin node into the
// counter label (MyClass::coins), writes "coin" and reads it back into the copy. Returns the
// new copy.
int awardCoins(int& copy, int delta, engine::Node* coin, engine::Label* label);

// Moves the pending mini-game winnings ("COINS") into the wallet: "coin" becomes "COINS" plus
// the copy and "COINS" becomes 0 in one write, so a crash can neither lose nor double them;
// then the copy is read back. Returns true when the copy changed (the counter needs a refresh).
bool absorbPendingCoins(int& copy);
