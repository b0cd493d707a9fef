#include "engine/core/Assets.h"
#include "engine/core/PictureIndex.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::PictureIndex;
using engine::PictureInfo;
using engine::Rect;
using engine::Size;

namespace {

PictureIndex indexOf(const std::string& text) {
    PictureIndex index;
    std::istringstream in(text);
    index.read(in);
    return index;
}

} // namespace

TEST(PictureIndex, ReadsWhatTheGeneratorWrites) {
    PictureInfo shoes{{1096, 640},
                      {40, 300, 900, 339},
                      false,
                      {{40, 300, 64, 32}, {40, 332, 900, 307}},
                      {100, 340, 700, 200},
                      {}};
    // An opaque picture hides what is under it all over without saying so.
    PictureInfo back{{1096, 640}, {0, 0, 1096, 640}, true, {}, {0, 0, 1096, 640}, {}};
    PictureInfo shade{{1096, 640}, {0, 0, 1096, 640}, true, {}, {0, 0, 1096, 640}, 0x000000};
    PictureInfo empty{{170, 170}, {0, 0, 0, 0}, false, {}, {}, {}};
    PictureIndex index = indexOf("# a comment\n" + PictureIndex::line("sh_shoes.png", shoes) +
                                 "\n\n" + PictureIndex::line("sh_bg.jpg", back) + "\n" +
                                 PictureIndex::line("e_overlay_black.png", shade) + "\n" +
                                 PictureIndex::line("miniGame/sr_rect.png", empty) + "\n");
    ASSERT_EQ(index.size(), 4u);
    for (auto [name, info] :
         {std::pair{"sh_shoes.png", shoes}, std::pair{"sh_bg.jpg", back},
          std::pair{"e_overlay_black.png", shade}, std::pair{"miniGame/sr_rect.png", empty}}) {
        SCOPED_TRACE(name);
        const PictureInfo* got = index.find(name);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->size, info.size);
        EXPECT_EQ(got->kept, info.kept);
        EXPECT_EQ(got->opaque, info.opaque);
        EXPECT_EQ(got->pieces, info.pieces);
        EXPECT_EQ(got->inside, info.inside);
        EXPECT_EQ(got->plain, info.plain);
    }
    EXPECT_FALSE(index.find("absent.png"));
}

TEST(PictureIndex, SkipsLinesThatDoNotReadAsAPicture) {
    const char* bad[] = {
        "a.png 10 10 0 0 10",                                    // too few numbers
        "a.png 10 10 0 0 10 10",                                 // no opacity word
        "a.png 10 10 0 0 10 10 maybe",                           // unknown opacity word
        "a.png 10 10 0 0 10 10 - extra",                         // trailing words
        "a.png 10 10 0 0 10 10 - size=3",                        // a field no one knows
        "a.png 10 10 0 0 10 10 - inside=1,1,2,2 inside=1,1,2,2", // a field twice
        "a.png 10 ten 0 0 10 10 -",                              // not a number
        "a.png 10 10 0 0 10 10.5 -",                             // not a whole number
        "a.png 0 10 0 0 0 10 -",                                 // no width
        "a.png 8193 10 0 0 10 10 -",                             // too big for any picture
        "a.png 10 10 -1 0 10 10 -",         // kept rectangle left of the picture
        "a.png 10 10 5 0 6 10 -",           // kept rectangle past its right edge
        "a.png 10 10 0 9 10 2 -",           // past its bottom
        "a.png 10 10 0 0 10 99999999999 -", // a number out of range
        "a.png 10 10 0 0 2147483647 10 -",  // a width that would overflow a sum
        "a.png 4090 4090 0 0 4090 4090 -",  // 64 MiB once decoded: over what a picture may take
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        PictureIndex index = indexOf("# pictures\nb.png 4 3 1 1 2 1 -\n" + std::string(line) +
                                     "\nc.png 1 1 0 0 1 1 -\n");
        EXPECT_FALSE(index.find("a.png"));
        // Named with its line, for the pack's owner to mend.
        ASSERT_EQ(index.rejected().size(), 1u);
        EXPECT_EQ(index.rejected()[0].line, 3);
        EXPECT_EQ(index.rejected()[0].name, "a.png");
        EXPECT_FALSE(index.rejected()[0].why.empty());
        // The lines around a bad one still count.
        ASSERT_TRUE(index.find("b.png"));
        EXPECT_EQ(index.find("b.png")->kept, (Rect{1, 1, 2, 1}));
    }
}

// A comment is a comment wherever its line starts: an indented one must not become a picture
// named "#...", which the index could not write back (its line would read as a comment).
TEST(PictureIndex, AnIndentedCommentIsNoPicture) {
    PictureIndex index = indexOf(" #a.png 10 10 0 0 10 10 -\n\t# b.png 4 3 1 1 2 1 -\n");
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.find("#a.png"));
}

// A list of pieces that does not read costs only the pieces: the kept rectangle is drawn whole.
TEST(PictureIndex, ABadListOfPiecesLeavesTheKeptRectangleWhole) {
    const char* bad[] = {
        "pieces=1,1,2",     // three numbers
        "pieces=1,1,2,1,5", // five
        "pieces=;1,1,2,1",  // an empty piece
        "pieces=0,0,2,1",   // outside the kept rectangle
        "pieces=1,1,0,1",   // empty
        "pieces=1,1,2,x",   // not a number
    };
    EXPECT_EQ(indexOf("b.png 4 3 1 1 2 1 - pieces=1,1,1,1;2,1,1,1\n").find("b.png")->pieces,
              (std::vector<Rect>{{1, 1, 1, 1}, {2, 1, 1, 1}}));
    for (const char* pieces : bad) {
        SCOPED_TRACE(pieces);
        PictureIndex index = indexOf(std::string("b.png 4 3 1 1 2 1 - ") + pieces + "\n");
        ASSERT_TRUE(index.find("b.png"));
        EXPECT_EQ(index.find("b.png")->kept, (Rect{1, 1, 2, 1}));
        EXPECT_TRUE(index.find("b.png")->pieces.empty());
    }
}

// An opaque rectangle or a colour that does not read costs only itself; neither means anything
// on a picture of the other kind (an opaque one hides all of what is under it; a translucent
// one is no plain colour).
TEST(PictureIndex, ABadInsideRectangleOrColourCostsOnlyItself) {
    struct Case {
        const char* line;
        Rect inside;
        std::optional<uint32_t> plain;
    } cases[] = {
        {"b.png 8 6 1 1 6 4 - inside=2,2,3,2", {2, 2, 3, 2}, {}},
        {"b.png 8 6 1 1 6 4 - inside=0,0,3,2", {}, {}},         // outside the kept rectangle
        {"b.png 8 6 1 1 6 4 - inside=2,2,3", {}, {}},           // three numbers
        {"b.png 8 6 1 1 6 4 - inside=2,2,1,1;3,3,1,1", {}, {}}, // two rectangles
        {"b.png 8 6 1 1 6 4 - plain=000000", {}, {}},           // not opaque
        {"b.png 8 6 0 0 8 6 opaque plain=ff8000", {0, 0, 8, 6}, 0xff8000},
        {"b.png 8 6 0 0 8 6 opaque plain=0000", {0, 0, 8, 6}, {}},     // too short
        {"b.png 8 6 0 0 8 6 opaque plain=00000g", {0, 0, 8, 6}, {}},   // not hex
        {"b.png 8 6 0 0 8 6 opaque inside=1,1,2,2", {0, 0, 8, 6}, {}}, // opaque hides all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PictureIndex index = indexOf(std::string(c.line) + "\n");
        const PictureInfo* got = index.find("b.png");
        ASSERT_TRUE(got);
        EXPECT_EQ(got->inside, c.inside);
        EXPECT_EQ(got->plain, c.plain);
    }
}

class PackIndex : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiptoe-index-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    fs::path root;
    engine::Trace trace;
};

// A file the index lists is never opened for its size: the file here is not even a picture.
TEST_F(PackIndex, SizesComeFromTheIndexWithoutOpeningThePicture) {
    write(PictureIndex::kFileName, "sh_shoes.png 1096 640 40 300 900 339 -\n"
                                   "sh_bg.jpg 1096 640 0 0 1096 640 opaque\n"
                                   "gone.png 200 120 0 0 200 120 -\n");
    write("sh_shoes.png", "not a picture");
    write("sh_bg.jpg", "not a picture");
    engine::Assets assets(root, trace);
    EXPECT_EQ(assets.pictureSize("sh_shoes.png"), (Size{1096, 640}));
    // The intended size of a listed picture whose file is missing, for a stand-in.
    EXPECT_EQ(assets.pictureSize("gone.png"), (Size{200, 120}));
    EXPECT_EQ(assets.pictureSize("unlisted.png"), std::nullopt);

    engine::TextureCache cache(assets);
    const engine::Texture* shoes = cache.addImage("sh_shoes.png");
    EXPECT_TRUE(shoes->loaded);
    EXPECT_EQ(shoes->size, (Size{1096, 640}));
    EXPECT_EQ(shoes->kept, (Rect{40, 300, 900, 339}));
    EXPECT_FALSE(shoes->opaque);
    EXPECT_TRUE(cache.addImage("sh_bg.jpg")->opaque);
    // Listed but not there: still a miss, drawn as nothing, but as big as the index says, so
    // a button or a tappable sprite made of it can still be found and pressed.
    const engine::Texture* gone = cache.addImage("gone.png");
    EXPECT_FALSE(gone->loaded);
    EXPECT_EQ(gone->size, (Size{200, 120}));
    EXPECT_EQ(assets.misses(), 1);
}

// Pictures the index does not list (or a pack without one) are measured from their header,
// whole and, for PNGs, blended.
TEST_F(PackIndex, UnlistedPicturesAreReadFromTheirHeader) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            std::string("\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 21) +
                            std::string("\x9d\x74\x66\x1a", 4) + // the IHDR checksum
                            std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    write("small.png", png);
    engine::Assets assets(root, trace);
    EXPECT_EQ(assets.pictureSize("small.png"), (Size{3, 2}));
    engine::TextureCache cache(assets);
    const engine::Texture* t = cache.addImage("small.png");
    ASSERT_TRUE(t->loaded);
    EXPECT_EQ(t->kept, (Rect{0, 0, 3, 2}));
    EXPECT_FALSE(t->opaque);
}

// The index is read like every other file of the pack: only a regular file, only up to its
// size limit. Anything else is no index (pictures are measured from their files), and the
// start never stalls or grows without end.
TEST_F(PackIndex, AnIndexThatIsNotAPlainFileOfSaneSizeIsIgnored) {
    const std::string line = "a.png 200 120 0 0 200 120 -\n";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a link to /dev/urandom",
         [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); }},
        {"too large",
         [&](const fs::path& f) {
             std::ofstream(f) << line;
             fs::resize_file(f, PictureIndex::kMaxFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root / PictureIndex::kFileName);
        c.make(root / PictureIndex::kFileName);
        engine::Assets assets(root, trace);
        testing::internal::CaptureStderr();
        EXPECT_EQ(assets.pictureInfo("a.png"), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(PictureIndex::kFileName),
                  std::string::npos);
    }
    // The same line in a plain file is read.
    fs::remove(root / PictureIndex::kFileName);
    write(PictureIndex::kFileName, line);
    engine::Assets assets(root, trace);
    EXPECT_NE(assets.pictureInfo("a.png"), nullptr);
}
