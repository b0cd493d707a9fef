#pragma once

#include <array>

namespace engine {
class SettingsStore;
}

// What grown-ups choose in their corner, kept in the settings store beside the game's own keys.
// Every key starts with "parent_" and an absent key reads as its default: the game as it
// always was (every sound and the music on, carrying by dragging, no break, timed mini-games,
// an exit anyone can take).
namespace parents {

inline constexpr const char* kVoices = "parent_voices";        // 1: the spoken lines play
inline constexpr const char* kSounds = "parent_sounds";        // 1: every other sound effect
inline constexpr const char* kMusic = "parent_music";          // 1: background music may play
inline constexpr const char* kEasyCarry = "parent_easy_carry"; // 1: a tap carries a thing home
inline constexpr const char* kBreak = "parent_break";          // minutes of play before a break
inline constexpr const char* kGentle = "parent_gentle";        // 1: mini-games without a clock
inline constexpr const char* kExitGate = "parent_exit_gate";   // 1: quitting asks the grown-up gate
inline constexpr const char* kLanguage = "parent_language";    // 0: the system's; n: the n-th
inline constexpr const char* kScan = "parent_scan"; // tenths of a second a switch scan waits

// The break lengths a grown-up can pick, in minutes; 0 is no break.
inline constexpr std::array<int, 4> kBreakChoices{0, 15, 30, 60};
// The switch scan's steps a grown-up can pick, in tenths of a second; 0 is no scan.
inline constexpr std::array<int, 4> kScanChoices{0, 15, 25, 40};

// What every grown-up key begins with: a fresh start keeps them all.
inline constexpr const char* kPrefix = "parent_";

// The switches and their ranges go into the store with the game's other key ranges.
void applyRanges(engine::SettingsStore& store);

bool voicesOn();
bool soundsOn();
bool musicOn();
bool easyCarry();
bool gentleGames();
bool exitGated();
// Minutes of play before a break, or 0 for none (also for a stored length not on offer).
int breakMinutes();
// Seconds between the focus ring's steps of a switch scan, or 0 for none (also for a stored
// value not on offer).
double scanSeconds();

} // namespace parents
