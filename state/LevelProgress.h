#pragma once

// Level progress of the shoe design: "lock" counts the orders served in the current cycle of
// ten. The level selection opens levels 1 .. "lock" + 1.

inline constexpr int kLevelCount = 10;

// How many level buttons show open for a stored "lock" value (a negative value opens level 1).
int openLevels(int lock);

// The level selection's read of "lock" at creation: a full cycle (exactly 10) is written back
// as 0 so the next visit starts again, but this visit still shows all ten open. Returns the
// value read.
int readLevelLockForSelection();

// The checkout counter's next button: "lock" becomes old + 1, and when old was 10 or more the
// cycle wraps to 0. Returns true when it wrapped (the counter then goes home).
bool countServedOrder();
