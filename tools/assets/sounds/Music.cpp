/*
 * Synthesizes background loops from note strings kept in a table. Making a tune parses its melody
 * and bass, checks that both last exactly as long as the loop, and then renders melody, bass and
 * optional drums into one signal, which is normalized at the end. Lengths are counted in beats
 * until the tempo turns them into seconds, so a tune can change speed without any change to its
 * notes.
 */
#include "Music.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace audiogen {

namespace {

// Samples at this rate can hold frequencies up to half of it, 11025 Hz; the 8000 Hz used for the
// hat lies below that.
constexpr int kRate = 22050;

// A tune is written as a line of notes per voice: "C5:1" is C in octave 5 for one beat,
// "F#4:.5" half a beat, "R:2" a two-beat rest. The whole loop is `beats` long.
struct Tune {
    double bpm;
    // Must equal the sum of the note lengths in melody and in bass, rests included; makeTune
    // throws otherwise. A voice that ends early therefore needs a closing rest such as "R:1".
    double beats;
    std::string melody;
    std::string bass;
    // On by default, so a table entry only names it to switch the drums off, as the lullaby does.
    bool drums = true;
};

const std::map<std::string, Tune>& tunes() {
    // Built once, on first use, and never changed, so the reference makeTune keeps into it stays
    // valid.
    static const std::map<std::string, Tune> table = {
        // The shop: a bright walk in C major, 8 bars.
        {"main",
         {120, 32,
          "C5:.5 E5:.5 G5:1 E5:.5 G5:.5 A5:1 "
          "G5:1 E5:1 C5:1 D5:1 "
          "E5:.5 F5:.5 G5:1 A5:.5 G5:.5 F5:1 "
          "E5:2 D5:2 "
          "C5:.5 E5:.5 G5:1 E5:.5 G5:.5 C6:1 "
          "B5:1 A5:1 G5:1 A5:1 "
          "F5:.5 A5:.5 G5:1 E5:.5 D5:.5 E5:1 "
          "C5:3 R:1",
          "C3:1 G3:1 C3:1 G3:1 C3:1 G3:1 E3:1 G3:1 "
          "F2:1 C3:1 F2:1 C3:1 G2:1 D3:1 G2:1 D3:1 "
          "C3:1 G3:1 C3:1 G3:1 A2:1 E3:1 G2:1 D3:1 "
          "F2:1 C3:1 G2:1 D3:1 C3:1 G2:1 C3:1 R:1"}},
        // The mini-games: quicker and bouncier, in G major, 12 bars.
        {"minigame",
         {140, 48,
          "G5:.5 G5:.5 D5:.5 G5:.5 B5:1 A5:1 "
          "G5:.5 F#5:.5 E5:.5 F#5:.5 G5:1 D5:1 "
          "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 "
          "A5:1 B5:.5 A5:.5 D5:2 "
          "G5:.5 G5:.5 D5:.5 G5:.5 B5:1 A5:1 "
          "G5:.5 F#5:.5 E5:.5 F#5:.5 G5:1 D5:1 "
          "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 B5:1 "
          "G5:3 R:1 "
          "B5:.5 C6:.5 D6:1 B5:.5 G5:.5 B5:1 "
          "C6:.5 B5:.5 A5:1 F#5:.5 A5:.5 D5:1 "
          "E5:.5 F#5:.5 G5:.5 A5:.5 B5:1 A5:1 "
          "G5:2 R:2",
          "G2:.5 G3:.5 D3:.5 G3:.5 G2:.5 G3:.5 D3:.5 G3:.5 "
          "D3:.5 A3:.5 F#3:.5 A3:.5 G2:.5 G3:.5 D3:.5 G3:.5 "
          "C3:.5 G3:.5 E3:.5 G3:.5 C3:.5 G3:.5 E3:.5 G3:.5 "
          "D3:.5 A3:.5 F#3:.5 A3:.5 D3:.5 A3:.5 F#3:.5 A3:.5 "
          "G2:.5 G3:.5 D3:.5 G3:.5 G2:.5 G3:.5 D3:.5 G3:.5 "
          "D3:.5 A3:.5 F#3:.5 A3:.5 G2:.5 G3:.5 D3:.5 G3:.5 "
          "C3:.5 G3:.5 E3:.5 G3:.5 D3:.5 A3:.5 F#3:.5 A3:.5 "
          "G2:.5 G3:.5 D3:.5 G3:.5 G2:1 R:1 "
          "G2:.5 G3:.5 D3:.5 G3:.5 G2:.5 G3:.5 D3:.5 G3:.5 "
          "D3:.5 A3:.5 F#3:.5 A3:.5 D3:.5 A3:.5 F#3:.5 A3:.5 "
          "C3:.5 G3:.5 E3:.5 G3:.5 D3:.5 A3:.5 F#3:.5 A3:.5 "
          "G2:.5 G3:.5 D3:.5 G3:.5 G2:1 R:1"}},
        // The break: a slow lullaby in F major, 4 bars of three, no drums.
        {"lullaby",
         {66, 24,
          "C5:2 A4:1 F4:2 A4:1 G4:1 A4:1 Bb4:1 A4:3 "
          "C5:2 A4:1 G4:2 E4:1 F4:3 R:3",
          "F3:3 F3:3 C3:3 F3:3 F3:3 C3:3 F3:3 R:3", false}},
    };
    return table;
}

struct Note {
    double midi; // < 0 for a rest
    double beats;
};

// Parses "C#5:.5"-style notes; a malformed note is a mistake in this file, so it throws.
std::vector<Note> parseVoice(const std::string& text) {
    // Semitones above C within one octave; the gaps are the black keys, reached with "#" or "b".
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto colon = word.find(':');
        // A colon in first place would leave the pitch empty, and the code below reads its first
        // character unchecked.
        if (colon == std::string::npos || colon == 0) {
            throw std::logic_error("bad note \"" + word + "\"");
        }
        const std::string pitch = word.substr(0, colon);
        // stod reads ".5" as 0.5 and throws std::invalid_argument itself when no number follows
        // the colon.
        const double beats = std::stod(word.substr(colon + 1));
        if (pitch == "R") {
            notes.push_back({-1, beats});
            continue;
        }
        size_t i = 0;
        const auto step = steps.find(pitch[i++]);
        if (step == steps.end()) {
            throw std::logic_error("bad note \"" + word + "\"");
        }
        int semitone = step->second;
        // Case tells the flat sign from the note: in "Bb4" the "B" is the step, 11, and the "b"
        // lowers it to 10.
        if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
            semitone += pitch[i++] == '#' ? 1 : -1;
        }
        // Exactly one digit must be left, which limits octaves to 0 through 9 and rejects a second
        // sharp or flat.
        if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) {
            throw std::logic_error("bad note \"" + word + "\"");
        }
        // MIDI numbering with C4 as 60. "A4" gives 12 * (4 + 1) + 9 = 69 and "F#4" gives 60 + 6 =
        // 66.
        notes.push_back({12.0 * (pitch[i] - '0' + 1) + semitone, beats});
    }
    return notes;
}

// The caller compares this sum with ==. That works because whole and half beats are exact in
// binary; lengths such as .1 or a third would bring rounding errors and could fail the check.
double totalBeats(const std::vector<Note>& notes) {
    double beats = 0;
    for (const Note& n : notes) {
        beats += n.beats;
    }
    return beats;
}

// Lays the notes of one voice end to end from the start of the signal. Equal start and end
// frequencies hold each pitch steady.
void play(Signal& s, const std::vector<Note>& notes, double beatSeconds, Wave wave, double gain,
          double decay) {
    double at = 0;
    for (const Note& n : notes) {
        if (n.midi >= 0) {
            const double f = midiHz(n.midi);
            // The tone takes 92% of its slot, which leaves a small gap so that repeated notes stay
            // apart: one beat at 120 bpm is 0.5 s, of which 0.46 s sounds.
            addTone(s, {.start = at,
                        .length = n.beats * beatSeconds * 0.92,
                        .f0 = f,
                        .f1 = f,
                        .wave = wave,
                        .gain = gain,
                        .attack = 0.01,
                        .decay = decay});
        }
        // Moves on by the full length, and for rests too, so the gap never shifts later notes.
        at += n.beats * beatSeconds;
    }
}

// A soft kick on the beat and a light hat between beats keep little feet moving.
void drums(Signal& s, double beats, double beatSeconds) {
    for (int b = 0; b < int(beats); ++b) {
        const double at = b * beatSeconds;
        // The kick falls on beats 0, 2, 4 and so on, while the hat below follows every beat, half
        // a beat later.
        if (b % 2 == 0) {
            addTone(s, {.start = at,
                        .length = 0.12,
                        .f0 = 110,
                        .f1 = 45,
                        .gain = 0.35,
                        .attack = 0.002,
                        .decay = 0.05});
        }
        // The seed depends only on the beat: the 32 beats of "main" use 200 to 231. Each hat thus
        // has its own seed, and a tune gets the same ones on every run.
        addNoise(s, {.start = at + beatSeconds / 2,
                     .length = 0.04,
                     .lowHz = 8000,
                     .highHz = 7000,
                     .q = 1.0,
                     .gain = 0.12,
                     .attack = 0.001,
                     .decay = 0.012,
                     .seed = 200u + unsigned(b)});
    }
}

} // namespace

bool hasTune(const std::string& tune) {
    return tunes().contains(tune);
}

Signal makeTune(const std::string& tune) {
    const auto it = tunes().find(tune);
    if (it == tunes().end()) {
        throw std::invalid_argument("unknown tune \"" + tune + "\"");
    }
    const Tune& t = it->second;
    // At 120 bpm a beat lasts 0.5 s, so the 32 beats of "main" make a loop of 16 s.
    const double beatSeconds = 60.0 / t.bpm;
    const auto melody = parseVoice(t.melody);
    const auto bass = parseVoice(t.bass);
    // Both voices must fill the loop exactly, or the music stumbles where it wraps around.
    if (totalBeats(melody) != t.beats || totalBeats(bass) != t.beats) {
        throw std::logic_error("tune \"" + tune + "\" does not fill its " +
                               std::to_string(int(t.beats)) + " beats");
    }
    Signal s(kRate, t.beats * beatSeconds);
    play(s, melody, beatSeconds, Wave::Soft, 0.22, 0.5);
    play(s, bass, beatSeconds, Wave::Triangle, 0.3, 0.8);
    if (t.drums) {
        drums(s, t.beats, beatSeconds);
    }
    // Comes last so that it works on the finished mix and not on a single voice.
    normalize(s, 0.8f);
    return s;
}

} // namespace audiogen
