/*
 * Builds short sound effects in code, each looked up by name. makeEffect finds the name in a fixed
 * table, runs the function stored there and brings the result to a common level. Each of those
 * functions starts a signal of fixed length and mixes tones and noise bursts into it, placed by
 * start time in seconds. There is no shared state except the table, which does not change once
 * built, and random choices come from fixed seeds. A new sound needs both a function and a table
 * entry to be reachable.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace audiogen {

namespace {

// Samples per second, shared by all the signals here so that their times in seconds mean the same.
constexpr int kRate = 44100;

// A short broadband tick on top of the attack, so taps and clicks feel crisp.
void addTick(Signal& s, double at, double gain, uint32_t seed) {
    // lowHz is above highHz here, so the two are not an ordered pair and must not be swapped or
    // sorted. Designated initializers have to follow the struct's field order, and fields left out
    // take their defaults, as in all the calls below.
    addNoise(s, {.start = at,
                 .length = 0.012,
                 .lowHz = 4000,
                 .highHz = 2500,
                 .q = 0.8,
                 .gain = gain,
                 .attack = 0.0005,
                 .decay = 0.003,
                 .seed = seed});
}

// The tick and the tone both start at 0 and are heard as one hit. The seed differs from those of
// the other noises in these recipes, so the bursts need not share one noise pattern.
Signal click() {
    Signal s(kRate, 0.09);
    addTick(s, 0, 0.6, 11);
    addTone(s,
            {.length = 0.06, .f0 = 1500, .f1 = 1100, .gain = 0.5, .attack = 0.001, .decay = 0.012});
    return s;
}

// Things sliding into place: a rising whoosh with a soft landing bump.
Signal slide() {
    Signal s(kRate, 0.4);
    addNoise(s, {.length = 0.3,
                 .lowHz = 500,
                 .highHz = 3000,
                 .q = 1.5,
                 .gain = 0.6,
                 .attack = 0.15,
                 .decay = 0.08,
                 .seed = 21});
    // The bump starts at 0.22 s, while the whoosh still runs until 0.3 s, so the landing grows out
    // of the movement without a gap.
    addTone(s, {.start = 0.22,
                .length = 0.16,
                .f0 = 260,
                .f1 = 180,
                .wave = Wave::Sine,
                .gain = 0.5,
                .attack = 0.004,
                .decay = 0.05});
    return s;
}

// Two steady notes, B5 and then E6, a fourth higher. The second starts at 0.075 s, 5 ms before the
// first ends, so there is no silence between them, and it is the one that rings on.
Signal coin() {
    Signal s(kRate, 0.5);
    addTone(s, {.length = 0.08,
                .f0 = 988,
                .f1 = 988,
                .wave = Wave::Soft,
                .gain = 0.35,
                .attack = 0.002,
                .decay = 0.5});
    addTone(s, {.start = 0.075,
                .length = 0.42,
                .f0 = 1319,
                .f1 = 1319,
                .wave = Wave::Soft,
                .gain = 0.35,
                .attack = 0.002,
                .decay = 0.14});
    return s;
}

// The hint hand's first showing: two soft rising notes, quieter than any button.
Signal hint() {
    Signal s(kRate, 0.6);
    addTone(s, {.length = 0.18,
                .f0 = 784,
                .f1 = 784,
                .wave = Wave::Soft,
                .gain = 0.22,
                .attack = 0.02,
                .decay = 0.12});
    // This note enters at 0.16 s, 0.02 s before the first one ends, so the two join smoothly. The
    // pitches are G5 and C6.
    addTone(s, {.start = 0.16,
                .length = 0.4,
                .f0 = 1047,
                .f1 = 1047,
                .wave = Wave::Soft,
                .gain = 0.22,
                .attack = 0.02,
                .decay = 0.2});
    return s;
}

// A bubble bursting: a quick downward blip.
Signal pop() {
    Signal s(kRate, 0.16);
    addTone(s,
            {.length = 0.09, .f0 = 1100, .f1 = 240, .gain = 0.7, .attack = 0.001, .decay = 0.03});
    // The tick sharpens the start only: it lasts 12 ms of the tone's 90.
    addTick(s, 0, 0.3, 31);
    return s;
}

// Something appearing: an upward "bloop".
Signal popUp() {
    Signal s(kRate, 0.25);
    addTone(s, {.length = 0.2,
                .f0 = 280,
                .f1 = 1300,
                .wave = Wave::Triangle,
                .gain = 0.6,
                .attack = 0.01,
                .decay = 0.09});
    return s;
}

// Rubbish falling into the bin: a thud and some rattling bits.
Signal trash() {
    Signal s(kRate, 0.5);
    addTone(s, {.length = 0.22, .f0 = 140, .f1 = 55, .gain = 0.8, .attack = 0.002, .decay = 0.07});
    addNoise(s, {.length = 0.1,
                 .lowHz = 400,
                 .highHz = 200,
                 .q = 0.7,
                 .gain = 0.5,
                 .attack = 0.001,
                 .decay = 0.03,
                 .seed = 41});
    // One generator with a fixed seed feeds the whole loop, two draws per bit: first the start
    // time, then the pitch. Adding, removing or reordering a draw changes all the draws after it.
    Rng rng(42);
    for (int k = 0; k < 5; ++k) {
        // The bits are nominally 0.06 s apart and the random part adds an uneven rattle. The gain
        // falls with k from 0.35 to 0.15, so the bits die away.
        const double at = 0.06 + 0.06 * k + 0.03 * rng.uniform();
        // Writing 43u keeps the seed's sum unsigned, since a run-time int put into an unsigned
        // field inside braces is a narrowing error. The bits use seeds 43 to 47, clear of 41 and
        // 42 above.
        addNoise(s, {.start = at,
                     .length = 0.05,
                     .lowHz = 2500 + 1500 * rng.uniform(),
                     .highHz = 2000,
                     .q = 4,
                     .gain = 0.35 - 0.05 * k,
                     .attack = 0.001,
                     .decay = 0.012,
                     .seed = 43u + k});
    }
    return s;
}

// A cloth rubbing: two swishes, back and forth.
Signal rub() {
    Signal s(kRate, 0.46);
    addNoise(s, {.length = 0.2,
                 .lowHz = 900,
                 .highHz = 1800,
                 .q = 1.2,
                 .gain = 0.6,
                 .attack = 0.08,
                 .decay = 0.08,
                 .seed = 51});
    // The way back: the frequencies now go from high to low where the first swish had them low to
    // high. It starts 0.02 s after the first ends, which separates the strokes.
    addNoise(s, {.start = 0.22,
                 .length = 0.22,
                 .lowHz = 1800,
                 .highHz = 1000,
                 .q = 1.2,
                 .gain = 0.55,
                 .attack = 0.08,
                 .decay = 0.08,
                 .seed = 52});
    return s;
}

// Twinkling: bell pings on a pentatonic scale, high and bright.
Signal sparkle() {
    Signal s(kRate, 0.9);
    // MIDI note numbers for C, D, E, G and A over two octaves. Notes of this scale go well
    // together, which matters because the order is random and neighbouring pings overlap.
    const double notes[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Rng rng(61);
    for (int k = 0; k < 9; ++k) {
        // The 8 must match the number of entries in notes. The same note can come up twice in a
        // row.
        const double note = notes[rng.next() % 8];
        // Pings start 0.07 s apart but last 0.22 s, so up to four sound at once. The last starts
        // at 0.56 s and ends at 0.78 s, within the 0.9 s signal.
        addTone(s, {.start = 0.07 * k,
                    .length = 0.22,
                    .f0 = midiHz(note),
                    .f1 = midiHz(note),
                    .wave = Wave::Bell,
                    .gain = 0.3,
                    .attack = 0.002,
                    .decay = 0.06});
    }
    return s;
}

// A finished scene: a quick "ta-da" over a small crowd cheering.
Signal cheers() {
    Signal s(kRate, 1.8);
    // C major broken upwards: C5, E5, G5, C6. The first three are short steps and the fourth is
    // held for a second.
    const double arpeggio[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        addTone(s, {.start = 0.09 * k,
                    .length = k == 3 ? 1.0 : 0.2,
                    .f0 = midiHz(arpeggio[k]),
                    .f1 = midiHz(arpeggio[k]),
                    .wave = Wave::Soft,
                    .gain = 0.25,
                    .attack = 0.005,
                    .decay = k == 3 ? 0.5 : 0.15});
    }
    for (double note : {60.0, 64.0, 67.0}) {
        // The chord an octave below the arpeggio's first three notes enters at 0.27 s, exactly
        // with its last note (3 x 0.09). If the arpeggio's spacing changes, this start has to
        // follow.
        addTone(s, {.start = 0.27,
                    .length = 1.0,
                    .f0 = midiHz(note),
                    .f1 = midiHz(note),
                    .wave = Wave::Triangle,
                    .gain = 0.15,
                    .attack = 0.01,
                    .decay = 0.5});
    }
    // The crowd is noise with a slow 0.3 s attack, so it swells in under the notes, and a 7 Hz
    // tremolo makes it flutter. It ends at 1.75 s, just inside the 1.8 s signal.
    addNoise(s, {.start = 0.1,
                 .length = 1.65,
                 .lowHz = 1200,
                 .highHz = 900,
                 .q = 0.9,
                 .gain = 0.45,
                 .attack = 0.3,
                 .decay = 0.9,
                 .tremoloHz = 7,
                 .tremoloDepth = 0.5,
                 .seed = 71});
    return s;
}

// Not enough coins yet: a soft, low "uh-oh" on a wooden bar, two notes a minor third apart
// that ring out and fade, a shrug rather than a buzzer.
Signal wrong() {
    Signal s(kRate, 0.62);
    addTone(s, {.length = 0.22,
                .f0 = midiHz(67),
                .f1 = midiHz(67),
                .wave = Wave::Sine,
                .gain = 0.5,
                .attack = 0.012,
                .decay = 0.09});
    // The second note is three semitones below the first. Its end pitch of 63.6 lets it sag by
    // less than half a semitone, which midiHz allows by taking fractional notes.
    addTone(s, {.start = 0.2,
                .length = 0.4,
                .f0 = midiHz(64),
                .f1 = midiHz(63.6),
                .wave = Wave::Sine,
                .gain = 0.5,
                .attack = 0.012,
                .decay = 0.13});
    // A quiet octave above gives the bars their woody colour without any edge.
    addTone(s, {.length = 0.12,
                .f0 = midiHz(79),
                .f1 = midiHz(79),
                .gain = 0.08,
                .attack = 0.004,
                .decay = 0.03});
    // Note 76 is 64 plus 12 and starts with the second note, as 79 is 67 plus 12 for the first.
    // Moving either main note means moving its octave too.
    addTone(s, {.start = 0.2,
                .length = 0.15,
                .f0 = midiHz(76),
                .f1 = midiHz(76),
                .gain = 0.08,
                .attack = 0.004,
                .decay = 0.04});
    return s;
}

// One plain beep at a constant pitch. The decay of 1.0 is far longer than the tone's 0.14 s, so it
// is the length that ends the beep.
Signal scanner() {
    Signal s(kRate, 0.2);
    addTone(s,
            {.length = 0.14, .f0 = 1850, .f1 = 1850, .gain = 0.5, .attack = 0.002, .decay = 1.0});
    return s;
}

// The card machine: a buzzing print-out, then two confirming beeps.
Signal machine() {
    Signal s(kRate, 1.15);
    addTone(s, {.length = 0.7,
                .f0 = 110,
                .f1 = 110,
                .wave = Wave::Soft,
                .gain = 0.25,
                .attack = 0.03,
                .decay = 2.0});
    // This noise runs alongside the tone for the same 0.7 s. The 24 Hz tremolo at depth 0.9 nearly
    // silences it between pulses, about 17 in all, which gives the chatter of printing.
    addNoise(s, {.length = 0.7,
                 .lowHz = 1800,
                 .highHz = 1800,
                 .q = 2,
                 .gain = 0.4,
                 .attack = 0.03,
                 .decay = 2.0,
                 .tremoloHz = 24,
                 .tremoloDepth = 0.9,
                 .seed = 81});
    // Both beeps come after the buzz has ended at 0.7 s. The first stops at 0.88 s, leaving 0.07 s
    // of silence before the second.
    for (double at : {0.78, 0.95}) {
        addTone(s, {.start = at,
                    .length = 0.1,
                    .f0 = 1250,
                    .f1 = 1250,
                    .gain = 0.45,
                    .attack = 0.002,
                    .decay = 1.0});
    }
    return s;
}

// The mini-game hub greets a choice: two rising bell notes.
Signal choose() {
    Signal s(kRate, 0.6);
    addTone(s, {.length = 0.3,
                .f0 = midiHz(79),
                .f1 = midiHz(79),
                .wave = Wave::Bell,
                .gain = 0.4,
                .attack = 0.003,
                .decay = 0.12});
    // Seven semitones above the first note, a fifth. It enters at 0.12 s while the first still
    // rings, so the two blend.
    addTone(s, {.start = 0.12,
                .length = 0.46,
                .f0 = midiHz(86),
                .f1 = midiHz(86),
                .wave = Wave::Bell,
                .gain = 0.4,
                .attack = 0.003,
                .decay = 0.16});
    return s;
}

// The mini-games' own click: a wooden knock, rounder than the shop's.
Signal woodClick() {
    Signal s(kRate, 0.1);
    // The same kind of tick as in the other click, but with less gain, under a lower triangle
    // tone.
    addTick(s, 0, 0.4, 91);
    addTone(s, {.length = 0.07,
                .f0 = 720,
                .f1 = 650,
                .wave = Wave::Triangle,
                .gain = 0.6,
                .attack = 0.001,
                .decay = 0.015});
    return s;
}

// A pair found: a rising major chime.
Signal match() {
    Signal s(kRate, 0.8);
    // An E major chord spread upwards: E5, G sharp 5, B5, E6.
    const double notes[] = {76, 80, 83, 88};
    for (int k = 0; k < 4; ++k) {
        // Each note is shortened by its own delay, so all four stop together at 0.8 s, exactly
        // where the signal ends. For k = 3 that is a start of 0.18 s and a length of 0.62 s.
        // Changing the 0.06 means changing it in both places.
        addTone(s, {.start = 0.06 * k,
                    .length = 0.8 - 0.06 * k,
                    .f0 = midiHz(notes[k]),
                    .f1 = midiHz(notes[k]),
                    .wave = Wave::Bell,
                    .gain = 0.3,
                    .attack = 0.002,
                    .decay = 0.2});
    }
    return s;
}

// A wrong swipe: a gentle "boo-boop", sliding down and fading, that says "try again".
Signal fail() {
    Signal s(kRate, 0.6);
    // Both notes slide down within themselves, this one by four semitones and the next by two. The
    // second starts 0.02 s before the first ends.
    addTone(s, {.length = 0.2,
                .f0 = midiHz(71),
                .f1 = midiHz(67),
                .wave = Wave::Sine,
                .gain = 0.5,
                .attack = 0.015,
                .decay = 0.1});
    addTone(s, {.start = 0.18,
                .length = 0.4,
                .f0 = midiHz(64),
                .f1 = midiHz(62),
                .wave = Wave::Triangle,
                .gain = 0.35,
                .attack = 0.015,
                .decay = 0.14});
    return s;
}

// Time is up: a short brass-like fanfare.
Signal fanfare() {
    Signal s(kRate, 1.35);
    const double notes[] = {67, 72, 76, 79};
    // The starts are 0.15 s apart and the first three notes last 0.15 s, so each gives way to the
    // next without overlapping.
    const double starts[] = {0, 0.15, 0.3, 0.45};
    for (int k = 0; k < 4; ++k) {
        // The last note, k = 3, is the held one: it is longer and alone gets a vibrato rate, while
        // the others have a rate of 0.
        addTone(s, {.start = starts[k],
                    .length = k == 3 ? 0.88 : 0.15,
                    .f0 = midiHz(notes[k]),
                    .f1 = midiHz(notes[k]),
                    .wave = Wave::Soft,
                    .gain = 0.35,
                    .attack = 0.012,
                    .decay = k == 3 ? 0.7 : 1.0,
                    .vibratoHz = k == 3 ? 5.0 : 0.0,
                    .vibratoDepth = 0.006});
    }
    // A G3 two octaves below the final G5, with the same start and length, so both must be changed
    // together.
    addTone(s, {.start = 0.45,
                .length = 0.88,
                .f0 = midiHz(55),
                .f1 = midiHz(55),
                .wave = Wave::Triangle,
                .gain = 0.3,
                .attack = 0.01,
                .decay = 0.7});
    return s;
}

// The last seconds: a clock tick.
Signal tick() {
    Signal s(kRate, 0.12);
    // The bare tick gives the edge, and the tone below adds a short body that drops slightly in
    // pitch.
    addTick(s, 0, 0.5, 101);
    addTone(s, {.length = 0.05,
                .f0 = 1000,
                .f1 = 950,
                .wave = Wave::Triangle,
                .gain = 0.5,
                .attack = 0.0005,
                .decay = 0.01});
    return s;
}

// Shared by the two button taps, which differ in pitch and noise seed. The tone falls to 80
// percent of hz, so 520 ends at 416 and 780 at 624.
Signal tap(double hz, uint32_t seed) {
    Signal s(kRate, 0.12);
    addTick(s, 0, 0.25, seed);
    addTone(
        s,
        {.length = 0.09, .f0 = hz, .f1 = hz * 0.8, .gain = 0.6, .attack = 0.001, .decay = 0.025});
    return s;
}

// A fly swatted: a slap, then the fly's buzz dying away; each fly buzzes at its own pitch.
Signal swat(double buzzHz, uint32_t seed) {
    Signal s(kRate, 0.6);
    addNoise(s, {.length = 0.08,
                 .lowHz = 1500,
                 .highHz = 500,
                 .q = 0.7,
                 .gain = 0.9,
                 .attack = 0.0005,
                 .decay = 0.025,
                 .seed = seed});
    // A low thud under the slap, starting at the same moment to give the hit some weight.
    addTone(s, {.length = 0.12, .f0 = 160, .f1 = 60, .gain = 0.6, .attack = 0.001, .decay = 0.04});
    // The buzz starts at 0.08 s, just as the slap's noise ends, and sinks to 45 percent of its
    // pitch: 240 Hz ends at 108. The fast 40 Hz vibrato roughens it into an insect's sound.
    addTone(s, {.start = 0.08,
                .length = 0.5,
                .f0 = buzzHz,
                .f1 = buzzHz * 0.45,
                .wave = Wave::Soft,
                .gain = 0.18,
                .attack = 0.01,
                .decay = 0.2,
                .vibratoHz = 40,
                .vibratoDepth = 0.08});
    return s;
}

// The table is built on the first call and then lives until the program ends, so the returned
// reference stays valid. It stores functions, not finished signals, so nothing is synthesised
// until an effect is asked for. Names are matched exactly, including case, and if a name were
// listed twice the map would silently keep just one entry. The lambdas fix the arguments of tap
// and swat so that these fit the same signature.
const std::map<std::string, std::function<Signal()>>& recipes() {
    static const std::map<std::string, std::function<Signal()>> table = {
        {"click", click},
        {"slide", slide},
        {"coin", coin},
        {"pop", pop},
        {"hint", hint},
        {"popUp", popUp},
        {"trash", trash},
        {"rub", rub},
        {"sparkle", sparkle},
        {"cheers", cheers},
        {"wrong", wrong},
        {"scanner", scanner},
        {"machine", machine},
        {"choose", choose},
        {"woodClick", woodClick},
        {"match", match},
        {"fail", fail},
        {"fanfare", fanfare},
        {"tick", tick},
        {"tapLow", [] { return tap(520, 111); }},
        {"tapHigh", [] { return tap(780, 112); }},
        {"swat1", [] { return swat(240, 121); }},
        {"swat2", [] { return swat(300, 122); }},
        {"swat3", [] { return swat(190, 123); }},
    };
    return table;
}

} // namespace

// Looks the name up without making any sound, so a caller can test a name first and avoid the
// exception from makeEffect.
bool hasEffect(const std::string& recipe) {
    return recipes().contains(recipe);
}

// Synthesises the effect anew on each call and returns it by value, so the caller owns the result.
// An unknown name throws before any work is done.
Signal makeEffect(const std::string& recipe) {
    // Both calls to recipes() return the same table, which is what makes comparing this iterator
    // with end() valid.
    const auto it = recipes().find(recipe);
    if (it == recipes().end()) {
        throw std::invalid_argument("unknown effect recipe \"" + recipe + "\"");
    }
    Signal s = it->second();
    // Since the finished mix is levelled here, the gains inside a recipe matter mainly in relation
    // to each other.
    normalize(s, 0.89f); // the level is set later, with every other sound's
    return s;
}

} // namespace audiogen
