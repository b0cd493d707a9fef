// The sounds, particle descriptions and fonts in the built asset pack.

#include "Loudness.h"
#include "engine/core/ParticleConfig.h"

#include <gtest/gtest.h>
#include <mpg123.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kPack = TIPTOE_ASSET_DIR;
// The source root is reckoned as two levels above the fixture directory, so moving that directory
// breaks both the manifest path and the scan of the game's folders. The macro must not end in a
// slash, or the first parent_path() would strip just the slash.
const fs::path kSourceRoot = fs::path(TIPTOE_FIXTURE_DIR).parent_path().parent_path();
const fs::path kManifest = kSourceRoot / "tools/assets/sounds/manifest.txt";

// A file that cannot be opened gives an empty string rather than an error, so a caller notices it
// through the checks it makes on the content.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Strips spaces and tabs, not carriage returns. For "  voice " the first kept character is at 2
// and the last at 6, so 5 characters are copied; a blank string gives "".
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Manifest entry name -> kind.
std::map<std::string, std::string> readManifest() {
    std::map<std::string, std::string> kinds;
    std::istringstream lines(readBytes(kManifest));
    std::string line;
    while (std::getline(lines, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Cells are split at '|' and just the first two are read, so a line may carry further
        // cells. A line without a '|' gets an empty kind, which none of the kind filters below
        // match.
        std::istringstream cells(line);
        std::string name, kind;
        std::getline(cells, name, '|');
        std::getline(cells, kind, '|');
        // A name listed twice keeps the kind of its later line.
        kinds[trim(name)] = trim(kind);
    }
    return kinds;
}

// Names come out in the map's sorted order, not the manifest's, and the language test relies on
// that when it compares two lists. The manifest is read again on each call.
std::vector<std::string> entriesOf(const std::set<std::string>& kinds) {
    std::vector<std::string> names;
    for (const auto& [name, kind] : readManifest()) {
        if (kinds.contains(kind)) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> sounds() {
    return entriesOf({"effect", "voice", "music"});
}

// The <key>/<value> pairs of a property list's top dictionary, as text; "" when it is not one.
std::string plistValues(const fs::path& file, std::map<std::string, std::string>& values) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        return "not well-formed XML";
    }
    const auto* plist = doc.FirstChildElement("plist");
    const auto* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) {
        return "no <plist><dict>";
    }
    // Each turn takes a key and its value: the body moves on to the value and the loop's step
    // moves to the next key. A key without a value after it ends the walk with an error, though
    // the pairs already stored stay in the map.
    for (const auto* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const auto* value = key->NextSiblingElement();
        if (std::string(key->Name()) != "key" || !value) {
            return "keys and values do not alternate";
        }
        // GetText() returns null for an element without text, which std::string cannot be built
        // from, so such keys and values are stored as "".
        values[key->GetText() ? key->GetText() : ""] = value->GetText() ? value->GetText() : "";
        key = value;
    }
    return "";
}

// Walks the MPEG audio frames of a file: every byte must belong to a Layer III frame.
struct FrameWalk {
    // Set at the first fault, where the walk stops; the other fields then describe just the frames
    // before it.
    std::string error; // empty when the whole file is frames
    int sampleRate = 0;
    bool mono = true;
    long frames = 0;
};

// Hops from header to header, each frame's computed length giving the place of the next, so a tag
// or stray bytes anywhere break the chain. An empty input yields no error and no frames; callers
// that care must look at the frame count.
FrameWalk walkFrames(const std::string& b) {
    // Indexed by the header's four bitrate bits. The zeros at both ends mark values that give no
    // usable length, and the header check below turns them down.
    static const int kMpeg1Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                       112, 128, 160, 192, 224, 256, 320, 0};
    static const int kMpeg2Kbps[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                       64, 80, 96, 112, 128, 144, 160, 0};
    // Rows follow the header's two version bits and row 1 is reserved. Its zeros would divide by
    // zero in the length formula, so the check on version has to come before the lookup.
    static const int kRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    FrameWalk walk;
    size_t at = 0;
    while (at < b.size()) {
        if (at + 4 > b.size()) {
            walk.error = "truncated header at " + std::to_string(at);
            return walk;
        }
        // Bytes go through uint8_t first because char may be signed: 0xFF would otherwise widen to
        // -1 and set all the bits above its own.
        const uint32_t h = uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
                           uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
        const int version = (h >> 19) & 3, layer = (h >> 17) & 3, rateIndex = (h >> 10) & 3;
        const int kbps = (version == 3 ? kMpeg1Kbps : kMpeg2Kbps)[(h >> 12) & 15];
        // The header must open with eleven set bits. Version 1 is reserved, layer value 1 means
        // Layer III, and rate index 3 would read past the three columns of kRates. A leading ID3
        // tag fails here too, since its first byte is the letter I.
        if ((h >> 21) != 0x7FF || version == 1 || layer != 1 || kbps == 0 || rateIndex == 3) {
            walk.error = "no Layer III frame header at byte " + std::to_string(at);
            return walk;
        }
        const int rate = kRates[version][rateIndex];
        // A rate of 0 means no frame has been read yet. The whole file must keep one rate, because
        // decodeSound hands a single rate to the decoder.
        if (walk.sampleRate != 0 && rate != walk.sampleRate) {
            walk.error = "sample rate changes at byte " + std::to_string(at);
            return walk;
        }
        walk.sampleRate = rate;
        // Channel mode 3 is single channel. One frame of another mode makes this false for the
        // rest of the walk.
        walk.mono = walk.mono && ((h >> 6) & 3) == 3;
        // Frame length in bytes, rounded down, plus the padding bit. MPEG-1 at 128 kbps and 44100
        // Hz gives 144000 * 128 / 44100 = 417, or 418 padded. MPEG-2 and 2.5 frames hold half as
        // many samples, hence 72000. Multiplying before dividing keeps the precision the integer
        // division needs.
        at += (version == 3 ? 144000 : 72000) * kbps / rate + ((h >> 9) & 1);
        ++walk.frames;
    }
    // The loop ends once the position reaches or passes the size, so a difference here means the
    // last header promised more bytes than the file holds.
    if (at != b.size()) {
        walk.error = "last frame runs past the end";
    }
    return walk;
}

// The result of a decode, one channel of 16-bit samples. Check error before using the rest: a
// failed read leaves the samples decoded up to that point, and earlier failures leave the rate at
// 0.
struct Decoded {
    std::string error;
    int rate = 0;
    std::vector<int16_t> samples;
    // Samples are mono, so their count over the rate is the time; without a rate the length is 0
    // rather than a division by zero.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Decodes a whole file into memory as mono 16-bit samples at the given rate. Callers pass the rate
// walkFrames found, so the sound is measured at its own rate. The handle belongs to this function
// and must be deleted on each way out once it exists.
Decoded decodeMp3(const fs::path& file, int rate) {
    Decoded d;
    int err = MPG123_OK;
    mpg123_init();
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        d.error = mpg123_plain_strerror(err);
        return d;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the list of accepted output formats, so the one added next is the sole choice and the
    // samples can be read as int16_t below.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, file.c_str()) != MPG123_OK) {
        d.error = mpg123_strerror(mh);
        mpg123_delete(mh);
        return d;
    }
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        size_t done = 0;
        const int ret = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        const auto* pcm = reinterpret_cast<const int16_t*>(buffer.data());
        // The samples are taken before the result is looked at, because a read that reports the
        // end or an error may still have delivered some. The count is in bytes, so a full buffer
        // of 16384 holds 8192 samples.
        d.samples.insert(d.samples.end(), pcm, pcm + done / 2);
        if (ret == MPG123_DONE) {
            break;
        }
        // MPG123_NEW_FORMAT announces the output format, normally on the first read, and is no
        // failure.
        if (ret != MPG123_OK && ret != MPG123_NEW_FORMAT) {
            d.error = mpg123_strerror(mh);
            break;
        }
    }
    d.rate = rate;
    mpg123_close(mh);
    mpg123_delete(mh);
    return d;
}

// Decodes a sound named by its path inside the pack, such as "lang/<code>/<name>". The frames are
// walked first, both to refuse a file with foreign bytes and to learn the rate to decode at.
Decoded decodeSound(const std::string& name) {
    const FrameWalk walk = walkFrames(readBytes(kPack / name));
    if (!walk.error.empty()) {
        Decoded d;
        d.error = walk.error;
        return d;
    }
    return decodeMp3(kPack / name, walk.sampleRate);
}

audiogen::Signal toSignal(const Decoded& d) {
    audiogen::Signal s(d.rate, 0);
    for (int16_t v : d.samples) {
        // Dividing by 32768 maps the lowest sample to -1.0 and the highest, 32767, to just under
        // 1.0, the full-scale range the loudness measure is tested with.
        s.samples.push_back(v / 32768.0f);
    }
    return s;
}

// Sorts its own copy, leaving the caller's order alone. An even count takes the upper of the two
// middle values: -18, -17, -16, -15 gives -16. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

// Every name the game asks for, families expanded as the game builds them.
TEST(AudioPack, ManifestListsEverySoundParticleAndFontTheGameLoads) {
    // Names are compared with case, so m_popup.mp3 and m_popUp.mp3 are two entries and both need a
    // manifest line and a file. The check runs one way: the manifest may list more than this.
    std::map<std::string, std::string> wanted = {
        {"m_bg.mp3", "music"},
        {"miniGame/mg_m_bg.mp3", "music"},
        {"m_name.mp3", "voice"},
        {"m_select.mp3", "voice"},
        {"m_click.mp3", "effect"},
        {"m_btn.mp3", "effect"},
        {"m_coin.mp3", "effect"},
        {"m_popup.mp3", "effect"},
        {"m_popUp.mp3", "effect"},
        {"m_trash.mp3", "effect"},
        {"m_towel.mp3", "effect"},
        {"m_sparking.mp3", "effect"},
        {"m_scene_done.mp3", "effect"},
        {"m_wrong.mp3", "effect"},
        {"m_scanner.mp3", "effect"},
        {"m_machine.mp3", "effect"},
        {"m_hint.mp3", "effect"},
        {"miniGame/mg_m_choose.mp3", "effect"},
        {"miniGame/mg_m_click.mp3", "effect"},
        {"miniGame/mg_m_done.mp3", "effect"},
        {"miniGame/mg_m_fail.mp3", "effect"},
        {"miniGame/mg_m_finish.mp3", "effect"},
        {"miniGame/mg_m_time.mp3", "effect"},
        {"p_done.plist", "particle"},
        {"p_final_screen.plist", "particle"},
        {"p_touch.plist", "particle"},
        {"p_dirt.plist", "particle"},
        {"p_water.plist", "particle"},
        {"miniGame/p_coin.plist", "particle"},
        {"miniGame/p_particle.plist", "particle"},
        {"f_DalelandsUncialCondensed.otf", "font"},
        {"f_MarkerFelt.ttf", "font"},
        {"f_Raleway_Bold.ttf", "font"},
    };
    // Numbers carry no leading zero: m_random_1.mp3 up to m_random_10.mp3.
    for (int n = 1; n <= 10; ++n) {
        wanted["m_random_" + std::to_string(n) + ".mp3"] = "voice";
    }
    for (int n = 1; n <= 3; ++n) {
        wanted["miniGame/mg_m_fly_" + std::to_string(n) + ".mp3"] = "effect";
    }
    for (int n = 1; n <= 2; ++n) {
        wanted["miniGame/mg_m_tap_" + std::to_string(n) + ".mp3"] = "effect";
    }
    const auto manifest = readManifest();
    for (const auto& [name, kind] : wanted) {
        SCOPED_TRACE(name);
        // Must be an ASSERT, since at() on the next line throws for a missing name.
        ASSERT_TRUE(manifest.contains(name));
        EXPECT_EQ(manifest.at(name), kind);
        EXPECT_TRUE(fs::is_regular_file(kPack / name));
    }
}

// Whatever sound, particle or font name the game's code spells out must be in the pack.
TEST(AudioPack, NamesWrittenInTheGameCodeAreInThePack) {
    // Group 1 is the name without its quotes. The raw string needs its own delimiter because the
    // pattern itself contains a parenthesis followed by a quote. A name joined from pieces, such
    // as a numbered family, does not match; the test above spells those out.
    const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_/]*\.(mp3|plist|ttf|otf))")re");
    for (const char* folder : {"app", "state", "effects", "scenes"}) {
        // Iterating over a folder that does not exist would throw, so it is passed over.
        if (!fs::is_directory(kSourceRoot / folder)) {
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::string ext = file.path().extension().string();
            if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            // The text needs a variable of its own: the regex iterator keeps pointers into it for
            // the whole loop.
            const std::string text = readBytes(file.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                EXPECT_TRUE(fs::is_regular_file(kPack / (*m)[1].str()))
                    << (*m)[1] << " named in " << file.path();
            }
        }
    }
}

// Checks the raw frames without decoding, so a fault is reported by its byte position.
TEST(AudioPack, EverySoundIsMonoLayerThreeFramesFromFirstByteToLast) {
    for (const std::string& name : sounds()) {
        SCOPED_TRACE(name);
        const FrameWalk walk = walkFrames(readBytes(kPack / name));
        EXPECT_EQ(walk.error, "");
        EXPECT_TRUE(walk.mono);
        // An empty file passes the error and mono checks above; the frame count is what turns it
        // down.
        EXPECT_GT(walk.frames, 3);
    }
}

// Walks the frames for the sample rate, decodes at that rate, then takes length, average level and
// peak from the samples. Entries of a kind without bounds, such as particles and fonts, are
// skipped.
TEST(AudioPack, EverySoundDecodesToAudibleUnclippedSoundOfItsKindsLength) {
    struct Bounds {
        double minSeconds, maxSeconds;
    };
    // Effects are short; voice lines a word or a sentence; music loops of 15 to 30 s.
    const std::map<std::string, Bounds> lengths = {
        {"effect", {0.05, 2.5}}, {"voice", {0.3, 3.0}}, {"music", {15.0, 30.0}}};
    for (const auto& [name, kind] : readManifest()) {
        if (!lengths.contains(kind)) {
            continue;
        }
        SCOPED_TRACE(name);
        const FrameWalk walk = walkFrames(readBytes(kPack / name));
        ASSERT_EQ(walk.error, "");
        const Decoded d = decodeMp3(kPack / name, walk.sampleRate);
        ASSERT_EQ(d.error, "");
        EXPECT_GE(d.seconds(), lengths.at(kind).minSeconds);
        EXPECT_LE(d.seconds(), lengths.at(kind).maxSeconds);
        double power = 0;
        int peak = 0;
        for (int16_t v : d.samples) {
            power += double(v) * v;
            peak = std::max(peak, std::abs(int(v)));
        }
        // The divisor is at least 1, so a sound without samples reads as 0 and fails the next
        // check instead of becoming NaN. The limit of 0.02 of full scale is about -34 dBFS.
        const double rms = std::sqrt(power / std::max<size_t>(1, d.samples.size())) / 32768;
        EXPECT_GT(rms, 0.02) << "too quiet to hear";
        EXPECT_LT(peak, 32700) << "clipped";
    }
}

// Two entries sharing one recipe or one sentence by mistake would sound the same.
TEST(AudioPack, NoTwoSoundsAreTheSameFile) {
    std::map<std::string, std::string> seen;
    for (const std::string& name : sounds()) {
        const std::string bytes = readBytes(kPack / name);
        // emplace leaves the earlier entry in place when the bytes are already there, so the
        // message can name the first file that had them.
        const auto [it, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << name << " is the same as " << it->second;
    }
}

// Checks the text of the property lists by itself, without the engine's loader, which the next
// test covers.
TEST(AudioPack, ParticleDescriptionsAreDictionariesWithEveryKeyAndAnExistingTexture) {
    const std::string numberKeys =
        "maxParticles duration emitterType emissionRate angle angleVariance speed speedVariance "
        "gravityx gravityy particleLifespan particleLifespanVariance startParticleSize "
        "startParticleSizeVariance finishParticleSize finishParticleSizeVariance "
        "startColorRed startColorGreen startColorBlue startColorAlpha startColorVarianceRed "
        "startColorVarianceGreen startColorVarianceBlue startColorVarianceAlpha finishColorRed "
        "finishColorGreen finishColorBlue finishColorAlpha finishColorVarianceRed "
        "finishColorVarianceGreen finishColorVarianceBlue finishColorVarianceAlpha "
        "sourcePositionVariancex sourcePositionVariancey radialAcceleration "
        "tangentialAcceleration rotationStart rotationEnd blendFuncSource blendFuncDestination";
    // Holds each description's numbers joined as text. The texture name is left out, so two
    // descriptions that differ just in their picture still count as the same look.
    std::set<std::string> looks;
    for (const std::string& name : entriesOf({"particle"})) {
        SCOPED_TRACE(name);
        std::map<std::string, std::string> values;
        ASSERT_EQ(plistValues(kPack / name, values), "");
        std::string look, key;
        for (std::istringstream keys(numberKeys); keys >> key;) {
            ASSERT_TRUE(values.contains(key)) << key;
            char* end = nullptr;
            std::strtod(values[key].c_str(), &end);
            // The number must use up the whole text, so "12px" fails. Empty text needs its own
            // test, because strtod then stops at once on the terminator and would seem to have
            // read it all.
            EXPECT_TRUE(!values[key].empty() && *end == '\0') << key << " = " << values[key];
            look += values[key] + " ";
        }
        EXPECT_EQ(values["emitterType"], "0");
        EXPECT_GT(std::stod(values["maxParticles"]), 0);
        EXPECT_GT(std::stod(values["particleLifespan"]), 0);
        EXPECT_GT(std::stod(values["emissionRate"]), 0);
        const double duration = std::stod(values["duration"]);
        // Zero is refused: a duration is either exactly -1 or a positive time.
        EXPECT_TRUE(duration == -1 || duration > 0) << duration;
        const std::string texture = name.substr(0, name.rfind('.')) + ".png";
        EXPECT_EQ(values["textureFileName"], texture);
        EXPECT_TRUE(fs::is_regular_file(kPack / texture)) << texture;
        EXPECT_TRUE(looks.insert(look).second) << "looks the same as another description";
    }
}

// The engine reads each description as written: nothing ignored, nothing clamped.
TEST(AudioPack, ParticleDescriptionsLoadInTheEngineWithoutComplaint) {
    for (const std::string& name : entriesOf({"particle"})) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        const auto config = engine::loadParticleConfig((kPack / name).string());
        // Ends the capture before any ASSERT can leave the test, as a capture still running would
        // make the next CaptureStderr() abort.
        const std::string complaints = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(complaints, "");
        EXPECT_GT(config->maxParticles, 0);
        // A pool smaller than what is alive at once would starve the emitter.
        const float emitting =
            config->duration > 0 ? std::min(config->duration, config->lifespan) : config->lifespan;
        // Particles alive at once are about the rate times the shorter of duration and lifespan.
        // At 100 a second for 0.5 s with a lifespan of 1 s that is 50, which a pool of 40 still
        // passes, its limit being 60.
        EXPECT_LE(config->emissionRate * emitting, 1.5f * float(config->maxParticles));
        EXPECT_EQ(config->textureFileName, name.substr(0, name.rfind('.')) + ".png");
        std::map<std::string, std::string> values;
        ASSERT_EQ(plistValues(kPack / name, values), "");
        // Compares the engine's reading with the raw text: blending is additive exactly when the
        // destination factor is 1, the value of GL_ONE.
        EXPECT_EQ(config->additiveBlend, values["blendFuncDestination"] == "1");
        EXPECT_EQ(config->maxParticles, std::stoi(values["maxParticles"]));
        EXPECT_FLOAT_EQ(config->duration, std::stof(values["duration"]));
    }
}

// Tells a font by its first four bytes, not by its extension, so a text or web page saved under a
// font's name fails.
TEST(AudioPack, FontsAreRealFontFilesWithTheirLicenceBeside) {
    for (const std::string& name : entriesOf({"font"})) {
        SCOPED_TRACE(name);
        const std::string tag = readBytes(kPack / name).substr(0, 4);
        // The length is given because the tag starts with a zero byte, at which a plain literal
        // would end.
        EXPECT_TRUE(tag == std::string("\0\1\0\0", 4) || tag == "OTTO") << "not TrueType/OpenType";
        // The extension is replaced, not added to: f_MarkerFelt.ttf needs
        // f_MarkerFelt.LICENSE.txt.
        const std::string licence =
            readBytes(kPack / (name.substr(0, name.rfind('.')) + ".LICENSE.txt"));
        EXPECT_NE(licence.find("Copyright"), std::string::npos);
        EXPECT_NE(licence.find("License"), std::string::npos);
    }
}

// One perceived loudness for what the child hears on top, and the music well under the voices,
// so a new sound that is too quiet or too loud shows up here.
TEST(AudioPack, VoicesAndEffectsShareOneLoudnessAndTheMusicSitsUnderTheVoices) {
    std::map<std::string, double> foreground;
    std::vector<double> voices;
    std::map<std::string, double> music;
    for (const auto& [name, kind] : readManifest()) {
        if (kind != "effect" && kind != "voice" && kind != "music") {
            continue;
        }
        const Decoded d = decodeSound(name);
        ASSERT_EQ(d.error, "") << name;
        const double lufs = audiogen::loudness(toSignal(d));
        (kind == "music" ? music : foreground)[name] = lufs;
        if (kind == "voice") {
            voices.push_back(lufs);
        }
    }
    // Without a voice the median would be a meaningless 0, and without music the last loop would
    // check nothing. Voices are also in foreground, so this makes sure that the two iterators
    // below point at entries.
    ASSERT_FALSE(voices.empty());
    ASSERT_FALSE(music.empty());
    const auto [quietest, loudest] =
        std::minmax_element(foreground.begin(), foreground.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 3.0)
        << quietest->first << " at " << quietest->second << " LUFS, " << loudest->first << " at "
        << loudest->second << " LUFS";
    // The median keeps one odd voice line from shifting the mark the music is held to. With voices
    // at -16 LUFS the music must lie between -24 and -22.
    const double voice = median(voices);
    for (const auto& [name, lufs] : music) {
        SCOPED_TRACE(name);
        EXPECT_GE(voice - lufs, 6.0) << "music at " << lufs << " LUFS, voices at " << voice;
        EXPECT_LE(voice - lufs, 8.0) << "music at " << lufs << " LUFS, voices at " << voice;
    }
}

// "Not yet" sounds ring and fade like a soft bar; a buzzer holds its level, its peaks barely
// above its average.
TEST(AudioPack, NotYetSoundsAreGentleNotBuzzers) {
    for (const char* name : {"m_wrong.mp3", "miniGame/mg_m_fail.mp3"}) {
        SCOPED_TRACE(name);
        const Decoded d = decodeSound(name);
        ASSERT_EQ(d.error, "");
        const auto loud = [](int16_t v) { return std::abs(int(v)) >= 33; }; // -60 dBFS
        const auto first = std::find_if(d.samples.begin(), d.samples.end(), loud);
        // base() of the reverse iterator points one past the last loud sample, so first and last
        // bound a half-open range. Leading and trailing silence must stay out: it would lower the
        // average and make a buzzer look gentle.
        const auto last = std::find_if(d.samples.rbegin(), d.samples.rend(), loud).base();
        // With no loud sample first is the end and last the beginning, so this also keeps the
        // division below from an empty range.
        ASSERT_LT(first, last);
        double power = 0;
        int peak = 0;
        for (auto it = first; it != last; ++it) {
            power += double(*it) * *it;
            peak = std::max(peak, std::abs(int(*it)));
        }
        // Crest factor, the peak over the average level in dB. A square wave has 0 dB and a steady
        // sine about 3; the 9 dB asked for means a peak about 2.8 times the average.
        const double crestDb = 20 * std::log10(peak / std::sqrt(power / double(last - first)));
        EXPECT_GE(crestDb, 9.0);
    }
}

// A voice line starts at once and stops when the words do: what is left at either end is the
// encoder's own padding and a breath of margin.
TEST(AudioPack, VoiceLinesStartAndStopWithTheirWords) {
    for (const std::string& name : entriesOf({"voice"})) {
        SCOPED_TRACE(name);
        const Decoded d = decodeSound(name);
        ASSERT_EQ(d.error, "");
        int peak = 0;
        for (int16_t v : d.samples) {
            peak = std::max(peak, std::abs(int(v)));
        }
        // Measured against the line's own peak, so the result does not hang on its level.
        // Multiplying by 100 avoids the rounding of an integer division: with a peak of 20000,
        // samples from 200 up count as heard.
        const auto heard = [&](int16_t v) { return std::abs(int(v)) * 100 >= peak; }; // -40 dB
        const auto first = std::find_if(d.samples.begin(), d.samples.end(), heard);
        const auto last = std::find_if(d.samples.rbegin(), d.samples.rend(), heard).base();
        // Distance in samples over the rate gives seconds: at 44100 Hz, 0.12 s is 5292 samples.
        EXPECT_LE(double(first - d.samples.begin()) / d.rate, 0.12);
        EXPECT_LE(double(d.samples.end() - last) / d.rate, 0.15);
    }
}

// The levels table the build writes for people lists every sound as it measures.
TEST(AudioPack, LevelsTableShowsEverySoundAsMeasured) {
    std::map<std::string, double> table;
    // A missing table reads as empty, and the first lookup below then fails.
    std::istringstream lines(readBytes(fs::path(TIPTOE_BINARY_DIR) / "sound-levels.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string name, kind;
        double seconds = 0, lufs = 0;
        // A line counts when its third and fourth cells are numbers, so a heading in words is
        // passed over, and columns after the fourth are ignored.
        if (cells >> name >> kind >> seconds >> lufs) {
            table[name] = lufs;
        }
    }
    for (const std::string& name : sounds()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(table.contains(name));
        const Decoded d = decodeSound(name);
        ASSERT_EQ(d.error, "");
        EXPECT_NEAR(table[name], audiogen::loudness(toSignal(d)), 0.15);
    }
}

// A language speaks every voice line the English does, or none: each in its folder of the pack,
// at the English voices' loudness and within their lengths; and no other sound is there.
TEST(AudioPack, EachLanguagesVoiceLinesAreAllThereAndLevelledLikeTheEnglish) {
    const std::vector<std::string> lines = entriesOf({"voice"});
    ASSERT_FALSE(lines.empty());
    std::vector<double> english;
    for (const std::string& name : lines)
        english.push_back(audiogen::loudness(toSignal(decodeSound(name))));
    // The mark for the other languages is the English median, the same measure the music is set
    // against.
    const double level = median(english);
    int voiced = 0;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // count at the end reports it.
    for (const auto& folder : fs::directory_iterator(kPack / "lang", ec)) {
        const std::string language = folder.path().filename().string();
        SCOPED_TRACE(language);
        std::vector<std::string> spoken;
        // Walking the English names keeps spoken in their order, so the two vectors can be
        // compared directly and a difference shows which lines are absent.
        for (const std::string& name : lines)
            if (fs::exists(folder.path() / name))
                spoken.push_back(name);
        if (spoken.empty())
            continue;
        ++voiced;
        EXPECT_EQ(spoken, lines) << "some lines, not all";
        for (const std::string& name : spoken) {
            const Decoded d = decodeSound("lang/" + language + "/" + name);
            ASSERT_EQ(d.error, "") << name;
            const audiogen::Signal s = toSignal(d);
            EXPECT_NEAR(audiogen::loudness(s), level, 1.0) << name;
            EXPECT_GE(s.seconds(), 0.3) << name;
            EXPECT_LE(s.seconds(), 3.0) << name;
        }
        // The path relative to the language's folder must equal a voice line's whole name, so a
        // right file name in a wrong subfolder is reported too.
        for (const auto& file : fs::recursive_directory_iterator(folder.path()))
            if (file.path().extension() == ".mp3")
                EXPECT_TRUE(std::count(lines.begin(), lines.end(),
                                       fs::relative(file.path(), folder.path()).string()))
                    << file.path() << " is no voice line";
    }
    // Guards against a pass in which no folder held a voice and nothing was compared.
    EXPECT_GE(voiced, 1) << "no language but English has a voice";
}
