/*
 * Builds the table of settings rows and the two tab names that the grown-ups' corner draws, and
 * looks a row up by its store key. The table is made once, on the first call of cornerRows(), and
 * kept for the rest of the run, so the pointers cornerRow() gives out stay good. A row carries its
 * own behaviour in small functions: one to run after a new value is picked, others to word a
 * value. The language choices are counted in that first call too, so the engine must know its
 * languages by then.
 */
#include "scenes/front/ParentsCornerRows.h"

#include "app/ChosenLanguage.h"
#include "app/GentleBreak.h"
#include "app/SwitchScan.h"
#include "engine/core/Engine.h"
#include "engine/core/Language.h"
#include "state/ParentSettings.h"

namespace {

// Page numbers double as indexes into cornerPageNames(), so the order there must match, and both
// must stay below kCornerPages.
constexpr int kSoundAndPlay = 0;
constexpr int kTimeAndMore = 1;

std::vector<CornerChoice> scanChoices() {
    // Values are whole tenths of a second, so 15 reads "1.5 s" and 40 reads "4 s"; 0 means off. A
    // new choice must keep to that scale.
    return {{0, "Off"}, {15, "1.5 s"}, {25, "2.5 s"}, {40, "4 s"}};
}

std::vector<CornerChoice> breakChoices() {
    std::vector<CornerChoice> choices;
    // The words are derived from the number, so the list and its captions can't drift apart: a
    // value of 20 would read "20 min", and 0 reads "Off".
    for (const int minutes : parents::kBreakChoices)
        choices.push_back({minutes, minutes == 0 ? "Off" : std::to_string(minutes) + " min"});
    return choices;
}

// The language to follow the device's (0), then every language the game speaks, in the
// order the store counts them.
std::vector<CornerChoice> languageChoices() {
    // Languages are stored one higher than their index, which keeps 0 free for following the
    // device: the language at index 2 is stored as 3. Reordering the engine's list would therefore
    // change what a stored number means.
    std::vector<CornerChoice> choices{{0, ""}};
    for (size_t i = 0; i < engine::languages().size(); ++i)
        choices.push_back({static_cast<int>(i) + 1, engine::languages()[i].code});
    return choices;
}

// A language by its own name, so a grown-up finds theirs whichever language is showing.
std::string languageName(int choice) {
    const auto& all = engine::languages();
    // The lower bound is tested before the cast, so a negative number can't wrap into a huge
    // index. Choice 1 gives the first language; 0 and numbers past the end fall through to the
    // device's language.
    if (choice >= 1 && static_cast<size_t>(choice) <= all.size())
        return all[static_cast<size_t>(choice) - 1].name;
    const engine::LanguageInfo* system =
        engine::findLanguage(engine::Engine::current().systemLanguage());
    // A device language the game doesn't speak yields the first language's name, so the list must
    // hold at least one.
    return system ? system->name : all.front().name;
}

std::vector<CornerRow> makeRows() {
    using R = CornerRow;
    // Fields left out take the defaults of CornerRow: a Switch that reads 0 when the store lacks
    // the key. The named fields must follow the order of their declaration, or the table won't
    // compile.
    return {
        {.page = kSoundAndPlay,
         .icon = "c_parents_voices.png",
         .caption = "Voices",
         .detail = "The shopkeeper's spoken words",
         .key = parents::kVoices,
         .byDefault = 1},
        {.page = kSoundAndPlay,
         .icon = "c_parents_sounds.png",
         .caption = "Sounds",
         .detail = "Every other sound effect",
         .key = parents::kSounds,
         .byDefault = 1},
        {.page = kSoundAndPlay,
         .icon = "c_parents_music.png",
         .caption = "Music",
         .detail = "The tune under the game",
         .key = parents::kMusic,
         .byDefault = 1,
         // Switched off, the music stops at once; switched on, it waits for a scene to start it.
         .changed =
             [](int on) {
                 if (!on)
                     engine::audio().stopBackgroundMusic();
             }},
        {.page = kSoundAndPlay,
         .icon = "c_parents_carry.png",
         .caption = "Tap to carry",
         .detail = "A tap takes a thing where it goes, no dragging",
         .key = parents::kEasyCarry},
        {.page = kSoundAndPlay,
         .icon = "c_parents_gentle.png",
         .caption = "Gentle mini-games",
         .detail = "No clock, and the animal and the flies slower",
         .key = parents::kGentle},

        {.page = kTimeAndMore,
         .icon = "c_parents_exit.png",
         .caption = "Grown-ups quit the game",
         .detail = "Leaving asks the grown-ups' question first",
         .key = parents::kExitGate},
        {.page = kTimeAndMore,
         .icon = "c_parents_break.png",
         .caption = "A quiet break after",
         .detail = "Counted from when you choose",
         .kind = R::Choices,
         .key = parents::kBreak,
         .choices = breakChoices(),
         .changed = [](int) { gentle_break::restartCount(); }},
        {.page = kTimeAndMore,
         .icon = "c_parents_language.png",
         .caption = "Language",
         .detail = "Words and voices, picked here",
         .kind = R::Cycle,
         .key = parents::kLanguage,
         .choices = languageChoices(),
         .changed = [](int) { chosen_language::useChosen(); },
         .nameOf = languageName,
         .detailOf = [](int choice) { return choice == 0 ? "As on this device" : ""; }},
        {.page = kTimeAndMore,
         .icon = "c_parents_scan.png",
         .caption = "Switch scanning",
         .detail = "The ring moves on by itself",
         .kind = R::Choices,
         .key = parents::kScan,
         .choices = scanChoices(),
         .changed = [](int) { switch_scan::apply(); }},
        // The fresh start stays the last row (the corner keeps it in the page's bottom slot).
        {.page = kTimeAndMore,
         .icon = "c_parents_reset.png",
         .caption = "Start afresh",
         .detail = "Erases the child's coins and progress",
         .kind = R::FreshStart},
    };
}

} // namespace

const std::array<std::string, kCornerPages>& cornerPageNames() {
    static const std::array<std::string, kCornerPages> names{"Sound and play", "Time and more"};
    return names;
}

const std::vector<CornerRow>& cornerRows() {
    // A local static is filled on the first call, after start-up, and never altered afterwards.
    static const std::vector<CornerRow> rows = makeRows();
    return rows;
}

const CornerRow* cornerRow(const std::string& key) {
    // A plain walk in table order: the first match wins, so a key should stand in one row only. An
    // unknown key gives nullptr, which callers must check.
    for (const CornerRow& row : cornerRows())
        if (row.key == key)
            return &row;
    return nullptr;
}
