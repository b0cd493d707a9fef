#include "engine/core/Texture.h"
#include "engine/sdl/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures of 16 x 16 (1 KiB decoded each) and a software renderer to load them into.
struct TextureStoreTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tiptoe-texstore-" + std::to_string(::getpid()));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::Texture pictures[4];

    TextureStoreTest() {
        fs::create_directories(dir);
        for (int i = 0; i < 4; ++i) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40 * i, 200, 100));
            std::string path = (dir / ("p" + std::to_string(i) + ".png")).string();
            IMG_SavePNG(s, path.c_str());
            SDL_FreeSurface(s);
            pictures[i] = {i + 1, "p" + std::to_string(i) + ".png",
                           path,  {16, 16},
                           true,  {0, 0, 16, 16},
                           false, {},
                           {},    false};
        }
    }
    ~TextureStoreTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
};

constexpr size_t kPicture = 16 * 16 * 4;

} // namespace

TEST_F(TextureStoreTest, KeepsWithinItsBudgetDroppingWhatWasDrawnLongestAgo) {
    engine::sdl::TextureStore store(renderer, 2 * kPicture);
    ASSERT_NE(store.get(pictures[0]), nullptr);
    store.endFrame();
    ASSERT_NE(store.get(pictures[1]), nullptr);
    store.endFrame();
    store.get(pictures[0]); // drawn again: now picture 1 is the oldest
    store.endFrame();
    ASSERT_NE(store.get(pictures[2]), nullptr);
    EXPECT_EQ(store.residentCount(), 2u);
    EXPECT_EQ(store.residentBytes(), 2 * kPicture);
    // Picture 1 went; asking for it again loads it afresh.
    store.endFrame();
    EXPECT_NE(store.get(pictures[1]), nullptr);
    EXPECT_EQ(store.residentCount(), 2u);
}

TEST_F(TextureStoreTest, MakesRoomBeforeLoadingSoItNeverHoldsMoreThanItsBudget) {
    engine::sdl::TextureStore store(renderer, 2 * kPicture);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(store.get(pictures[i]), nullptr);
        store.endFrame();
    }
    EXPECT_EQ(store.residentCount(), 2u);
    EXPECT_EQ(store.peakBytes(), 2 * kPicture);
}

// Pictures without an alpha channel (JPEGs, RGB PNGs) and with a palette are converted into
// the texture's format on the way in: every pixel keeps its colour and stays opaque.
TEST_F(TextureStoreTest, PicturesOfEveryPixelFormatLoadOpaqueInTheirOwnColours) {
    const SDL_Color colour{40, 200, 100, 255};
    for (Uint32 format :
         {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // 16 x 100: the strips it converts in do not divide it evenly.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 100, 32, format);
        ASSERT_NE(s, nullptr);
        if (s->format->palette)
            SDL_SetPaletteColors(s->format->palette, &colour, 0, 1);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
        const std::string path = (dir / "opaque.png").string();
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        engine::Texture t{7,    "opaque.png", path, {16, 100}, true, {0, 0, 16, 100},
                          true, {},           {},   false};
        engine::sdl::TextureStore store(renderer);
        SDL_Texture* texture = store.get(t);
        ASSERT_NE(texture, nullptr);
        // Blended over white: any pixel short of opaque would let the white through.
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect src{0, 90, 16, 10}, dst{0, 0, 16, 10};
        SDL_RenderCopy(renderer, texture, &src, &dst);
        SDL_RenderFlush(renderer);
        Uint32 pixel = static_cast<Uint32*>(target->pixels)[5 * target->pitch / 4 + 8];
        Uint8 r, g, b;
        SDL_GetRGB(pixel, target->format, &r, &g, &b);
        EXPECT_EQ(r, colour.r);
        EXPECT_EQ(g, colour.g);
        EXPECT_EQ(b, colour.b);
    }
}

TEST_F(TextureStoreTest, NeverDropsAPictureOfTheFrameBeingDrawn) {
    engine::sdl::TextureStore store(renderer, kPicture);
    SDL_Texture* a = store.get(pictures[0]);
    SDL_Texture* b = store.get(pictures[1]); // same frame: over budget, yet both stay
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(store.get(pictures[0]), a);
    EXPECT_EQ(store.residentCount(), 2u);
    store.endFrame();
    store.get(pictures[2]);
    EXPECT_EQ(store.residentCount(), 1u);
}

// However many pictures a frame asks for, they never take more than a few budgets: the ones
// past that are left out of that frame only (said once each) and drawn in a later one.
TEST_F(TextureStoreTest, AFramesPicturesStayWithinAFewBudgets) {
    constexpr size_t kLimit = engine::sdl::TextureStore::kFrameLimitBudgets;
    std::vector<engine::Texture> many;
    for (size_t i = 0; i < kLimit + 2; ++i) {
        many.push_back(pictures[i % 4]);
        many.back().id = static_cast<int>(50 + i);
        many.back().name = "many" + std::to_string(i) + ".png";
    }
    engine::sdl::TextureStore store(renderer, kPicture);
    testing::internal::CaptureStderr();
    size_t drawn = 0;
    for (int pass = 0; pass < 3; ++pass) // asked again in the same frame: still left out
        for (const engine::Texture& t : many)
            drawn += pass == 0 && store.get(t) ? 1 : 0;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(drawn, kLimit);
    EXPECT_LE(store.peakBytes(), kLimit * kPicture);
    EXPECT_EQ(store.leftOut(), 2u);
    size_t said = 0;
    for (size_t at = err.find("left out"); at != std::string::npos;
         at = err.find("left out", at + 1))
        ++said;
    EXPECT_EQ(said, 2u) << err;
    // The next frame has room for the ones left out.
    store.endFrame();
    EXPECT_NE(store.get(many.back()), nullptr);
}

TEST_F(TextureStoreTest, AFileThatWillNotDecodeIsReportedOnce) {
    engine::Texture broken{
        9,  "broken.png", (dir / "broken.png").string(), {16, 16}, true, {0, 0, 16, 16}, false, {},
        {}, false};
    {
        std::FILE* f = std::fopen(broken.path.c_str(), "w");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    engine::sdl::TextureStore store(renderer);
    int reports = 0;
    store.onFailed = [&](const std::string&) { ++reports; };
    EXPECT_EQ(store.get(broken), nullptr);
    store.endFrame();
    EXPECT_EQ(store.get(broken), nullptr);
    EXPECT_EQ(reports, 1);
}

// The pack says how big each file is; a file much bigger than that (a huge picture put in its
// place) is refused as damaged before it is decoded, one about that size is drawn.
TEST_F(TextureStoreTest, AFileMuchBiggerThanThePackSaysIsRefused) {
    struct Case {
        int side;
        bool drawn;
    } cases[] = {{16, true}, {18, true}, {64, false}, {2048, false}, {2900, false}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, c.side, c.side, 32, SDL_PIXELFORMAT_ARGB8888);
        std::string path = (dir / ("big" + std::to_string(c.side) + ".png")).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        engine::Texture listed = pictures[0]; // the pack says 16 x 16
        listed.id = ++id;
        listed.path = path;
        // Whatever the pack says, a picture over 32 MiB decoded (2900 x 2900) is refused.
        if (c.side == 2900)
            listed.size = listed.kept.size = {2900, 2900};
        engine::sdl::TextureStore store(renderer);
        std::vector<std::string> failed;
        store.onFailed = [&](const std::string& name) { failed.push_back(name); };
        testing::internal::CaptureStderr();
        bool drawn = store.get(listed) != nullptr;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(failed.size(), c.drawn ? 0u : 1u);
        if (!c.drawn) {
            EXPECT_NE(err.find(c.side == 2900 ? "32 MiB" : "damaged"), std::string::npos) << err;
            EXPECT_EQ(store.residentBytes(), 0u);
        }
    }
}

// A picture drawn turned on the software renderer is read from memory: those pixels are
// the picture's own, and count in the budget like a texture (and go like one).
TEST_F(TextureStoreTest, PicturesHeldAsPixelsCountInTheBudgetLikeTextures) {
    engine::sdl::TextureStore store(renderer, 3 * kPicture);
    SDL_Surface* pixels = store.pixels(pictures[1]);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(pixels->pixels)[3], pixels->format, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{40, 200, 100, 255}));
    EXPECT_EQ(store.pixels(pictures[1]), pixels); // kept, not loaded again
    // The same picture drawn upright as well: both forms count.
    ASSERT_NE(store.get(pictures[1]), nullptr);
    EXPECT_EQ(store.residentBytes(), 2 * kPicture);
    store.endFrame();
    ASSERT_NE(store.get(pictures[2]), nullptr);
    store.endFrame();
    // Over the budget: picture 1, drawn longest ago, goes with both its forms.
    ASSERT_NE(store.pixels(pictures[3]), nullptr);
    EXPECT_EQ(store.residentBytes(), 2 * kPicture);
    EXPECT_EQ(store.residentCount(), 2u);
    EXPECT_EQ(store.peakBytes(), 3 * kPicture);
}

// Loading ahead makes room from what was drawn before, never from the frame being drawn, and
// never takes the store over its budget: a picture that does not fit waits for its own draw.
TEST_F(TextureStoreTest, LoadsAheadOnlyWhatFitsBesideTheFrameBeingDrawn) {
    engine::sdl::TextureStore store(renderer, 2 * kPicture);
    ASSERT_NE(store.get(pictures[0]), nullptr);
    store.endFrame();
    ASSERT_NE(store.get(pictures[1]), nullptr); // the frame being drawn
    EXPECT_TRUE(store.preload(pictures[2], false)) << "room made from picture 0, drawn before";
    EXPECT_FALSE(store.preload(pictures[2], false)) << "already held";
    EXPECT_FALSE(store.preload(pictures[3], false)) << "pictures 1 and 2 fill the budget";
    EXPECT_EQ(store.residentBytes(), 2 * kPicture);
    EXPECT_EQ(store.peakBytes(), 2 * kPicture);
    // The other form is its own load.
    store.endFrame();
    EXPECT_TRUE(store.preload(pictures[2], true));
    EXPECT_EQ(store.residentBytes(), 2 * kPicture); // picture 1 made room for it
}
