// The pictures in the generated pack: every manifest entry is there at its size and in its
// format, and the pictures that must line up or differ in a given way do.

#include "PictureManifest.h"
#include "effects/HintHand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace picture_test;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Pixels load(const std::string& name) {
    auto p = readPackPicture(name);
    EXPECT_TRUE(p) << name << " does not decode";
    return p ? *p : Pixels{};
}

} // namespace

TEST(PicturePack, EveryManifestPictureIsInThePackAtItsSize) {
    const auto pictures = readManifest(packDir() + "/manifest.txt");
    ASSERT_GT(pictures.size(), 300u);
    const auto index = readIndex();
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        // The game sees the manifest's size; the file holds the part the index says it kept.
        auto listed = index.find(p.name);
        ASSERT_NE(listed, index.end()) << "not in the picture index";
        const IndexEntry& e = listed->second;
        EXPECT_EQ(e.width, p.width);
        EXPECT_EQ(e.height, p.height);
        const std::string path = packDir() + "/" + p.name;
        if (endsWith(p.name, ".jpg")) {
            auto jpeg = readJpeg(path);
            ASSERT_TRUE(jpeg) << p.name << " is not a readable JPEG";
            EXPECT_EQ(jpeg->width, p.width);
            EXPECT_EQ(jpeg->height, p.height);
            EXPECT_EQ(jpeg->components, 3);
            EXPECT_TRUE(e.opaque);
        } else {
            auto png = readPng(path);
            ASSERT_TRUE(png) << p.name << " is not a readable PNG";
            EXPECT_EQ(png->width, std::max(1, e.keptWidth));
            EXPECT_EQ(png->height, std::max(1, e.keptHeight));
            EXPECT_EQ(png->colourType, 6) << p.name << " has no alpha";
        }
    }
}

// Each PNG holds just the box around its visible pixels and one clear pixel round it where the
// canvas allows; one opaque all over says so in the index; pieces, where listed, cover every
// visible pixel.
TEST(PicturePack, PngsKeepJustTheirVisiblePixels) {
    int trimmed = 0, inPieces = 0;
    for (const auto& [name, e] : readIndex()) {
        if (endsWith(name, ".jpg"))
            continue;
        SCOPED_TRACE(name);
        auto file = readPng(packDir() + "/" + name);
        ASSERT_TRUE(file);
        auto box = alphaBox(*file);
        if (e.keptWidth == 0) {
            EXPECT_FALSE(box) << "visible pixels in a picture kept as empty";
            continue;
        }
        ASSERT_TRUE(box) << "a kept rectangle with nothing visible";
        const int margins[] = {box->left, box->top, file->width - 1 - box->right,
                               file->height - 1 - box->bottom};
        const bool atCanvasEdge[] = {e.keptLeft == 0, e.keptTop == 0,
                                     e.keptLeft + e.keptWidth == e.width,
                                     e.keptTop + e.keptHeight == e.height};
        for (int side = 0; side < 4; ++side) {
            EXPECT_LE(margins[side], 1) << "side " << side;
            if (!atCanvasEdge[side]) {
                EXPECT_EQ(margins[side], 1) << "side " << side;
            }
        }
        bool allOpaque = true;
        for (int y = 0; y < file->height && allOpaque; ++y)
            for (int x = 0; x < file->width && allOpaque; ++x)
                allOpaque = file->alpha(x, y) == 255;
        EXPECT_EQ(e.opaque, allOpaque && e.keptWidth == e.width && e.keptHeight == e.height);
        trimmed += e.keptWidth < e.width || e.keptHeight < e.height;
        if (e.pieces.empty())
            continue;
        // Drawn piece by piece, every visible pixel and the clear pixel round it are drawn.
        ++inPieces;
        std::vector<char> drawn(size_t(file->width) * file->height, 0);
        for (const auto& p : e.pieces)
            for (int y = p.top; y < p.top + p.height; ++y)
                for (int x = p.left; x < p.left + p.width; ++x)
                    drawn[size_t(y - e.keptTop) * file->width + (x - e.keptLeft)] = 1;
        long left = 0;
        for (int y = 0; y < file->height; ++y)
            for (int x = 0; x < file->width; ++x)
                if (file->alpha(x, y) > 0)
                    for (int ny = std::max(0, y - 1); ny <= std::min(file->height - 1, y + 1); ++ny)
                        for (int nx = std::max(0, x - 1); nx <= std::min(file->width - 1, x + 1);
                             ++nx)
                            left += !drawn[size_t(ny) * file->width + nx];
        EXPECT_EQ(left, 0) << "visible pixels outside every piece";
    }
    EXPECT_GT(trimmed, 100) << "hardly any picture was trimmed";
    EXPECT_GT(inPieces, 5) << "hardly any picture is drawn in pieces";
}

// What the index says hides what is under a picture must be so: every pixel of its opaque
// rectangle fully opaque, and the rectangle as big as it can be (no side can move out by a
// pixel over opaque pixels only); a plain picture is that one colour all over.
TEST(PicturePack, OpaqueRectanglesAndPlainColoursAreWhatThePicturesHold) {
    int withInside = 0, plain = 0;
    for (const auto& [name, e] : readIndex()) {
        if (endsWith(name, ".jpg") || (!e.inside && !e.plain))
            continue;
        SCOPED_TRACE(name);
        auto file = readPackPicture(name);
        ASSERT_TRUE(file);
        if (e.plain) {
            ++plain;
            EXPECT_TRUE(e.opaque);
            long other = 0;
            for (int y = 0; y < file->height; ++y)
                for (int x = 0; x < file->width; ++x) {
                    const unsigned char* px = file->at(x, y);
                    other += px[3] != 255 || uint32_t(px[0] << 16 | px[1] << 8 | px[2]) != *e.plain;
                }
            EXPECT_EQ(other, 0) << "pixels of another colour";
        }
        if (!e.inside)
            continue;
        ++withInside;
        const auto& r = *e.inside;
        auto opaque = [&](int x0, int y0, int x1, int y1) { // [x0, x1) x [y0, y1)
            if (x0 < 0 || y0 < 0 || x1 > file->width || y1 > file->height)
                return false;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (file->alpha(x, y) != 255)
                        return false;
            return true;
        };
        const int x1 = r.left + r.width, y1 = r.top + r.height;
        EXPECT_TRUE(opaque(r.left, r.top, x1, y1)) << "a clear pixel in the opaque rectangle";
        EXPECT_FALSE(opaque(r.left - 1, r.top, r.left, y1)) << "could grow left";
        EXPECT_FALSE(opaque(x1, r.top, x1 + 1, y1)) << "could grow right";
        EXPECT_FALSE(opaque(r.left, r.top - 1, x1, r.top)) << "could grow up";
        EXPECT_FALSE(opaque(r.left, y1, x1, y1 + 1)) << "could grow down";
    }
    EXPECT_GT(withInside, 50) << "hardly any picture hides what is under it";
    EXPECT_GE(plain, 1) << "the dimming shade is not known to be plain black";
}

TEST(PicturePack, PressedPicturesAreTheSameButtonFourPointsLowerAndDarker) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, p] : manifestByName())
        if (endsWith(name, "_p.png"))
            pairs.emplace_back(name.substr(0, name.size() - 6) + ".png", name);
    for (int k = 1; k <= 4; ++k) // the hub's pressed game buttons live at the pack's root
        pairs.emplace_back("miniGame/mg_s1_btn_" + std::to_string(k) + ".png",
                           "mg_s1_btn_" + std::to_string(k) + ".png");
    ASSERT_GE(pairs.size(), 20u);
    for (const auto& [normalName, pressedName] : pairs) {
        SCOPED_TRACE(pressedName);
        const Pixels normal = load(normalName), pressed = load(pressedName);
        ASSERT_EQ(normal.width, pressed.width);
        ASSERT_EQ(normal.height, pressed.height);
        auto a = alphaBox(normal, 128), b = alphaBox(pressed, 128);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->top, a->top + 4);
        EXPECT_EQ(b->left, a->left);
        EXPECT_EQ(b->right, a->right);
        double sumNormal = 0, sumPressed = 0;
        for (int y = 0; y < normal.height; ++y)
            for (int x = 0; x < normal.width; ++x) {
                if (normal.alpha(x, y) == 255)
                    sumNormal += normal.at(x, y)[0] + normal.at(x, y)[1] + normal.at(x, y)[2];
                if (pressed.alpha(x, y) == 255)
                    sumPressed += pressed.at(x, y)[0] + pressed.at(x, y)[1] + pressed.at(x, y)[2];
            }
        EXPECT_LT(sumPressed, sumNormal * 0.9);
    }
}

TEST(PicturePack, AnimalOutlinesTraceTheirAnimal) {
    for (int k = 1; k <= 14; ++k) {
        const std::string animalName = "miniGame/mg_p2_animal_" + std::to_string(k) + ".png";
        SCOPED_TRACE(animalName);
        const Pixels animal = load(animalName);
        const Pixels outline = load("miniGame/mg_p2_animal_" + std::to_string(k) + "_bound.png");
        auto a = alphaBox(animal, 127), b = alphaBox(outline, 0);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->left, b->left, 1);
        EXPECT_NEAR(a->top, b->top, 1);
        EXPECT_NEAR(a->right, b->right, 1);
        EXPECT_NEAR(a->bottom, b->bottom, 1);
        int outside = 0;
        for (int y = 0; y < animal.height; ++y)
            for (int x = 0; x < animal.width; ++x)
                outside += outline.alpha(x, y) > 0 && animal.alpha(x, y) < 100;
        EXPECT_EQ(outside, 0) << "outline pixels where the animal is not";
    }
}

TEST(PicturePack, BlinkFramesDifferOnlyAroundTheEyes) {
    struct Pair {
        const char *open, *closed;
    };
    for (const Pair& pair :
         {Pair{"sc_chr_1.png", "sc_chr_2.png"}, Pair{"sh_eyes_open.png", "sh_eyes_close.png"}}) {
        SCOPED_TRACE(pair.open);
        const Pixels a = load(pair.open), b = load(pair.closed);
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        Box diff{a.width, a.height, -1, -1};
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (std::memcmp(a.at(x, y), b.at(x, y), 4) != 0) {
                    diff.left = std::min(diff.left, x);
                    diff.top = std::min(diff.top, y);
                    diff.right = std::max(diff.right, x);
                    diff.bottom = std::max(diff.bottom, y);
                }
        ASSERT_GE(diff.right, 0) << "the frames are identical";
        EXPECT_LT(diff.right - diff.left, 120);
        EXPECT_LT(diff.bottom - diff.top, 60);
    }
}

// The design parts are full-screen layers of one shoe: every design pattern must lie on every
// upper, or a pattern would float off a low shoe.
TEST(PicturePack, EveryDesignPatternLiesOnEveryUpper) {
    std::vector<Pixels> uppers, designs;
    for (int j = 1; j <= 6; ++j) {
        uppers.push_back(load("ssd_upper_" + std::to_string(j) + ".png"));
        designs.push_back(load("ssd_design_" + std::to_string(j) + ".png"));
    }
    for (int d = 0; d < 6; ++d)
        for (int u = 0; u < 6; ++u) {
            int off = 0;
            for (int y = 0; y < 640; ++y)
                for (int x = 0; x < 1096; ++x)
                    off += designs[d].alpha(x, y) > 0 && uppers[u].alpha(x, y) < 255;
            EXPECT_EQ(off, 0) << "design " << d + 1 << " leaves upper " << u + 1;
        }
}

TEST(PicturePack, DesignPartsAndFootMeetAroundTheSameShoe) {
    // The sole is under the foot, heels hang from the sole, and decorations sit on the shoe:
    // all of them within the shoe's place left of the screen centre, clear of the item grid.
    const Pixels foot = load("ssd_foot.png");
    auto footBox = alphaBox(foot);
    ASSERT_TRUE(footBox);
    for (const char* part : {"sole", "upper", "design", "heel", "decoration"})
        for (int j = 1; j <= 6; ++j) {
            const std::string name = std::string("ssd_") + part + "_" + std::to_string(j) + ".png";
            auto box = alphaBox(load(name));
            ASSERT_TRUE(box) << name << " is empty";
            EXPECT_GE(box->left, footBox->left - 20) << name;
            EXPECT_LE(box->right, 462) << name << " reaches the item grid";
            EXPECT_LE(box->bottom, 460) << name << " goes through the stool";
        }
}

TEST(PicturePack, ParticleTexturesAreLightSoColourComesFromTheTint) {
    for (const char* name : {"p_done.png", "p_final_screen.png", "p_touch.png", "p_dirt.png",
                             "p_water.png", "miniGame/p_coin.png", "miniGame/p_particle.png"}) {
        const Pixels p = load(name);
        double sum = 0, weight = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const double a = p.alpha(x, y) / 255.0;
                sum += a * (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]) / 3.0;
                weight += a;
            }
        ASSERT_GT(weight, 10) << name << " is empty";
        EXPECT_GT(sum / weight, 200) << name;
        EXPECT_EQ(p.alpha(0, 0), 0) << name << " should fade out at its corners";
    }
}

TEST(PicturePack, TheHintHandsFingertipIsItsAnchorInBothPoses) {
    for (const char* name : {"c_hand_1.png", "c_hand_2.png"}) {
        SCOPED_TRACE(name);
        const Pixels hand = load(name);
        ASSERT_GT(hand.width, 0);
        const int x = static_cast<int>(std::lround(HintHand::kFingertip.x * hand.width));
        const int y = static_cast<int>(std::lround((1 - HintHand::kFingertip.y) * hand.height));
        // The finger fills the anchor and ends just above it.
        EXPECT_GT(hand.alpha(x, y + 3), 200);
        EXPECT_EQ(hand.alpha(x, y - 6), 0);
        EXPECT_EQ(hand.alpha(x - 16, y + 3), 0); // a finger, not a palm
    }
}

// The completion banner drops into the middle of the shop cleaning, over everything: nothing of
// it may lie on the coin counter at the top (its plate at (548, 580)), which shows the coins
// just earned.
TEST(PicturePack, TheCompletionBannerLeavesTheCoinCounterClear) {
    const Pixels banner = load("c_complete.png"); // the whole screen, centred on it
    ASSERT_EQ(banner.width, 1096);
    ASSERT_EQ(banner.height, 640);
    int covered = 0;
    for (int y = 640 - 612; y < 640 - 548; ++y)
        for (int x = 548 - 120; x < 548 + 120; ++x)
            covered += banner.alpha(x, y) > 0;
    EXPECT_EQ(covered, 0) << "banner pixels on the coin counter";
}

// Mini-game 3's vines hang from the top edge of the screen: each is whole below it, its last
// leaf rounded off rather than cut straight by the picture's edge.
TEST(PicturePack, HangingLeavesAreWholeBelowTheirTopEdge) {
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "miniGame/mg_p3_leaf_" + std::to_string(k) + ".png";
        SCOPED_TRACE(name);
        const Pixels leaf = load(name);
        ASSERT_GT(leaf.height, 2);
        int onEdges = 0;
        for (int x = 0; x < leaf.width; ++x)
            onEdges += leaf.alpha(x, leaf.height - 1) > 0;
        for (int y = 0; y < leaf.height; ++y)
            onEdges += (leaf.alpha(0, y) > 0) + (leaf.alpha(leaf.width - 1, y) > 0);
        EXPECT_EQ(onEdges, 0) << "pixels cut by the bottom or side edges";
    }
}

// The break screen's crescent moon is a disc with a bite out of it: through the bite the night
// sky shows, the same shade as beside the moon on the same row of the sky's gradient, not a
// flat disc of one dark colour.
TEST(PicturePack, TheSkyShowsThroughTheBreakMoonsBite) {
    const Pixels screen = load("c_break.png");
    ASSERT_EQ(screen.width, 1096);
    int checked = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 780; x < 960; ++x) {
            // Well inside both the moon's disc and its bite (centres and radii of the drawing).
            const bool inDisc = std::hypot(x - 860.0, y - 150.0) < 56 - 4;
            const bool inBite = std::hypot(x - 892.0, y - 126.0) < 50 - 4;
            if (!inDisc || !inBite)
                continue;
            const unsigned char* bite = screen.at(x, y);
            const unsigned char* sky = screen.at(1075, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(bite[c], sky[c], 2) << "at (" << x << ", " << y << ")";
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}
