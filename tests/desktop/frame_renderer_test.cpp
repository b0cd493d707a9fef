#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/headless/TestDriver.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/PageCurl.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawList;
using engine::Frame;
using engine::Size;
using engine::Vec2;
using engine::View;
using engine::sdl::FontCache;
using engine::sdl::FrameRenderer;

namespace fs = std::filesystem;

namespace {
bool refuseCopies = false;
} // namespace

// While `refuseCopies` is set, SDL_RenderCopy refuses, as a driver can: the renderer's
// calls to it come here first (SDL's own inside calls do not).
extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                              const SDL_Rect* dst) {
    using Copy = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
    static const auto real = reinterpret_cast<Copy>(dlsym(RTLD_NEXT, "SDL_RenderCopy"));
    if (refuseCopies)
        return SDL_SetError("refused for the test");
    return real(renderer, texture, src, dst);
}

namespace {

// An offscreen software renderer of any size, and a plain white picture to draw with.
struct Render : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tiptoe-render-" + std::to_string(::getpid()));
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts = std::make_unique<FontCache>();
    std::unique_ptr<FrameRenderer> r;
    engine::Texture white, red;
    View view;
    std::vector<std::string> refused; // render calls SDL refused: every test draws with none

    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fs::create_directories(dir);
        white = picture(1, "white.png", {255, 255, 255, 255});
        red = picture(2, "red.png", {255, 0, 0, 255});
        open({1096, 640});
    }
    void TearDown() override {
        EXPECT_EQ(r ? r->renderErrors() : 0, 0) << ::testing::PrintToString(refused);
        r.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        fs::remove_all(dir);
    }
    engine::Texture picture(int id, const char* name, SDL_Color c, int w = 16, int h = 16) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
        Size size{static_cast<float>(w), static_cast<float>(h)};
        return {
            id, name, (dir / name).string(), size, true, {0, 0, size.width, size.height}, false, {},
            {}, false};
    }
    // A play-area-sized picture that shows where each of its pixels lies: red across (right to
    // left when `mirrored`), green up, and a 4-pixel checker of `checker` more blue over `blue`.
    engine::Texture patterned(int id, const char* name, int blue, int checker, bool mirrored) {
        const int w = 1096, h = 640;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int across = (mirrored ? w - 1 - x : x) * 255 / (w - 1);
                int squares = (x / 4 + y / 4) % 2 * checker;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                    s->format, static_cast<Uint8>(across), static_cast<Uint8>(y * 255 / (h - 1)),
                    static_cast<Uint8>(blue + squares), 255);
            }
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
        return {id, name, (dir / name).string(), {1096, 640}, true, {0, 0, 1096, 640}, true, {},
                {}, false};
    }
    void open(Size window) {
        r.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(window.width),
                                                 static_cast<int>(window.height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        r = std::make_unique<FrameRenderer>(renderer, *fonts);
        r->onRenderError = [this](const std::string& call, const std::string& message) {
            refused.push_back(call + ": " + message);
        };
        view.setDesignResolutionSize(1096, 640, engine::ResolutionPolicy::ShowAll);
        view.setFrameSize(window);
    }
    // A picture of a sharp pattern, so a texel out of place shows, clear `border` pixels
    // round it and `alpha` inside.
    engine::Texture pattern(int id, const char* name, int w, int h, int border, Uint8 alpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool in = x >= border && y >= border && x < w - border && y < h - border;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                    s->format, Uint8(x * 7 + id * 40), Uint8(y * 5), Uint8(x ^ y), in ? alpha : 0);
            }
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
        engine::Texture t;
        t.id = id;
        t.name = name;
        t.path = (dir / name).string();
        t.size = {float(w), float(h)};
        t.loaded = true;
        t.kept = {0, 0, float(w), float(h)};
        t.opaque = border == 0 && alpha == 255;
        if (alpha == 255)
            t.inside = {float(border), float(border), float(w - 2 * border), float(h - 2 * border)};
        return t;
    }
    // A sprite of the whole picture into a frame's list.
    static void drawSprite(DrawList& list, engine::Texture& t, Vec2 at, float scale, float rotation,
                           bool flipped, uint8_t opacity = 255) {
        engine::Sprite s;
        s.setTexture(&t);
        s.setTextureRect({0, 0, t.size.width, t.size.height});
        s.setContentSize(t.size);
        s.setPosition(at);
        s.setScale(scale);
        s.setRotation(rotation);
        s.setFlippedX(flipped);
        s.setOpacity(opacity);
        s.visit(list, engine::Affine{}, 255);
    }
    // Every pixel of the window, and how many differ from an earlier copy by more than two
    // levels.
    std::vector<SDL_Color> pixels() const {
        std::vector<SDL_Color> out;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                out.push_back(at(x, y));
        return out;
    }
    long differingFrom(const std::vector<SDL_Color>& before) const {
        long differ = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                SDL_Color a = before[size_t(y) * surface->w + x], b = at(x, y);
                differ +=
                    std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        return differ;
    }
    // A quad over the design rectangle (x, y, w, h).
    static DrawCommand quad(const engine::Texture* t, float x, float y, float w, float h,
                            Color4B c = {}) {
        DrawCommand d;
        d.texture = t;
        d.corners[0] = {x, y};
        d.corners[1] = {x + w, y};
        d.corners[2] = {x, y + h};
        d.corners[3] = {x + w, y + h};
        d.color = c;
        return d;
    }
    // The pixel at a window position, as r, g, b.
    SDL_Color at(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGB(p, surface->format, &c.r, &c.g, &c.b);
        return c;
    }
    // The pixel at a design point.
    SDL_Color design(Vec2 p) const {
        Vec2 px = view.toPixels(p);
        return at(static_cast<int>(px.x), static_cast<int>(px.y));
    }
};

void expectColor(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
}

} // namespace

TEST_F(Render, ConsecutiveQuadsOfOnePictureGoOutInOneCall) {
    Frame f;
    for (int i = 0; i < 5; ++i)
        f.scene.add(quad(&white, 10.0f * i, 0, 8, 8));
    f.scene.add(quad(&red, 100, 0, 8, 8));
    f.scene.add(quad(&white, 200, 0, 8, 8));
    DrawCommand glow = quad(&white, 300, 0, 8, 8);
    glow.additive = true; // another blending breaks the run too
    f.scene.add(glow);
    r->render(f, view);
    EXPECT_EQ(r->geometryCalls(), 4);
}

// An opaque picture replaces what is under it; anything else blends. Told apart here with a
// picture whose pixels are in truth half clear: blended, the red below shows through.
TEST_F(Render, OpaquePicturesAreCopiedAndTheRestBlended) {
    engine::Texture veil = picture(3, "veil.png", {0, 0, 255, 128});
    struct Case {
        const char* name;
        bool opaque;
        uint8_t alpha;
        bool blended;
    };
    const Case cases[] = {
        {"opaque picture", true, 255, false},
        {"opaque picture faded", true, 200, true},
        {"picture with clear pixels", false, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        f.scene.add(quad(&red, 0, 0, 1096, 640, {255, 255, 255, 255}));
        DrawCommand top = quad(&veil, 100, 100, 200, 200, {255, 255, 255, c.alpha});
        top.opaque = c.opaque;
        f.scene.add(top);
        r->render(f, view);
        SDL_Color p = design({200, 200});
        if (c.blended) {
            EXPECT_GT(p.r, 60) << "the red below does not show through";
        } else {
            EXPECT_EQ(p.r, 0) << "blended although opaque";
            EXPECT_GT(p.b, 250);
        }
    }
}

TEST_F(Render, APictureThatWillNotDecodeIsReportedOnceAndDrawsNothing) {
    // Its header reads fine (the engine knows a size) but the pixels are cut off.
    std::string png = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    std::ofstream(dir / "cut.png", std::ios::binary)
        .write(png.data(), static_cast<long>(png.size()));
    engine::Texture cut{
        9,  "cut.png", (dir / "cut.png").string(), {16, 16}, true, {0, 0, 16, 16}, false, {},
        {}, false};
    std::vector<std::string> failed;
    r->textures().onFailed = [&failed](const std::string& name) { failed.push_back(name); };
    // The frame before showed red all over; a background said to be opaque that draws nothing
    // must not leave it showing.
    Frame before;
    before.scene.add(quad(&red, 0, 0, 1096, 640));
    r->render(before, view);
    Frame f;
    DrawCommand background = quad(&cut, 0, 0, 1096, 640);
    background.opaque = true;
    f.scene.add(background);
    f.scene.add(quad(&white, 100, 100, 10, 10));
    r->render(f, view);
    r->render(f, view);
    EXPECT_EQ(failed, std::vector<std::string>{"cut.png"});
    expectColor(design({548, 320}), 0, 0, 0);
    expectColor(design({105, 105}), 255, 255, 255); // the rest of the frame still draws
}

// The pack's index gives sizes without opening files, so the size limits are checked again
// before decoding: a picture wider than 8192 pixels is refused, however small its file.
TEST_F(Render, APictureOverTheSizeLimitIsRefusedBeforeDecoding) {
    engine::Texture wide = picture(10, "wide.png", {255, 0, 0, 255}, 8193, 1);
    engine::Texture edge = picture(11, "edge.png", {255, 0, 0, 255}, 8192, 1);
    std::vector<std::string> failed;
    r->textures().onFailed = [&failed](const std::string& name) { failed.push_back(name); };
    Frame f;
    f.scene.add(quad(&wide, 0, 0, 548, 640));
    f.scene.add(quad(&edge, 548, 0, 548, 640));
    r->render(f, view);
    EXPECT_EQ(failed, std::vector<std::string>{"wide.png"});
    expectColor(design({274, 320}), 0, 0, 0);
    expectColor(design({822, 320}), 255, 0, 0);
}

// SDL refuses a whole batch for one texture point past the picture's edge: the renderer says
// which call and why the first time, counts every refusal, and draws the rest of the frame.
TEST_F(Render, ARefusedDrawIsReportedOncePerCallAndCounted) {
    std::vector<std::pair<std::string, std::string>> heard;
    r->onRenderError = [&heard](const std::string& call, const std::string& message) {
        heard.emplace_back(call, message);
    };
    Frame f;
    // Turned: the software renderer copies it from a picture of its own, which SDL refuses
    // here as a driver might.
    DrawCommand turned = quad(&white, 100, 100, 100, 100);
    std::rotate(turned.corners, turned.corners + 1, turned.corners + 4);
    f.scene.add(turned);
    f.scene.add(quad(&red, 400, 100, 100, 100));
    refuseCopies = true;
    r->render(f, view);
    const int once = r->renderErrors();
    r->render(f, view);
    refuseCopies = false;
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "SDL_RenderCopy");
    EXPECT_EQ(heard[0].second, "refused for the test");
    EXPECT_GT(once, 0);
    EXPECT_EQ(r->renderErrors(), 2 * once); // heard once, every refusal counted
    expectColor(design({450, 150}), 255, 0, 0);
    open({1096, 640}); // a fresh renderer for the fixture's own check
}

TEST_F(Render, QuadsCarryTintOpacityAndTheirPlace) {
    Frame f;
    f.scene.add(quad(&white, 100, 100, 100, 100, {255, 128, 0, 255}));
    f.scene.add(quad(&white, 400, 100, 100, 100, {255, 255, 255, 128}));
    // Rotated a quarter turn: corners listed turned, the square still covers its place.
    DrawCommand turned = quad(&red, 700, 100, 100, 100);
    std::rotate(turned.corners, turned.corners + 1, turned.corners + 4);
    f.scene.add(turned);
    r->render(f, view);
    expectColor(design({150, 150}), 255, 128, 0);
    expectColor(design({450, 150}), 128, 128, 128);
    expectColor(design({750, 150}), 255, 0, 0);
    expectColor(design({150, 300}), 0, 0, 0); // nothing drawn there
}

TEST_F(Render, AScreenSizedPictureTurnedALittleIsDrawnWhole) {
    // The home scene's shopkeeper rocks by two degrees: one big turned quad (SDL's software
    // triangles alone crash on that), drawn a strip of rows at a time.
    engine::Texture big = picture(3, "big.png", {0, 0, 255, 255}, 1096, 640);
    Frame f;
    DrawCommand d = quad(&big, 0, 0, 1096, 640);
    engine::Affine turn{
        std::cos(0.035f), -std::sin(0.035f), std::sin(0.035f), std::cos(0.035f), 0, 0};
    for (Vec2& c : d.corners)
        c = turn.apply(c - Vec2{548, 320}) + Vec2{548, 320};
    f.scene.add(d);
    r->render(f, view);
    for (Vec2 p : {Vec2{548, 320}, Vec2{100, 320}, Vec2{996, 320}, Vec2{548, 40}, Vec2{548, 600}})
        expectColor(design(p), 0, 0, 255);
    EXPECT_EQ(r->geometryCalls(), 10); // a call for each strip of 64 rows
}

TEST_F(Render, TheBarsStayBlackWhateverIsDrawnPastTheDesignArea) {
    open({1920, 640}); // 412 pixels of bar on each side
    Frame f;
    f.scene.add(quad(&white, -500, -100, 2096, 840));
    r->render(f, view);
    expectColor(at(100, 320), 0, 0, 0);
    expectColor(at(1800, 320), 0, 0, 0);
    expectColor(at(413, 320), 255, 255, 255);
    expectColor(at(1506, 320), 255, 255, 255);
}

// Blended over the scene or folded into its colours, the black of a fade is the same.
TEST_F(Render, FadeGoesToBlackWithTheOldSceneAndBackWithTheNew) {
    Frame f;
    f.transition = engine::TransitionKind::Fade;
    f.outgoing.add(quad(&red, 0, 0, 1096, 640));
    f.scene.add(quad(&white, 0, 0, 1096, 640));
    struct Case {
        float progress;
        int r, g, b;
    } cases[] = {{0, 255, 0, 0},
                 {0.25f, 128, 0, 0},
                 {0.5f, 0, 0, 0},
                 {0.75f, 128, 128, 128},
                 {1, 255, 255, 255}};
    for (bool tint : {false, true}) {
        r->setTintForShades(tint);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.progress << (tint ? " tinted" : " blended"));
            f.progress = c.progress;
            r->render(f, view);
            expectColor(design({548, 320}), c.r, c.g, c.b);
        }
    }
}

// What a frame leaves out (the parts of pictures an opaque panel paints over, a black shade
// folded into the colours under it) must not change a pixel: the same sprites drawn with
// pictures that say nothing of their opaque parts or colour give the same screen.
TEST_F(Render, LeavingOutWhatDoesNotShowChangesNoPixel) {
    engine::Texture back = pattern(3, "back.png", 1096, 640, 0, 255);
    engine::Texture panel = pattern(4, "panel.png", 420, 300, 12, 255);
    engine::Texture glass = pattern(5, "glass.png", 300, 200, 0, 140);
    engine::Texture stamp = pattern(6, "stamp.png", 64, 64, 4, 255);
    engine::Texture shade = picture(7, "shade.png", {0, 0, 0, 255});
    shade.opaque = true;
    shade.inside = shade.kept;
    shade.black = true;
    auto scene = [&](bool sayWhatHides) {
        std::vector<engine::Texture> ts = {back, panel, glass, stamp, shade};
        if (!sayWhatHides)
            for (auto& t : ts) {
                t.inside = {};
                t.black = false;
            }
        return ts;
    };
    auto draw = [&](std::vector<engine::Texture>& ts, DrawList& list, bool glowUnder) {
        auto sprite = [&list](engine::Texture& t, Vec2 at, float scale, bool flipped,
                              uint8_t opacity) {
            drawSprite(list, t, at, scale, 0, flipped, opacity);
        };
        sprite(ts[0], {548, 320}, 1, true, 255);    // the background, mirrored
        sprite(ts[2], {400, 330}, 1, false, 255);   // glass reaching under the panel
        sprite(ts[3], {600, 300}, 1, false, 255);   // a stamp wholly under it
        sprite(ts[1], {560, 320}, 1, false, 255);   // the panel
        sprite(ts[3], {700, 420}, 1.5f, true, 255); // a stamp on it
        // A glow, under the shade (added light saturates: the shade is blended then) or over it.
        DrawCommand glow = quad(&white, 100, 500, 200, 100, {200, 120, 40, 160});
        glow.additive = true;
        if (glowUnder)
            list.add(glow);
        sprite(ts[4], {548, 320}, 80, false, 190); // the shade dimming all of it
        if (!glowUnder)
            list.add(glow);
        sprite(ts[1], {548, 320}, 0.8f, false, 255); // a dialog over the shade
        sprite(ts[2], {548, 360}, 1, true, 255);     // glass over the dialog
    };
    struct Case {
        Size window;
        bool tint, glowUnder;
    } cases[] = {{{1096, 640}, false, false}, {{1096, 640}, true, false},
                 {{1096, 640}, true, true},   {{2192, 1280}, false, false},
                 {{2192, 1280}, true, false}, {{2192, 1280}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << (c.tint ? " tinted" : " blended")
                                        << (c.glowUnder ? ", glow under the shade" : ""));
        open(c.window);
        std::vector<engine::Texture> all = scene(false), less = scene(true);
        Frame full, lean;
        full.scene.setBounds({0, 0, 1096, 640});
        lean.scene.setBounds({0, 0, 1096, 640});
        draw(all, full.scene, c.glowUnder);
        draw(less, lean.scene, c.glowUnder);
        r->setTintForShades(false);
        r->render(full, view);
        const std::vector<SDL_Color> before = pixels();
        r->setTintForShades(c.tint);
        r->render(lean, view);
        EXPECT_EQ(differingFrom(before), 0) << "pixels that changed";
        // And it did leave things out: the stamp under the panel, most of the background and
        // glass under both panels.
        auto area = [](const DrawList& l) { // upright quads, inside the play area
            double sum = 0;
            for (const DrawCommand& d : l.commands()) {
                float x0 = std::max(0.0f, std::min(d.corners[0].x, d.corners[1].x));
                float x1 = std::min(1096.0f, std::max(d.corners[0].x, d.corners[1].x));
                float y0 = std::max(0.0f, std::min(d.corners[0].y, d.corners[2].y));
                float y1 = std::min(640.0f, std::max(d.corners[0].y, d.corners[2].y));
                sum += std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0);
            }
            return sum;
        };
        EXPECT_GT(area(full.scene) - area(lean.scene), 0.8 * 396 * 276 + 64 * 64);
    }
}

// A fade over added light (sparkles, which saturate) folds its black into the colours of
// what is away from the light and blends it round the light: the same pixels as blending it
// all over, at any point of the fade.
TEST_F(Render, AFadeOverAddedLightShowsTheSamePixelsFoldedOrBlended) {
    engine::Texture back = pattern(3, "back.png", 1096, 640, 0, 255);
    engine::Texture glass = pattern(5, "glass.png", 300, 200, 0, 140);
    engine::Texture stamp = pattern(6, "stamp.png", 64, 64, 4, 255);
    Frame f;
    f.transition = engine::TransitionKind::Fade;
    f.scene.setBounds({0, 0, 1096, 640});
    auto sprite = [&f](engine::Texture& t, Vec2 at, float scale, float rotation, bool flipped) {
        drawSprite(f.scene, t, at, scale, rotation, flipped);
    };
    sprite(back, {548, 320}, 1, 0, true);
    sprite(glass, {420, 300}, 1, 0, false);     // reaching into the light's region
    sprite(stamp, {640, 330}, 1.2f, 25, false); // turned: the region grows over it
    for (Vec2 at : {Vec2{500, 300}, Vec2{560, 340}, Vec2{610, 280}}) {
        DrawCommand spark = quad(&white, at.x, at.y, 40, 40, {255, 255, 230, 220});
        spark.additive = true;
        f.scene.add(spark);
    }
    for (Size window : {Size{1096, 640}, Size{2192, 1280}})
        for (float progress : {0.62f, 0.8f, 0.95f}) {
            SCOPED_TRACE(testing::Message() << window.width << " at " << progress);
            open(window);
            f.progress = progress;
            r->setTintForShades(false);
            r->render(f, view);
            const std::vector<SDL_Color> before = pixels();
            r->setTintForShades(true);
            r->render(f, view);
            EXPECT_EQ(differingFrom(before), 0) << "pixels that changed";
        }
}

TEST_F(Render, PageTurnRollsTheOldPageAwayOrTheNewOneBackIn) {
    Frame f;
    f.transition = engine::TransitionKind::PageTurn;
    f.outgoing.add(quad(&red, 0, 0, 1096, 640));
    f.scene.add(quad(&white, 0, 0, 1096, 640));
    struct Case {
        bool backwards;
        float progress;
        Color4B left, right;
    } cases[] = {
        {false, 0, {255, 0, 0}, {255, 0, 0}},         // the old page, flat
        {false, 0.45f, {255, 0, 0}, {255, 255, 255}}, // old on the left, new uncovered
        {false, 1, {255, 255, 255}, {255, 255, 255}},
        {true, 0, {255, 0, 0}, {255, 0, 0}},         // the new page not yet rolled in
        {true, 0.55f, {255, 255, 255}, {255, 0, 0}}, // new on the left, old still on the right
        {true, 1, {255, 255, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backwards << " " << c.progress);
        f.backwards = c.backwards;
        f.progress = c.progress;
        r->render(f, view);
        expectColor(design({60, 320}), c.left.r, c.left.g, c.left.b);
        expectColor(design({1040, 320}), c.right.r, c.right.g, c.right.b);
    }
}

namespace {

// The window's pixels.
std::vector<Uint32> pixelsOf(const SDL_Surface* s) {
    std::vector<Uint32> out(static_cast<size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const Uint32*>(s->pixels) + y * s->pitch / 4, s->w,
                    out.begin() + y * s->w);
    return out;
}

// A page turn as both pages drawn whole and laid over each other: the flat page, the curled
// one's printed side up to the fold, the blank back past the roll over the pixels whose middles
// it covers, then the roll of the same curl textured from the whole curled page.
void layPagesOver(SDL_Renderer* renderer, const engine::PageTurnLayout& l, SDL_Rect vp,
                  SDL_Texture* flat, SDL_Texture* curled) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetClipRect(renderer, &vp);
    // SDL's software triangles leave the last colour they drew on the texture: plain copies
    // would take it up.
    for (SDL_Texture* t : {flat, curled})
        SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_RenderCopy(renderer, flat, nullptr, &vp);
    if (l.fold > 0) {
        SDL_Rect printed{0, 0, static_cast<int>(std::ceil(std::min(l.fold, l.width))), vp.h};
        SDL_Rect to{vp.x, vp.y, printed.w, vp.h};
        SDL_RenderCopy(renderer, curled, &printed, &to);
    }
    if (!l.back.empty()) {
        auto edge = [](float x) { return static_cast<int>(std::ceil(x - 0.5f)); };
        SDL_Rect paper{vp.x + edge(l.back.from), vp.y, edge(l.back.to) - edge(l.back.from), vp.h};
        const SDL_Color c = engine::sdl::kPaper;
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &paper);
    }
    engine::sdl::Mesh front, back;
    engine::sdl::buildPageCurl(l, static_cast<float>(vp.x), static_cast<float>(vp.y),
                               static_cast<float>(vp.h), 0, l.width, front, back);
    for (auto [texture, mesh] :
         {std::pair{curled, &front}, std::pair{static_cast<SDL_Texture*>(nullptr), &back}})
        if (!mesh->vertices.empty())
            SDL_RenderGeometry(renderer, texture, mesh->vertices.data(),
                               static_cast<int>(mesh->vertices.size()), mesh->indices.data(),
                               static_cast<int>(mesh->indices.size()));
}

// How many pixels of `drawn` are neither as in `expected` nor as one pixel aside in it (within
// two levels), and how many are black where `expected` is not.
struct Difference {
    long off = 0, black = 0;
    std::string first;
};
Difference compare(const std::vector<Uint32>& drawn, const std::vector<Uint32>& expected, int w,
                   int h, const SDL_PixelFormat* format) {
    auto rgb = [format](Uint32 p) {
        SDL_Color c;
        SDL_GetRGB(p, format, &c.r, &c.g, &c.b);
        return c;
    };
    auto dark = [&rgb](Uint32 p) {
        SDL_Color c = rgb(p);
        return std::max({c.r, c.g, c.b}) <= 4;
    };
    auto matches = [&](int x, int y) {
        SDL_Color a = rgb(drawn[y * w + x]);
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                SDL_Color b = rgb(expected[ny * w + nx]);
                if (std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 &&
                    std::abs(a.b - b.b) <= 2)
                    return true;
            }
        return false;
    };
    Difference d;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!matches(x, y) && d.off++ == 0)
                d.first = testing::PrintToString(std::pair{x, y});
            d.black += dark(drawn[y * w + x]) && !dark(expected[y * w + x]);
        }
    return d;
}

} // namespace

// Each page is drawn straight onto the screen where it shows and only the roll's band goes
// through a picture of its own; the screen must show what laying the whole pages over each
// other shows, give or take a pixel where one part ends (it may round to the next pixel, and a
// scaled picture drawn in part samples its pixels a pixel apart from the same picture drawn
// whole), and never the black beneath the pages.
TEST_F(Render, PageTurnShowsWhatTheWholePagesLaidOverEachOtherShow) {
    struct Window {
        Size size;
        int checker; // a checker shows a picture moved by a pixel: not where it is scaled
    };
    int id = 20;
    // As the play area, then scaled with bars at the sides and above and below.
    for (Window window :
         {Window{{1096, 640}, 80}, Window{{1300, 700}, 0}, Window{{1200, 800}, 0}}) {
        open(window.size);
        std::string name = std::to_string(id);
        engine::Texture leaving =
            patterned(id++, (name + "a.png").c_str(), 20, window.checker, false);
        engine::Texture coming =
            patterned(id++, (name + "b.png").c_str(), 140, window.checker, true);
        DrawList pages[2];
        for (int i = 0; i < 2; ++i) {
            DrawCommand picture = quad(i ? &coming : &leaving, 0, 0, 1096, 640);
            picture.opaque = true;
            pages[i].add(picture);
        }
        // Something blended on each, which shows a page blended over anything but its own black.
        DrawCommand veil = quad(nullptr, 150, 250, 800, 140, {255, 255, 255, 110});
        veil.kind = DrawCommand::Kind::Fill;
        pages[0].add(veil);
        DrawCommand shade = quad(nullptr, 100, 60, 900, 120, {0, 0, 0, 140});
        shade.kind = DrawCommand::Kind::Fill;
        pages[1].add(shade);

        engine::Rect v = view.viewport();
        SDL_Rect vp{static_cast<int>(std::lround(v.minX())),
                    static_cast<int>(std::lround(v.minY())), 0, 0};
        vp.w = static_cast<int>(std::lround(v.maxX())) - vp.x;
        vp.h = static_cast<int>(std::lround(v.maxY())) - vp.y;
        // Each scene drawn alone, as a picture of the play area.
        SDL_Texture* whole[2];
        for (int i = 0; i < 2; ++i) {
            Frame alone;
            alone.scene = pages[i];
            r->render(alone, view);
            SDL_Surface* page =
                SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_BlitSurface(surface, &vp, page, nullptr);
            whole[i] = SDL_CreateTextureFromSurface(renderer, page);
            SDL_SetTextureBlendMode(whole[i], SDL_BLENDMODE_NONE);
            SDL_FreeSurface(page);
        }
        for (bool backwards : {false, true})
            for (float progress :
                 {0.0f, 0.003f, 0.05f, 0.2f, 0.35f, 0.5f, 0.62f, 0.8f, 0.93f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << window.size.width << " wide, backwards "
                                                << backwards << ", at " << progress);
                Frame f;
                f.transition = engine::TransitionKind::PageTurn;
                f.outgoing = pages[0];
                f.scene = pages[1];
                f.backwards = backwards;
                f.progress = progress;
                r->render(f, view);
                const std::vector<Uint32> drawn = pixelsOf(surface);
                const engine::PageTurnLayout l =
                    engine::pageTurnLayout(progress, backwards, static_cast<float>(vp.w));
                layPagesOver(renderer, l, vp, whole[l.incomingCurls ? 0 : 1],
                             whole[l.incomingCurls ? 1 : 0]);
                Difference d =
                    compare(drawn, pixelsOf(surface), surface->w, surface->h, surface->format);
                EXPECT_EQ(d.off, 0) << "first at " << d.first;
                EXPECT_EQ(d.black, 0);
            }
        for (SDL_Texture* t : whole)
            SDL_DestroyTexture(t);
    }
}

TEST_F(Render, TextIsRenderedOnceAndAgainOnlyWhenItChanges) {
    const char* system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(system))
        GTEST_SKIP() << "no DejaVu font";
    fs::copy_file(system, dir / "f_test.ttf", fs::copy_options::overwrite_existing);
    engine::TestDriver d(dir);
    auto label = engine::Label::create("Tiptoe", "f_test.ttf", 48);
    label->setPosition({548, 320});
    Frame f;
    auto draw = [&] {
        f.scene.clear();
        label->visit(f.scene, engine::Affine{}, 255);
        r->render(f, view);
        r->endFrame();
    };
    draw();
    draw();
    label->setTextColor({0, 200, 0, 255}); // colour comes from the vertices: no new render
    draw();
    EXPECT_EQ(r->texts().renders(), 1);
    // Somewhere in the label's box the green ink shows.
    bool inked = false;
    for (float x = 480; x < 620 && !inked; x += 1)
        inked = design({x, 320}).g > 150 && design({x, 320}).r < 60;
    EXPECT_TRUE(inked);
    label->setString("Shoes");
    draw();
    EXPECT_EQ(r->texts().renders(), 2);
}

// A picture cut into pieces (round what covers it, or at a texture rectangle's edge) is copied
// piece by piece on the software renderer; where two pieces meet between pixels, every pixel
// there still belongs to one of them: no line of what is under the picture shows through.
TEST_F(Render, PiecesOfAPictureMeetWithoutASeam) {
    struct Case {
        Size window;
        bool across; // cut across (pieces above and below) or along
        float cut;   // the design coordinate of the cut
    } cases[] = {{{1096, 640}, true, 161.6f},  {{1096, 640}, true, 480.4f},
                 {{1096, 640}, false, 300.5f}, {{1500, 876}, true, 161.6f},
                 {{1500, 876}, false, 300.3f}, {{2192, 1280}, true, 480.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.window.width << (c.across ? " across at " : " along at ") << c.cut);
        open(c.window);
        Frame f;
        f.scene.setBounds({0, 0, 1096, 640});
        DrawCommand back = quad(&red, 0, 0, 1096, 640);
        back.opaque = true;
        f.scene.add(back);
        // The picture, its edges between pixels too, in two pieces of its texture.
        const float x0 = 100.7f, y0 = 100.2f, x1 = 700.4f, y1 = 559.3f;
        auto piece = [&](float ax, float ay, float bx, float by) {
            DrawCommand d = quad(&white, ax, ay, bx - ax, by - ay);
            d.opaque = true;
            d.u0 = (ax - x0) / (x1 - x0);
            d.u1 = (bx - x0) / (x1 - x0);
            // v runs down from the picture's top (its larger y).
            d.v0 = (y1 - by) / (y1 - y0);
            d.v1 = (y1 - ay) / (y1 - y0);
            f.scene.add(d);
        };
        if (c.across) {
            piece(x0, y0, x1, c.cut);
            piece(x0, c.cut, x1, y1);
        } else {
            piece(x0, y0, c.cut, y1);
            piece(c.cut, y0, x1, y1);
        }
        r->render(f, view);
        // Every pixel a little way inside the picture is the picture's.
        Vec2 low = view.toPixels({x0, y0}), high = view.toPixels({x1, y1});
        int red = 0;
        for (int y = static_cast<int>(std::min(low.y, high.y)) + 2;
             y < static_cast<int>(std::max(low.y, high.y)) - 2; ++y)
            for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 2; ++x)
                red += at(x, y).g < 128;
        EXPECT_EQ(red, 0) << "pixels of the red under the picture";
    }
}

// While a fade shows the old scene, the new one's pictures load a few a frame: by the time the
// new scene first shows, it decodes nothing.
TEST_F(Render, AFadeLoadsTheNewScenesPicturesWhileTheOldOneShows) {
    std::vector<engine::Texture> incoming;
    for (int i = 0; i < 6; ++i)
        incoming.push_back(
            pattern(20 + i, ("new" + std::to_string(i) + ".png").c_str(), 64, 64, 0, 255));
    auto frameAt = [&](float progress) {
        Frame f;
        f.scene.setBounds({0, 0, 1096, 640});
        f.outgoing.setBounds({0, 0, 1096, 640});
        f.transition = engine::TransitionKind::Fade;
        f.progress = progress;
        f.outgoing.add(quad(&white, 0, 0, 1096, 640));
        for (size_t i = 0; i < incoming.size(); ++i)
            f.scene.add(quad(&incoming[i], 100 + 80 * float(i), 300, 64, 64));
        return f;
    };
    r->render(frameAt(0), view);
    r->endFrame();
    EXPECT_LT(r->textures().residentCount(), 1 + incoming.size()) << "not all in one frame";
    for (int i = 1; i < 30; ++i) { // the first half of a 1 s fade
        r->render(frameAt(0.5f * float(i) / 30), view);
        r->endFrame();
    }
    const size_t before = r->textures().residentCount();
    EXPECT_EQ(before, 1 + incoming.size()) << "the old scene's picture and all the new one's";
    r->render(frameAt(0.5f), view);
    EXPECT_EQ(r->textures().residentCount(), before) << "the new scene's first frame loads none";
}
