// Writes the sounds, particle descriptions and fonts of the asset pack from the manifest:
//   tiptoe_audio_gen <manifest> <pack folder> [text2wave program] [--levels FILE] [--words DIR]
// Either every file is written, or none is and the pack stays as it was. --levels writes the
// measured loudness of every sound as a table, for people checking the mix. --words speaks the
// voice lines again in every language that has a voice (Voices.cpp), with the words of its
// catalog DIR/<language>.po, into the pack's lang/<language>/ under the same names.

#include "Effects.h"
#include "Fonts.h"
#include "Loudness.h"
#include "Manifest.h"
#include "Mp3Encoder.h"
#include "Music.h"
#include "Particles.h"
#include "Speech.h"
#include "Staging.h"
#include "Voices.h"
#include "engine/core/Assets.h"
#include "engine/core/Catalog.h"
#include "engine/core/VoiceLines.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using namespace audiogen;

namespace {

// Effects keep their crisp top end; speech and music are fine at half the rate.
constexpr int kEffectKbps = 96;
constexpr int kVoiceKbps = 64;
constexpr int kMusicKbps = 64;

// One loudness for everything the child hears on top (voices and effects); the music sits
// 7 dB under it so speech always carries over the loops. The ceiling leaves the MP3 encoder
// room for the small overshoot it adds.
constexpr double kForegroundLufs = -16.0;
constexpr double kMusicLufs = -23.0;
constexpr double kCeilingDb = -1.5;

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Effect:
        return "effect";
    case Kind::Voice:
        return "voice";
    case Kind::Music:
        return "music";
    default:
        return "other";
    }
}

// What one sound measures once encoded and decoded again, as the game will play it.
struct Level {
    double seconds = 0, lufs = 0, peakDb = 0;
};

// Levels the sound, encodes it and measures the result; the encoder's low-pass and its
// smearing of short attacks move the level a little, so a round or two more correct for that.
Level writeSound(Staging& staging, const Entry& e, Signal s, int kbps, double lufs) {
    levelTo(s, lufs, kCeilingDb);
    std::string mp3 = encodeMp3(s, kbps);
    Signal played = decodeMp3(mp3);
    for (int round = 0; round < 2 && std::abs(lufs - loudness(played)) > 0.2; ++round) {
        levelTo(s, loudness(s) + lufs - loudness(played), kCeilingDb);
        mp3 = encodeMp3(s, kbps);
        played = decodeMp3(mp3);
    }
    staging.write(e.name, mp3);
    return {s.seconds(), loudness(played), peakDb(played)};
}

std::optional<Level> generate(const Entry& e, const Voice& voice, size_t index, Staging& staging,
                              const std::string& text2wave) {
    switch (e.kind) {
    case Kind::Effect:
        return writeSound(staging, e, makeEffect(e.source), kEffectKbps, kForegroundLufs);
    case Kind::Music:
        return writeSound(staging, e, makeTune(e.source), kMusicKbps, kMusicLufs);
    case Kind::Voice:
        return writeSound(staging, e,
                          speak(text2wave, voice, e.source, staging.scratch(std::to_string(index))),
                          kVoiceKbps, kForegroundLufs);
    case Kind::Particle:
        staging.write(e.name, particleXml(e.source, particleTexture(e.name)));
        break;
    case Kind::Font: {
        const FontSource f = fontSource(e);
        staging.write(e.name, readFont(f.file));
        staging.write(licenceName(e.name),
                      readFile(std::filesystem::path("/usr/share/doc") / f.package / "copyright"));
        break;
    }
    }
    return std::nullopt;
}

// The voice lines again, in the voice's language: the same names under its folder of the pack,
// saying what its catalog says for the English words. A line the catalog lacks fails the run:
// a language speaks all of its lines or, with no voice, none.
void addVoiceLines(const Voice& voice, const std::string& wordsPath,
                   const std::vector<Entry>& english, std::vector<Entry>& entries,
                   std::vector<const Voice*>& voiceOf) {
    const std::filesystem::path file = std::filesystem::path(wordsPath) / (voice.language + ".po");
    std::istringstream text(readFile(file));
    const engine::Catalog catalog = engine::Catalog::read(text);
    if (!catalog.errors().empty())
        throw std::runtime_error(file.string() + ": " + catalog.errors().front());
    for (const Entry& e : english) {
        if (e.kind != Kind::Voice)
            continue;
        const std::string* words = catalog.find(e.source);
        if (!words)
            throw std::runtime_error(file.string() + ": no words for the voice line \"" + e.source +
                                     "\" (" + e.name + ")");
        Entry spoken = e;
        spoken.name = engine::Assets::languageFolder(voice.language) + e.name;
        spoken.source = *words;
        entries.push_back(std::move(spoken));
        voiceOf.push_back(&voice);
    }
}

void writeLevels(const std::string& path, const std::vector<Entry>& entries,
                 const std::vector<std::optional<Level>>& levels) {
    std::ofstream out(path);
    out << "# Loudness of every sound in the pack, measured on the decoded MP3 (ITU-R BS.1770\n"
           "# K-weighted, EBU R128 gating; sounds under 0.4 s over their whole length).\n"
           "# Voices and effects aim at "
        << kForegroundLufs << " LUFS, the music at " << kMusicLufs << " LUFS.\n\n";
    char row[256];
    std::snprintf(row, sizeof row, "%-28s %-7s %8s %10s %10s\n", "sound", "kind", "seconds", "LUFS",
                  "peak dBFS");
    out << row;
    double lo = 0, hi = -1e9, musicLoudest = -1e9;
    bool any = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!levels[i]) {
            continue;
        }
        const Level& l = *levels[i];
        std::snprintf(row, sizeof row, "%-28s %-7s %8.2f %10.1f %10.1f\n", entries[i].name.c_str(),
                      kindName(entries[i].kind), l.seconds, l.lufs, l.peakDb);
        out << row;
        if (entries[i].kind == Kind::Music) {
            musicLoudest = std::max(musicLoudest, l.lufs);
        } else {
            lo = any ? std::min(lo, l.lufs) : l.lufs;
            hi = std::max(hi, l.lufs);
            any = true;
        }
    }
    if (any) {
        std::snprintf(row, sizeof row, "\nvoices and effects: %.1f to %.1f LUFS (%.1f dB apart)\n",
                      lo, hi, hi - lo);
        out << row;
    }
    if (musicLoudest > -1e9) {
        std::snprintf(row, sizeof row, "loudest music: %.1f LUFS\n", musicLoudest);
        out << row;
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string levelsPath, wordsPath;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--levels" && i + 1 < argc) {
            levelsPath = argv[++i];
        } else if (std::string(argv[i]) == "--words" && i + 1 < argc) {
            wordsPath = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr,
                     "usage: %s <manifest> <pack folder> [text2wave program] [--levels FILE] "
                     "[--words DIR]\n",
                     argv[0]);
        return 2;
    }
    const std::string manifestPath = args[0];
    const std::string text2wave = args.size() == 3 ? args[2] : "text2wave";
    try {
        const std::vector<Entry> english = parseManifest(readFile(manifestPath), manifestPath);
        std::vector<Entry> entries = english;
        std::vector<const Voice*> voiceOf(entries.size(), &englishVoice());
        if (!wordsPath.empty())
            for (const Voice& voice : languageVoices())
                addVoiceLines(voice, wordsPath, english, entries, voiceOf);
        Staging staging(args[1]);

        // Entries are independent: share them out over the cores, keep each failure by entry.
        std::vector<std::string> errors(entries.size());
        std::vector<std::optional<Level>> levels(entries.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t i = next++; i < entries.size(); i = next++) {
                try {
                    levels[i] = generate(entries[i], *voiceOf[i], i, staging, text2wave);
                } catch (const std::exception& ex) {
                    errors[i] = ex.what();
                }
            }
        };
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
        for (std::thread& t : pool) {
            t.join();
        }

        // The game learns from the pack which sounds are voices (the grown-ups' voice switch).
        std::vector<std::string> voices;
        for (const Entry& e : english) {
            if (e.kind == Kind::Voice) {
                voices.push_back(e.name);
            }
        }
        staging.write(engine::VoiceLines::kFileName, engine::VoiceLines::text(voices));

        bool failed = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!errors[i].empty()) {
                std::fprintf(stderr, "%s:%d: entry \"%s\": %s\n", manifestPath.c_str(),
                             entries[i].line, entries[i].name.c_str(), errors[i].c_str());
                failed = true;
            }
        }
        if (failed) {
            std::fprintf(stderr, "nothing written: the pack is unchanged\n");
            return 1;
        }
        staging.commit();
        if (!levelsPath.empty()) {
            writeLevels(levelsPath, entries, levels);
        }
        std::printf("wrote %zu sounds, particle descriptions and fonts\n", entries.size());
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "%s\n", ex.what());
        return 1;
    }
}
