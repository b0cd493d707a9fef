// The grown-ups' sound switches against every sound of the pack: each switch silences all the
// sounds of its own kind and none of another, whatever sound a scene asks for.

#include "app/AppDelegate.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kManifest =
    fs::path(TIPTOE_FIXTURE_DIR).parent_path().parent_path() / "tools/assets/sounds/manifest.txt";

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The sounds the pack is made from, name -> kind ("effect", "voice", "music"), read from the
// generator's own manifest rather than from anything the game keeps.
std::map<std::string, std::string> soundsOfTheManifest() {
    std::map<std::string, std::string> kinds;
    std::ifstream in(kManifest);
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream cells(line);
        std::string name, kind;
        std::getline(cells, name, '|');
        std::getline(cells, kind, '|');
        kind = trim(kind);
        if (kind == "effect" || kind == "voice" || kind == "music")
            kinds[trim(name)] = kind;
    }
    return kinds;
}

} // namespace

TEST(SoundSwitches, EachSwitchSilencesEverySoundOfItsKindAndNoOther) {
    const std::map<std::string, std::string> sounds = soundsOfTheManifest();
    int voices = 0;
    for (const auto& [name, kind] : sounds)
        voices += kind == "voice";
    ASSERT_GE(voices, 3) << "the manifest's voice rows were not found in " << kManifest;

    struct Case {
        const char* name;
        std::map<std::string, int> switches;
    };
    const Case cases[] = {
        {"all on", {}},
        {"voices off", {{parents::kVoices, 0}}},
        {"sounds off", {{parents::kSounds, 0}}},
        {"music off", {{parents::kMusic, 0}}},
        {"voices and sounds off", {{parents::kVoices, 0}, {parents::kSounds, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestDriver d;
        for (const auto& [key, value] : c.switches)
            d.settings().setInteger(key, value);
        AppDelegate app; // hands the switches to the audio engine
        auto on = [&](const std::string& kind) {
            const char* key = kind == "voice"    ? parents::kVoices
                              : kind == "effect" ? parents::kSounds
                                                 : parents::kMusic;
            return !c.switches.contains(key);
        };
        for (const auto& [name, kind] : sounds) {
            SCOPED_TRACE(name);
            d.platform().startedEffects.clear();
            d.platform().lastMusic.clear();
            if (kind == "music") {
                engine::audio().playBackgroundMusic(name, true);
                EXPECT_EQ(!d.platform().lastMusic.empty(), on(kind));
                engine::audio().stopBackgroundMusic();
            } else {
                engine::audio().playEffect(name);
                EXPECT_EQ(d.platform().startedEffects.size(), on(kind) ? 1u : 0u) << kind;
            }
        }
        EXPECT_EQ(d.engine().assets().misses(), 0);
    }
}
