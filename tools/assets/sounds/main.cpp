// Writes the sounds, particle descriptions and fonts of the asset pack from the manifest:
//   tiptoe_audio_gen <manifest> <pack folder> [espeak-ng program]
// Either every file is written, or none is and the pack stays as it was.

#include "Effects.h"
#include "Fonts.h"
#include "Manifest.h"
#include "Mp3Encoder.h"
#include "Music.h"
#include "Particles.h"
#include "Speech.h"
#include "Staging.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

using namespace audiogen;

namespace {

// Effects keep their crisp top end; speech and music are fine at half the rate.
constexpr int kEffectKbps = 96;
constexpr int kVoiceKbps = 64;
constexpr int kMusicKbps = 64;

void generate(const Entry& e, size_t index, Staging& staging, const std::string& espeak) {
    switch (e.kind) {
    case Kind::Effect:
        staging.write(e.name, encodeMp3(makeEffect(e.source), kEffectKbps));
        break;
    case Kind::Music:
        staging.write(e.name, encodeMp3(makeTune(e.source), kMusicKbps));
        break;
    case Kind::Voice: {
        const Signal voice = speak(espeak, e.source, staging.scratch(std::to_string(index)));
        staging.write(e.name, encodeMp3(voice, kVoiceKbps));
        break;
    }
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
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <manifest> <pack folder> [espeak-ng program]\n", argv[0]);
        return 2;
    }
    const std::string manifestPath = argv[1];
    const std::string espeak = argc == 4 ? argv[3] : "espeak-ng";
    try {
        const std::vector<Entry> entries = parseManifest(readFile(manifestPath), manifestPath);
        Staging staging(argv[2]);

        // Entries are independent: share them out over the cores, keep each failure by entry.
        std::vector<std::string> errors(entries.size());
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t i = next++; i < entries.size(); i = next++) {
                try {
                    generate(entries[i], i, staging, espeak);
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
        std::printf("wrote %zu sounds, particle descriptions and fonts\n", entries.size());
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "%s\n", ex.what());
        return 1;
    }
}
