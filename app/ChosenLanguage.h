#pragma once

#include <string>

// The language the game speaks to the family: the one a grown-up picked in the corner, else the
// system's, else English. Its words come from its catalog in the pack, its pictures and voice
// lines from its folder of the pack.
namespace chosen_language {

// Chooses the language at start, puts it to use and traces it, with the language the voice
// lines are spoken in.
void start();

// The corner's choice: 0 follows the system; n is the n-th language of engine::languages()
// counting from 1.
int choice();
// Stores a grown-up's choice and speaks that language from now on.
void choose(int setting);
// Speaks the language the store's choice says from now on (after the corner stored it).
void useChosen();

// The language the voice lines are spoken in: "en", the language itself when the pack has its
// lines, or "none" (then no voice line plays, rather than one in another language).
std::string voice();
// Whether a voice line may play: only one in the voice's language.
bool voiceLinePlays(const std::string& file);

} // namespace chosen_language
