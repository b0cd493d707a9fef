#include "scenes/front/ParentsCornerRows.h"

#include "app/GentleBreak.h"
#include "engine/core/Engine.h"
#include "state/ParentSettings.h"

namespace {

constexpr int kSoundAndPlay = 0;
constexpr int kTimeAndMore = 1;

std::vector<CornerChoice> breakChoices() {
    std::vector<CornerChoice> choices;
    for (const int minutes : parents::kBreakChoices)
        choices.push_back({minutes, minutes == 0 ? "Off" : std::to_string(minutes) + " min"});
    return choices;
}

std::vector<CornerRow> makeRows() {
    using R = CornerRow;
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
    static const std::vector<CornerRow> rows = makeRows();
    return rows;
}

const CornerRow* cornerRow(const std::string& key) {
    for (const CornerRow& row : cornerRows())
        if (row.key == key)
            return &row;
    return nullptr;
}
