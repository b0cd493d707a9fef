/*
 * Checks how XML property lists become a ParticleConfig: which keys fill which fields, how odd
 * numbers are bounded and which texts are refused outright. Most tests build a text with plist()
 * and real(), pass it through parseOrFail() or parseQuietly() and compare fields, while the file
 * tests write the text to a temporary folder and go through loadParticleConfig(). A bad value
 * costs only its own field, but a text that is not a complete property list gives an empty
 * optional. Both parse helpers capture stderr, and googletest allows one capture at a time, so
 * neither may be called while another capture is open.
 */
#include "engine/core/ParticleConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::parseParticleConfig;
using engine::ParticleConfig;

namespace {

// A sparkle as the particle designer saves it, with every key the engine reads.
const std::string kSparkle = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>angle</key><real>270</real>
    <key>angleVariance</key><real>45</real>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>blendFuncSource</key><integer>770</integer>
    <key>duration</key><real>-1</real>
    <key>emitterType</key><real>0</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>finishColorBlue</key><real>0.5</real>
    <key>finishColorGreen</key><real>0.25</real>
    <key>finishColorRed</key><real>1</real>
    <key>finishColorVarianceAlpha</key><real>0</real>
    <key>finishColorVarianceBlue</key><real>0.1</real>
    <key>finishColorVarianceGreen</key><real>0</real>
    <key>finishColorVarianceRed</key><real>0</real>
    <key>finishParticleSize</key><real>4</real>
    <key>finishParticleSizeVariance</key><real>2</real>
    <key>gravityx</key><real>10</real>
    <key>gravityy</key><real>-300</real>
    <key>maxParticles</key><real>120</real>
    <key>maxRadius</key><real>100</real>
    <key>particleLifespan</key><real>1.5</real>
    <key>particleLifespanVariance</key><real>0.5</real>
    <key>radialAccelVariance</key><real>3</real>
    <key>radialAcceleration</key><real>-20</real>
    <key>rotationEnd</key><real>180</real>
    <key>rotationEndVariance</key><real>30</real>
    <key>rotationStart</key><real>15</real>
    <key>rotationStartVariance</key><real>5</real>
    <key>sourcePositionVariancex</key><real>40</real>
    <key>sourcePositionVariancey</key><real>8</real>
    <key>sourcePositionx</key><real>160</real>
    <key>sourcePositiony</key><real>240</real>
    <key>speed</key><real>150</real>
    <key>speedVariance</key><real>60</real>
    <key>startColorAlpha</key><real>0.75</real>
    <key>startColorBlue</key><real>0.2</real>
    <key>startColorGreen</key><real>0.8</real>
    <key>startColorRed</key><real>0.9</real>
    <key>startColorVarianceAlpha</key><real>0.25</real>
    <key>startColorVarianceBlue</key><real>0.3</real>
    <key>startColorVarianceGreen</key><real>0.2</real>
    <key>startColorVarianceRed</key><real>0.1</real>
    <key>startParticleSize</key><real>32</real>
    <key>startParticleSizeVariance</key><real>8</real>
    <key>tangentialAccelVariance</key><real>7</real>
    <key>tangentialAcceleration</key><real>12</real>
    <key>textureFileName</key><string>p_star.png</string>
</dict>
</plist>
)";

// A description holding only the given key-value lines.
std::string plist(const std::string& entries) {
    // The entries go in verbatim, unescaped, so a test can also pass stray values or keys without
    // a value. An empty string still gives a dictionary, which parses, unlike a plist element with
    // nothing in it.
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n" + entries +
           "\n</dict></plist>\n";
}

// The value is text rather than a number so that spellings such as "nan", "1e400" or nothing at
// all reach the parser unchanged.
std::string real(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><real>" + value + "</real>";
}

// For texts that must parse. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value; on failure the caller goes on with a default config instead of reading an
// empty optional. Whatever the parser prints is dropped.
ParticleConfig parseOrFail(const std::string& text) {
    testing::internal::CaptureStderr();
    std::optional<ParticleConfig> config = parseParticleConfig(text);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(config.has_value());
    return config.value_or(ParticleConfig{});
}

// Like parseOrFail() but without an opinion on the outcome, for texts that are expected to be
// refused.
std::optional<ParticleConfig> parseQuietly(const std::string& text) {
    testing::internal::CaptureStderr();
    std::optional<ParticleConfig> config = parseParticleConfig(text);
    testing::internal::GetCapturedStderr();
    return config;
}

// Start, finish and variance values differ within each group, for example sizes 32, 8, 4 and 2, so
// two swapped fields show up as a failure.
TEST(ParticleConfigTest, ReadsEveryKeyOfADesignerDescription) {
    ParticleConfig c = parseOrFail(kSparkle);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.emissionRate, 80); // no "emissionRate": 120 particles / 1.5 s
    EXPECT_FLOAT_EQ(c.lifespan, 1.5f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.5f);
    EXPECT_EQ(c.angle, 270);
    EXPECT_EQ(c.angleVariance, 45);
    EXPECT_EQ(c.speed, 150);
    EXPECT_EQ(c.speedVariance, 60);
    // Two separate keys, gravityx and gravityy, meet in one vector; the source position variance
    // below is built the same way.
    EXPECT_EQ(c.gravity, engine::Vec2(10, -300));
    EXPECT_EQ(c.radialAcceleration, -20);
    EXPECT_EQ(c.radialAccelVariance, 3);
    EXPECT_EQ(c.tangentialAcceleration, 12);
    EXPECT_EQ(c.tangentialAccelVariance, 7);
    EXPECT_EQ(c.sourcePositionVariance, engine::Vec2(40, 8));
    EXPECT_EQ(c.startSize, 32);
    EXPECT_EQ(c.startSizeVariance, 8);
    EXPECT_EQ(c.finishSize, 4);
    EXPECT_EQ(c.finishSizeVariance, 2);
    EXPECT_EQ(c.rotationStart, 15);
    EXPECT_EQ(c.rotationStartVariance, 5);
    EXPECT_EQ(c.rotationEnd, 180);
    EXPECT_EQ(c.rotationEndVariance, 30);

    // Decimals such as 0.9 have no exact binary form, so channels are compared with float
    // tolerance, one by one, which lets a failure name the channel. Wanted colours are written
    // red, green, blue, alpha, while the text above lists its keys alphabetically, alpha first.
    auto expectColor = [](const engine::Color4F& got, engine::Color4F want) {
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        EXPECT_FLOAT_EQ(got.a, want.a);
    };
    expectColor(c.startColor, {0.9f, 0.8f, 0.2f, 0.75f});
    expectColor(c.startColorVariance, {0.1f, 0.2f, 0.3f, 0.25f});
    expectColor(c.finishColor, {1, 0.25f, 0.5f, 0});
    expectColor(c.finishColorVariance, {0, 0, 0.1f, 0});

    // Source 770 with destination 1 counts as additive; the next test gives destination 771 and
    // expects the opposite.
    EXPECT_TRUE(c.additiveBlend);
    EXPECT_EQ(c.textureFileName, "p_star.png");
}

// Most fields are compared with a default-constructed config, so a changed default needs no edit
// here. The finish size, emission rate, blend and texture name are pinned to literal values
// instead.
TEST(ParticleConfigTest, MissingKeysKeepDefaults) {
    ParticleConfig defaults;
    ParticleConfig c = parseOrFail(plist(""));
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_EQ(c.duration, defaults.duration);
    EXPECT_EQ(c.lifespan, defaults.lifespan);
    EXPECT_EQ(c.angle, defaults.angle);
    EXPECT_EQ(c.finishSize, -1);
    EXPECT_EQ(c.startColor.a, defaults.startColor.a);
    EXPECT_EQ(c.emissionRate, 0);
    EXPECT_FALSE(c.additiveBlend);
    EXPECT_EQ(c.textureFileName, "");

    // An explicit rate wins over the derived one; a normal blend is not additive.
    c = parseOrFail(plist(real("maxParticles", "50") + real("particleLifespan", "2") +
                          real("emissionRate", "7.5") +
                          "<key>blendFuncDestination</key><integer>771</integer>"));
    EXPECT_EQ(c.maxParticles, 50);
    // The derived rate would be 50 / 2 = 25, so 7.5 can only come from the explicit key.
    EXPECT_EQ(c.emissionRate, 7.5f);
    EXPECT_FALSE(c.additiveBlend);

    // Keys and values out of step: a value without a key is skipped, not shifted onto the next.
    c = parseOrFail(plist("<real>999</real>" + real("speed", "5") + "<real>998</real>" +
                          "<key>angle</key><key>speedVariance</key><real>3</real>"));
    // Here 999 and 998 follow no key and are dropped. The key "angle" is followed by another key,
    // so it loses its claim and the 3 goes to speedVariance.
    EXPECT_EQ(c.speed, 5);
    EXPECT_EQ(c.speedVariance, 3);
    EXPECT_EQ(c.angle, defaults.angle);
}

TEST(ParticleConfigTest, AbsurdNumbersAreBounded) {
    // One row of the table: the entries are wrapped by plist() and parsed, and check looks only at
    // the fields the row is about.
    struct Case {
        const char* name;
        std::string entries;
        std::function<void(const ParticleConfig&)> check;
    };
    const Case cases[] = {
        {"a billion particles", real("maxParticles", "1000000000"),
         [](const ParticleConfig& c) {
             EXPECT_EQ(c.maxParticles, engine::kMaxParticles);
             // With no explicit rate it is derived from the particle count, so the bound must hold
             // for the derived rate too. Its exact value depends on the default lifespan and is
             // left open.
             EXPECT_LE(c.emissionRate, engine::kMaxEmissionRate);
         }},
        {"negative particle count", real("maxParticles", "-5"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.maxParticles, 0); }},
        {"rate beyond the bound", real("emissionRate", "1e9"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.emissionRate, engine::kMaxEmissionRate); }},
        {"negative rate", real("emissionRate", "-3"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.emissionRate, 0); }},
        {"derived rate from a tiny lifespan",
         real("maxParticles", "2000") + real("particleLifespan", "0.00001"),
         [](const ParticleConfig& c) {
             // The lifespan is a divisor, so it must stay above zero. As written, 2000 / 0.00001
             // asks for 200 million particles a second, which has to end at the limit.
             EXPECT_GT(c.lifespan, 0);
             EXPECT_EQ(c.emissionRate, engine::kMaxEmissionRate);
         }},
        {"zero lifespan", real("particleLifespan", "0"),
         [](const ParticleConfig& c) { EXPECT_GT(c.lifespan, 0); }},
        {"endless lifespan",
         real("particleLifespan", "1e30") + real("particleLifespanVariance", "1e30"),
         [](const ParticleConfig& c) {
             EXPECT_EQ(c.lifespan, engine::kMaxLifespan);
             EXPECT_LE(c.lifespanVariance, engine::kMaxLifespan);
         }},
        {"not a number", real("speed", "nan") + real("angle", "NaN"),
         [](const ParticleConfig& c) {
             EXPECT_EQ(c.speed, 0);
             // Expecting 90 here, not 0, shows that an unreadable number is not simply turned into
             // zero.
             EXPECT_EQ(c.angle, 90);
         }},
        {"infinities", real("gravityx", "inf") + real("gravityy", "-infinity"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.gravity, engine::Vec2(0, 0)); }},
        {"beyond double range", real("speed", "1e400"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.speed, 0); }},
        {"beyond float range", real("speed", "1e300") + real("radialAcceleration", "-1e300"),
         [](const ParticleConfig& c) {
             // 1e300 fits a double but not a float, whose largest value is about 3.4e38. Such a
             // number must stay finite and keep its sign, whereas 1e400 and the infinities above
             // give 0.
             EXPECT_TRUE(std::isfinite(c.speed));
             EXPECT_GT(c.speed, 0);
             EXPECT_TRUE(std::isfinite(c.radialAcceleration));
             EXPECT_LT(c.radialAcceleration, 0);
         }},
        {"negative sizes", real("startParticleSize", "-10") + real("finishParticleSize", "-4"),
         [](const ParticleConfig& c) {
             EXPECT_EQ(c.startSize, 0);
             // A finish size of -4 becomes 0, but exactly -1 is kept, as a later row checks,
             // because it means the same size as at the start. A plain clamp at zero would lose
             // that meaning.
             EXPECT_EQ(c.finishSize, 0);
         }},
        // Sizes beyond what the play area can show would only cost memory when drawn.
        {"sizes beyond the play area",
         real("startParticleSize", "1e6") + real("startParticleSizeVariance", "1e6") +
             real("finishParticleSize", "999999") + real("finishParticleSizeVariance", "-1e6"),
         [](const ParticleConfig& c) {
             EXPECT_EQ(c.startSize, engine::kMaxParticleSize);
             EXPECT_EQ(c.startSizeVariance, engine::kMaxParticleSize);
             EXPECT_EQ(c.finishSize, engine::kMaxParticleSize);
             // The variance was given as -1e6: the sign has to go before the limit is applied,
             // since clamping first would leave 0.
             EXPECT_EQ(c.finishSizeVariance, engine::kMaxParticleSize);
         }},
        {"finish size same as start", real("finishParticleSize", "-1"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.finishSize, -1); }},
        {"colours outside zero to one",
         real("startColorRed", "255") + real("startColorAlpha", "-1"),
         [](const ParticleConfig& c) {
             // A colour of 255 is cut to 1, not rescaled from a 0 to 255 range.
             EXPECT_EQ(c.startColor.r, 1);
             EXPECT_EQ(c.startColor.a, 0);
         }},
        {"negative variance", real("speedVariance", "-20"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.speedVariance, 20); }},
        {"negative duration", real("duration", "-7"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.duration, -1); }},
        {"number with trailing junk", real("speed", "12abc"),
         [](const ParticleConfig& c) { EXPECT_EQ(c.speed, 0); }},
        {"empty number", real("speed", ""), [](const ParticleConfig& c) { EXPECT_EQ(c.speed, 0); }},
        {"number given as a string", "<key>speed</key><string>12</string>",
         [](const ParticleConfig& c) { EXPECT_EQ(c.speed, 0); }},
        {"texture name given as a number", "<key>textureFileName</key><integer>3</integer>",
         [](const ParticleConfig& c) { EXPECT_EQ(c.textureFileName, ""); }},
    };
    for (const Case& c : cases) {
        // The failing line lies inside a lambda or parseOrFail(), so the trace is what tells which
        // row failed.
        SCOPED_TRACE(c.name);
        c.check(parseOrFail(plist(c.entries)));
    }
}

TEST(ParticleConfigTest, IntegerAndRealValuesReadAlike) {
    // Each row spells 500 in two ways, with padding, a plus sign or an exponent (+5e2). Both
    // spellings are fed to a whole-number field and a fractional one, since the two may be
    // converted differently.
    const char* spellings[][2] = {
        {"<integer>500</integer>", "<real>500</real>"},
        {"<integer>500</integer>", "<real>500.0</real>"},
        {"<integer> 500 </integer>", "<real>+5e2</real>"},
    };
    for (const auto& [integer, realText] : spellings) {
        SCOPED_TRACE(std::string(integer) + " vs " + realText);
        ParticleConfig a = parseOrFail(
            plist(std::string("<key>maxParticles</key>") + integer + "<key>speed</key>" + integer));
        ParticleConfig b = parseOrFail(plist(std::string("<key>maxParticles</key>") + realText +
                                             "<key>speed</key>" + realText));
        EXPECT_EQ(a.maxParticles, 500);
        EXPECT_EQ(b.maxParticles, 500);
        EXPECT_EQ(a.speed, 500);
        EXPECT_EQ(b.speed, 500);
    }
    // A fractional count rounds to the nearest particle.
    EXPECT_EQ(parseOrFail(plist(real("maxParticles", "99.6"))).maxParticles, 100);
}

TEST(ParticleConfigTest, NotAPropertyListGivesNothing) {
    // 20000 open dictionaries take only about 120 KB, far below the size limit tested further
    // down, so size is not what refuses them. The parser must return without running out of stack.
    std::string deep = "<plist><dict><key>speed</key>";
    for (int i = 0; i < 20000; ++i)
        deep += "<dict>";
    // Several rows are well-formed XML with a usable speed key, so it is the missing or wrong root
    // element that has to get them refused.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"plain text", "speed = 5"},
        {"json", R"({"maxParticles": 5})"},
        {"dictionary without plist", "<dict><key>speed</key><real>5</real></dict>"},
        {"other root", "<html><dict><key>speed</key><real>5</real></dict></html>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"plist holding an array", "<plist><array><real>5</real></array></plist>"},
        {"unclosed tags", "<plist><dict><key>speed</key><real>5</real>"},
        {"mismatched tags", "<plist><dict><key>speed</real></dict></plist>"},
        {"deep nesting", deep},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseQuietly(text).has_value(), false);
    }
}

TEST(ParticleConfigTest, TruncatedDescriptionGivesNothing) {
    // The end is taken just past the closing tag, because a cut that loses only the final newline
    // would still leave a complete description. Every shorter prefix lacks part of that tag and
    // must give nothing, even when all the keys have already been read.
    size_t end = kSparkle.find("</plist>") + std::string("</plist>").size();
    for (size_t cut = 0; cut < end; cut += 7) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_FALSE(parseQuietly(kSparkle.substr(0, cut)).has_value());
    }
}

// Gives each test its own temporary folder, removed afterwards, so tests running side by side do
// not share files.
class ParticleFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiptoe-particles-XXXXXX").string();
        // mkdtemp() replaces the X characters in place, so it needs the string's writable buffer,
        // and the pattern holds the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::optional<ParticleConfig> load(const std::string& text) {
        fs::path path = folder / "p_test.plist";
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before the loader opens it. Binary mode keeps the length exact, which the size limit
        // test relies on.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        testing::internal::CaptureStderr();
        std::optional<ParticleConfig> config = engine::loadParticleConfig(path.string());
        err = testing::internal::GetCapturedStderr();
        return config;
    }

    fs::path folder;
    // What the latest load() printed; the next call overwrites it, so it must be checked before
    // loading again.
    std::string err;
};

TEST_F(ParticleFileTest, LoadsFromFile) {
    std::optional<ParticleConfig> c = load(kSparkle);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->textureFileName, "p_star.png");
}

TEST_F(ParticleFileTest, MissingFileGivesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::loadParticleConfig((folder / "p_absent.plist").string()).has_value());
    // A folder exists as a path but holds no description, and must be refused like an absent file.
    EXPECT_FALSE(engine::loadParticleConfig(folder.string()).has_value());
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("p_absent.plist"), std::string::npos) << stderrText;
}

TEST_F(ParticleFileTest, HugeFileIsRefusedButOneUnderTheLimitLoads) {
    // Padding inside a comment keeps the description valid, so only the size decides.
    auto padded = [](size_t total) {
        // The filler is the total less the head and the 7 bytes of comment marks, so the result is
        // exactly total bytes long. The total must be at least that sum, or the unsigned
        // subtraction wraps round.
        std::string head = plist(real("speed", "5"));
        std::string open = "<!--", close = "-->";
        return head + open + std::string(total - head.size() - open.size() - close.size(), 'x') +
               close;
    };
    // 1 << 20 is 1048576 bytes, and a text of exactly that size still loads; a single byte more is
    // refused.
    std::string justUnder = padded(1 << 20);
    std::string justOver = padded((1 << 20) + 1);

    std::optional<ParticleConfig> c = load(justUnder);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->speed, 5);
    EXPECT_FALSE(load(justOver).has_value());
    EXPECT_NE(err.find("too large"), std::string::npos) << err;
    // The parser keeps the same limit when it is handed the text directly, not only when it comes
    // through the file loader.
    EXPECT_FALSE(parseQuietly(justOver).has_value());
    EXPECT_FALSE(load(std::string(64 << 20, ' ')).has_value());
}

} // namespace
