#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/headless/TestDriver.h"
#include "engine/sdl/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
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

// An offscreen software renderer of any size, and a plain white picture to draw with.
struct Render : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tiptoe-render-" + std::to_string(::getpid()));
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts = std::make_unique<FontCache>();
    std::unique_ptr<FrameRenderer> r;
    engine::Texture white, red;
    View view;

    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fs::create_directories(dir);
        white = picture(1, "white.png", {255, 255, 255, 255});
        red = picture(2, "red.png", {255, 0, 0, 255});
        open({1096, 640});
    }
    void TearDown() override {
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
        view.setDesignResolutionSize(1096, 640, engine::ResolutionPolicy::ShowAll);
        view.setFrameSize(window);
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
    Frame f;
    f.scene.add(quad(&cut, 0, 0, 1096, 640));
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
    // The home scene's shopkeeper rocks by two degrees: one big turned quad. SDL's software
    // triangles alone crash on that; the renderer cuts it into tiles.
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
    EXPECT_EQ(r->geometryCalls(), 1); // still one call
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
    // Sharp patterns, so a texel out of place shows.
    auto pattern = [this](int id, const char* name, int w, int h, int border, Uint8 alpha) {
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
    };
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
        auto sprite = [&](engine::Texture& t, Vec2 at, float scale, bool flipped, uint8_t opacity) {
            engine::Sprite s;
            s.setTexture(&t);
            s.setTextureRect({0, 0, t.size.width, t.size.height});
            s.setContentSize(t.size);
            s.setPosition(at);
            s.setScale(scale);
            s.setFlippedX(flipped);
            s.setOpacity(opacity);
            s.visit(list, engine::Affine{}, 255);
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
        std::vector<SDL_Color> before;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                before.push_back(at(x, y));
        r->setTintForShades(c.tint);
        r->render(lean, view);
        long differ = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                SDL_Color a = before[size_t(y) * surface->w + x], b = at(x, y);
                differ +=
                    std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        EXPECT_EQ(differ, 0) << "pixels that changed";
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
