// The picture generator itself: bad manifests fail naming the entry and leave the pack alone,
// and the same manifest always gives the same bytes.

#include "PictureManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace picture_test;
namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder holding an empty "pack" and a way to run the real generator on
// manifest text written on the spot. Tests put files into the pack or generate them there, call
// generate(), then judge the run by its exit status, its output and what the pack holds
// afterwards. The manifest sits beside the pack, not in it, so listing the pack shows only what a
// test or the generator put there.
class PictureGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // in separate processes don't share a folder.
        dir = fs::temp_directory_path() /
              ("tiptoe-pictures-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run under the same name may have left, since TearDown would
        // not have run then.
        fs::remove_all(dir);
        fs::create_directories(dir / "pack");
    }
    void TearDown() override { fs::remove_all(dir); }

    // `extra` is appended to the command as it is, so it must begin with a space, as in " --only
    // a.png".
    RunResult generate(const std::string& manifestText, const std::string& extra = "") {
        const fs::path manifest = dir / "pictures.txt";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the manifest before the generator reads it.
        std::ofstream(manifest) << manifestText;
        return run(generatorPath() + " --manifest " + manifest.string() + " --out " +
                   (dir / "pack").string() + extra);
    }

    fs::path dir;
};

} // namespace

TEST_F(PictureGenerator, BadEntryFailsNamingItAndKeepsThePreviousPack) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each line is broken in one way and comes with the words its error must contain. "64x64x2"
    // starts with a valid size, so text left over after the height has to be refused too.
    const Case cases[] = {
        {"broken.png 0x64 coin", "bad size"},
        {"broken.png 64x coin", "bad size"},
        {"broken.png 64x64x2 coin", "bad size"},
        {"broken.png 5000x64 coin", "bad size"},
        {"broken.png 64x64 no_such_kind", "unknown kind"},
        {"broken.png 64x64", "needs a size and a kind"},
        {"broken.gif 64x64 coin", "must end in .png or .jpg"},
        {"broken.png 64x64 level_button", "missing option"}, // fails while drawing
        {"broken.png 64x64 tile theme=robots n=1", "unknown tile theme"},
    };
    const std::string previous = "the previous picture";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Written anew for every case, so each starts from known bytes whatever the case before
        // did.
        std::ofstream(dir / "pack" / "good.png") << previous;
        const RunResult r = generate(std::string("good.png 64x64 coin\n") + c.line + "\n");
        EXPECT_EQ(r.status, 1);
        // The opening quote and the dot match the quoted name whether the entry is broken.png or
        // broken.gif.
        EXPECT_NE(r.output.find("\"broken."), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
        EXPECT_EQ(readBytes((dir / "pack" / "good.png").string()), previous);
        EXPECT_FALSE(fs::exists(dir / "pack" / "broken.png"));
        // After a failure not even a manifest, an index or a staging folder may remain beside the
        // old picture.
        for (const auto& entry : fs::directory_iterator(dir / "pack"))
            EXPECT_EQ(entry.path().filename(), "good.png") << "left behind: " << entry.path();
    }
}

TEST_F(PictureGenerator, GoodManifestReplacesOnlyItsOwnFiles) {
    std::ofstream(dir / "pack" / "m_click.mp3") << "a sound from the other generator";
    // The pack has no "sub" folder yet, so the run must create it.
    const RunResult r = generate("good.png 64x64 coin\nsub/deep.jpg 40x30 bg_home\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(readPng((dir / "pack" / "good.png").string()));
    EXPECT_TRUE(readJpeg((dir / "pack" / "sub" / "deep.jpg").string()));
    EXPECT_TRUE(fs::exists(dir / "pack" / "manifest.txt"));
    EXPECT_EQ(readBytes((dir / "pack" / "m_click.mp3").string()),
              "a sound from the other generator");
    int staging = 0;
    // rfind from position 0 can match only at the start of the name, so this counts entries
    // beginning with the prefix.
    for (const auto& entry : fs::directory_iterator(dir / "pack"))
        staging += entry.path().filename().string().rfind(".pictures-staging", 0) == 0;
    EXPECT_EQ(staging, 0);
}

TEST_F(PictureGenerator, APartialRunKeepsTheIndexOfThePicturesItLeftAlone) {
    ASSERT_EQ(generate("a.png 64x64 coin\nb.png 30x20 coin\nc.jpg 40x30 bg_home\n").status, 0);
    auto before = readIndex((dir / "pack").string());
    // Checked before any lookup by name, because operator[] would add a missing entry and hide its
    // absence.
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before["b.png"].width, 30);
    EXPECT_TRUE(before["c.jpg"].opaque);
    // Only a.png changes size and only it is redrawn; an index rebuilt from this run's drawings
    // alone would have one entry instead of three.
    const RunResult r =
        generate("a.png 50x40 coin\nb.png 30x20 coin\nc.jpg 40x30 bg_home\n", " --only a.png");
    ASSERT_EQ(r.status, 0) << r.output;
    auto after = readIndex((dir / "pack").string());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after["a.png"].width, 50);
    EXPECT_EQ(after["a.png"].height, 40);
    EXPECT_EQ(after["b.png"].width, before["b.png"].width);
    EXPECT_EQ(after["b.png"].keptWidth, before["b.png"].keptWidth);
    EXPECT_TRUE(after["c.jpg"].opaque);
}

TEST_F(PictureGenerator, RegeneratingGivesTheSameBytesAsThePack) {
    // A sample across the kinds: a JPEG background, full-screen layers, a computed outline,
    // text, a pressed button and a particle texture.
    const char* names[] = {"sr_bg.jpg",       "miniGame/mg_s1_bg_1.jpg",
                           "ssd_upper_2.png", "miniGame/mg_p2_animal_7_bound.png",
                           "sdb_day_3.png",   "c_home_p.png",
                           "c_complete.png",  "miniGame/p_coin.png"};
    std::string only;
    for (const char* n : names)
        only += std::string(" --only ") + n;
    // Uses the pack's own manifest, so both sides come from the same entries.
    const RunResult r = run(generatorPath() + " --manifest " + packDir() + "/manifest.txt --out " +
                            (dir / "pack").string() + only);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* n : names) {
        auto fresh = readBytes((dir / "pack" / n).string());
        auto built = readBytes(packDir() + "/" + n);
        ASSERT_TRUE(fresh && built) << n;
        // Compared as a plain condition, so a mismatch prints the name and not two binary files.
        EXPECT_TRUE(*fresh == *built) << n << " differs from the pack";
    }
}

// Pictures with words in them are drawn again in every catalog's language, under the language's
// folder; one whose words come out the same is left to the English picture; a letter the font
// lacks, or words a catalog lacks, fail the run and write nothing.
TEST_F(PictureGenerator, WordsAreDrawnInEachCatalogsLanguageWithEveryLetter) {
    const fs::path words = dir / "po";
    fs::create_directories(words);
    // Writes a one-entry catalog, replacing any earlier one for the same code; the failure cases
    // below rely on this to swap "ja".
    auto catalog = [&words](const std::string& code, const std::string& levels) {
        std::ofstream(words / (code + ".po")) << "msgid \"LEVELS\"\nmsgstr \"" << levels << "\"\n";
    };
    const std::string manifest = "name.png 600x120 banner text=LEVELS y=60\ncoin.png 64x64 coin\n";
    catalog("pl", "POZIOMY ŻÓŁW");
    catalog("ru", "УРОВНИ");
    catalog("cs", "ÚROVNĚ Ř");
    catalog("nl", "LEVELS");
    RunResult r = generate(manifest, " --words " + words.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto english = readBytes((dir / "pack" / "name.png").string());
    ASSERT_TRUE(english);
    for (const char* code : {"pl", "ru", "cs"}) {
        const fs::path local = dir / "pack" / "lang" / code / "name.png";
        // Must come before the comparison below: a missing file would also count as different from
        // the English picture.
        ASSERT_TRUE(readPng(local.string())) << local;
        EXPECT_NE(readBytes(local.string()), english) << code;
        EXPECT_FALSE(fs::exists(dir / "pack" / "lang" / code / "coin.png")) << "no words in it";
    }
    EXPECT_FALSE(fs::exists(dir / "pack" / "lang" / "nl" / "name.png")) << "the same as English";
    const auto index = readIndex((dir / "pack").string());
    EXPECT_TRUE(index.count("lang/ru/name.png"));

    // The first text is one letter in UTF-8: E9 9D B4 carries the bits 1001, 011101 and 110100,
    // which join to 0x9774, the code point the message must name.
    const struct {
        const char* levels;
        const char* says;
    } failures[] = {
        {"\xE9\x9D\xB4", "no letter U+9774"}, // a CJK letter DejaVu Sans has none of
        {"", "no words for \"LEVELS\""},      // untranslated
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.says);
        // The successful run left name.png here, so the pack is emptied for its absence to prove
        // anything.
        fs::remove_all(dir / "pack");
        fs::create_directories(dir / "pack");
        // The four good catalogs are still in the folder, so "ja" alone must stop the run, English
        // picture included.
        catalog("ja", f.levels);
        r = generate(manifest, " --words " + words.string());
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find(f.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("lang/ja/name.png"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir / "pack" / "name.png")) << "nothing written";
    }
}
