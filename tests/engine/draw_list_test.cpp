// A frame's list leaves out what does not show: the parts of earlier commands a later one
// paints over, and a black shade over everything, which darkens what is under it instead of
// being drawn. Every point of the screen must show exactly what it showed with everything
// drawn.

#include "engine/core/BlackOver.h"
#include "engine/core/DrawList.h"
#include "engine/core/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

namespace {

const Rect kPlayArea{0, 0, 1096, 640};

engine::Texture picture(int id, bool black = false) {
    engine::Texture t;
    t.id = id;
    t.name = "p" + std::to_string(id) + ".png";
    t.size = {100, 100};
    t.loaded = true;
    t.kept = {0, 0, 100, 100};
    t.black = black;
    return t;
}

// An upright quad over the design rectangle r, its whole texture mirrored when flipped.
DrawCommand quad(const engine::Texture* t, Rect r, bool flipped = false, Rect cover = {}) {
    DrawCommand c;
    c.texture = t;
    const float left = flipped ? r.maxX() : r.minX(), right = flipped ? r.minX() : r.maxX();
    c.corners[0] = {left, r.minY()};
    c.corners[1] = {right, r.minY()};
    c.corners[2] = {left, r.maxY()};
    c.corners[3] = {right, r.maxY()};
    c.cover = cover;
    return c;
}

DrawCommand turned(const engine::Texture* t, Vec2 centre, float half, float degrees) {
    DrawCommand c;
    c.texture = t;
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a) * half, sn = std::sin(a) * half;
    c.corners[0] = {centre.x - cs + sn, centre.y - sn - cs};
    c.corners[1] = {centre.x + cs + sn, centre.y + sn - cs};
    c.corners[2] = {centre.x - cs - sn, centre.y - sn + cs};
    c.corners[3] = {centre.x + cs - sn, centre.y + sn + cs};
    return c;
}

// What one command puts at a point: its picture, colour and the texture point it shows.
struct Sample {
    int picture;
    Color4B colour;
    float u, v;
    bool opaque;
};

std::optional<Sample> sampleAt(const DrawCommand& c, Vec2 p) {
    Vec2 o = c.corners[0], a = c.corners[1] - o, b = c.corners[2] - o, d = p - o;
    float det = a.x * b.y - a.y * b.x;
    if (std::fabs(det) < 1e-6f)
        return std::nullopt;
    float s = (d.x * b.y - d.y * b.x) / det, r = (a.x * d.y - a.y * d.x) / det;
    if (s < 0 || s > 1 || r < 0 || r > 1)
        return std::nullopt;
    return Sample{c.texture ? c.texture->id : -1, c.color, c.u0 + (c.u1 - c.u0) * s,
                  c.v1 + (c.v0 - c.v1) * r, c.opaque};
}

// What shows at a point: what each command puts there, from the last one that paints over
// the point upwards. A picture opaque all over drawn twice on the same texel (pieces meeting
// with a little overlap) shows once.
std::vector<Sample> shownAt(const std::vector<DrawCommand>& commands, Vec2 p) {
    std::vector<Sample> out;
    for (const DrawCommand& c : commands) {
        if (c.cover.containsPoint(p))
            out.clear();
        if (auto s = sampleAt(c, p)) {
            const Sample* last = out.empty() ? nullptr : &out.back();
            if (!(last && s->opaque && last->picture == s->picture &&
                  std::fabs(last->u - s->u) < 1e-4f && std::fabs(last->v - s->v) < 1e-4f))
                out.push_back(*s);
        }
    }
    return out;
}

bool same(const std::vector<Sample>& a, const std::vector<Sample>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].picture != b[i].picture || a[i].colour != b[i].colour ||
            std::fabs(a[i].u - b[i].u) > 1e-3f || std::fabs(a[i].v - b[i].v) > 1e-3f)
            return false;
    return true;
}

double areaOf(const DrawList& list) {
    double sum = 0;
    for (const DrawCommand& c : list.commands()) {
        Vec2 a = c.corners[1] - c.corners[0], b = c.corners[2] - c.corners[0];
        sum += std::fabs(a.x * b.y - a.y * b.x);
    }
    return sum;
}

} // namespace

TEST(CoveredDrawing, EveryPointShowsWhatItShowedWithEverythingDrawn) {
    engine::Texture bg = picture(1), panel = picture(2), small = picture(3), strip = picture(4),
                    other = picture(5);
    bg.opaque = true;
    bg.kept = {0, 0, 1096, 640}; // one texel a point, as backgrounds are: pieces grow under a texel
    DrawCommand back = quad(&bg, kPlayArea, false, kPlayArea);
    back.opaque = true;
    DrawCommand mirrored = quad(&bg, kPlayArea, true, kPlayArea);
    mirrored.opaque = true;
    mirrored.u0 = 0.2f;
    mirrored.u1 = 0.9f;
    const Rect panelAt{300, 150, 500, 350}, panelInside{320.4f, 170.6f, 460, 310};
    const DrawCommand dialog = quad(&panel, panelAt, false, panelInside);
    DrawCommand text = quad(nullptr, {400, 300, 100, 40});
    text.kind = DrawCommand::Kind::Text;
    DrawCommand textAcross = text;
    textAcross.corners[1].x = textAcross.corners[3].x = 900;
    struct Case {
        const char* name;
        std::vector<DrawCommand> commands;
        double saved; // at least this much area left out, in square points
    } cases[] = {
        {"an opaque background under a panel", {back, dialog}, 0.95 * 460 * 310},
        {"a mirrored one", {mirrored, dialog}, 0.95 * 460 * 310},
        {"a translucent strip crossed by a wider panel",
         {back, quad(&strip, {400, 200, 200, 300}), dialog},
         0.95 * (460 * 310 + 200 * 280)},
        {"a translucent picture with a panel in its middle, not cut",
         {back, quad(&strip, {200, 100, 700, 500}), dialog},
         0.95 * 460 * 310},
        {"small things and a text under a panel",
         {back, quad(&small, {350, 200, 50, 50}), text, quad(&small, {700, 400, 60, 60}), dialog},
         0.95 * (460 * 310 + 2 * 2500 + 4000)},
        {"a text reaching out from under it is kept", {back, textAcross, dialog}, 0.95 * 460 * 310},
        {"turned pictures, under it and reaching out",
         {back, turned(&small, {550, 320}, 40, 30), turned(&other, {330, 200}, 60, 45), dialog},
         0.95 * (460 * 310 + 6400)},
        {"two panels overlapping",
         {back, dialog, quad(&other, {600, 50, 400, 300}, false, {610, 60, 380, 280})},
         0.95 * (460 * 310 + 380 * 280 - 170 * 170)},
        {"a cover too small to be worth cutting",
         {back, quad(&small, {10, 10, 40, 40}, false, {12, 12, 36, 36})},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList everything, list;
        everything.setBounds(kPlayArea);
        list.setBounds(kPlayArea);
        for (DrawCommand d : c.commands) {
            list.add(d);
            d.cover = {};
            everything.add(d);
        }
        ASSERT_EQ(everything.size(), c.commands.size());
        int differ = 0;
        for (float y = 0.31f; y < 640; y += 3.7f)
            for (float x = 0.27f; x < 1096; x += 4.3f)
                differ += !same(shownAt(c.commands, {x, y}), shownAt(list.commands(), {x, y}));
        EXPECT_EQ(differ, 0) << "points that show something else";
        EXPECT_GE(areaOf(everything) - areaOf(list), c.saved);
        if (c.saved == 0) {
            EXPECT_EQ(list.size(), everything.size());
        }
    }
}

// A translucent black picture over the whole play area is a shade, which the back end may
// blend or fold into the colours under it; anything else is a picture like any other.
TEST(CoveredDrawing, ABlackPictureOverEverythingIsAShade) {
    engine::Texture shade = picture(1, true), grey = picture(2), pic = picture(3);
    const DrawCommand below = quad(&pic, {100, 100, 300, 200});
    auto shadeOf = [](const engine::Texture* t, Rect r, uint8_t alpha, bool additive = false) {
        DrawCommand c = quad(t, r);
        c.color.a = alpha;
        c.additive = additive;
        return c;
    };
    struct Case {
        const char* name;
        DrawCommand picture;
        bool bounded;
        bool shade;
    } cases[] = {
        {"black over the whole play area", shadeOf(&shade, kPlayArea, 200), true, true},
        {"and past it", shadeOf(&shade, {-20, -20, 1200, 700}, 200), true, true},
        {"mirrored, fully opaque", quad(&shade, kPlayArea, true), true, false},
        {"a grey picture", shadeOf(&grey, kPlayArea, 200), true, false},
        {"short of the top", shadeOf(&shade, {0, 0, 1096, 600}, 200), true, false},
        {"added rather than blended", shadeOf(&shade, kPlayArea, 200, true), true, false},
        {"with no play area known", shadeOf(&shade, kPlayArea, 200), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        if (c.bounded)
            list.setBounds(kPlayArea);
        list.add(below);
        list.add(c.picture);
        list.add(below);
        ASSERT_EQ(list.size(), 3u);
        const DrawCommand& got = list.commands()[1];
        if (c.shade) {
            EXPECT_EQ(got.kind, DrawCommand::Kind::Shade);
            EXPECT_EQ(got.color, (Color4B{0, 0, 0, 200}));
            EXPECT_EQ(got.corners[0], (Vec2{0, 0}));
            EXPECT_EQ(got.corners[3], (Vec2{1096, 640}));
        } else {
            EXPECT_EQ(got.kind, DrawCommand::Kind::Quad);
            EXPECT_EQ(got.texture, c.picture.texture);
        }
        EXPECT_EQ(list.commands()[0].color, below.color);
    }
    // A shade is never cut: it darkens all that is before it (a back end folding shades into
    // the colours under them would darken twice for two pieces). Not by a panel in its middle,
    // nor by a band right across it, which would cut any other see-through picture. An opaque
    // picture over all of it hides it with the rest.
    for (const Rect over : {Rect{200, 150, 600, 400}, Rect{0, 200, 1096, 240}}) {
        SCOPED_TRACE(over.minX() == 0 ? "a band across" : "a panel");
        DrawList list;
        list.setBounds(kPlayArea);
        list.add(below);
        list.add(shadeOf(&shade, kPlayArea, 200));
        list.add(quad(&pic, over, false, over));
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Shade);
        EXPECT_EQ(list.commands()[1].corners[3], (Vec2{1096, 640}));
        list.add(quad(&pic, {-10, -10, 1200, 700}, false, {-10, -10, 1200, 700}));
        EXPECT_EQ(list.size(), 1u);
    }
}

// Black over a whole frame is blended only round the added light, which saturates; the region
// grows over whatever reaching into it cannot be cut at its edges.
TEST(CoveredDrawing, BlackIsBlendedOnlyRoundTheAddedLight) {
    engine::Texture pic = picture(1);
    auto added = [&pic](Rect r) {
        DrawCommand c = quad(&pic, r);
        c.additive = true;
        return c;
    };
    const DrawCommand back = quad(&pic, kPlayArea);
    const DrawCommand sparkA = added({100.5f, 200.2f, 10, 10}), sparkB = added({300, 250, 20, 20});
    DrawCommand text = quad(nullptr, {290, 180, 100, 40});
    text.kind = DrawCommand::Kind::Text;
    DrawCommand shade = quad(nullptr, kPlayArea);
    shade.kind = DrawCommand::Kind::Shade;
    struct Case {
        const char* name;
        std::vector<DrawCommand> commands;
        Rect region;
    } cases[] = {
        {"nothing added", {back, quad(&pic, {100, 100, 50, 50})}, {}},
        {"sparkles, in whole points", {back, sparkA, sparkB}, {100, 200, 220, 70}},
        {"an upright picture reaching in is cut",
         {back, quad(&pic, {0, 0, 200, 230}), sparkA, sparkB},
         {100, 200, 220, 70}},
        {"a turned one is not",
         {back, turned(&pic, {330, 280}, 30, 30), sparkA, sparkB},
         {100, 200, 271, 121}},
        {"nor a text", {back, sparkA, sparkB, text}, {100, 180, 290, 90}},
        {"light partly off the play area",
         {back, added({1000, 600, 200, 100})},
         {1000, 600, 96, 40}},
        {"most of the play area", {back, added({0, 0, 1000, 600})}, kPlayArea},
        {"a shade reaching everywhere", {back, sparkA, shade}, kPlayArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::blendedBlackRegion(c.commands, kPlayArea), c.region);
    }
}

// Renderers refuse a whole batch for one texture point outside 0..1, and SDL's software one
// copies pieces from whole texels: a piece cut round a cover keeps its texture rectangle inside
// the picture's own and its cut edges on whole texels, wherever the picture stands.
TEST(CoveredDrawing, PiecesShowWholeTexelsOfTheirOwnPicture) {
    engine::Texture wide = picture(1), shrunk = picture(2);
    wide.kept = {0, 0, 300, 200}; // drawn one texel a point
    wide.opaque = true;
    shrunk.kept = {0, 0, 600, 400}; // two texels a point
    struct Case {
        const char* name;
        const engine::Texture* texture;
        bool flipped;
        float u0, u1; // the command's own texture rectangle across
    } cases[] = {
        {"an opaque picture", &wide, false, 0, 1},
        {"mirrored", &wide, true, 0, 1},
        {"a part of a picture, mirrored", &wide, true, 0.1f, 0.85f},
        {"a translucent picture drawn smaller", &shrunk, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int outside = 0, offTexel = 0, pieces = 0;
        // Placed and scaled anywhere, as moving and growing sprites are.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(0, 500), size(150, 500);
        for (int k = 0; k < 400; ++k) {
            const float x = place(random), y = place(random), w = size(random), h = size(random);
            DrawCommand d = quad(c.texture, {x, y, w, h}, c.flipped);
            d.opaque = c.texture->opaque;
            d.u0 = c.u0;
            d.u1 = c.u1;
            const float lo = std::min(c.u0, c.u1), hi = std::max(c.u0, c.u1);
            DrawList list;
            list.setBounds(kPlayArea);
            list.add(d);
            // A panel across the middle (translucent pictures are only cut in bands).
            const Rect at{x - 20, y + h / 3 + 0.4f, w + 40, h / 3};
            list.add(quad(&wide, at, false, at));
            for (size_t i = 0; i + 1 < list.size(); ++i) {
                const DrawCommand& p = list.commands()[i];
                ++pieces;
                outside += p.u0 < lo || p.u0 > hi || p.u1 < lo || p.u1 > hi || p.v0 < 0 ||
                           p.v0 > 1 || p.v1 < 0 || p.v1 > 1;
                const float w = c.texture->kept.size.width, h = c.texture->kept.size.height;
                auto whole = [](float t) { return std::fabs(t - std::round(t)) < 1e-3f; };
                for (float u : {p.u0, p.u1})
                    offTexel += u != c.u0 && u != c.u1 && !whole(u * w);
                for (float v : {p.v0, p.v1})
                    offTexel += v != 0 && v != 1 && !whole(v * h);
            }
        }
        EXPECT_GT(pieces, 400);
        EXPECT_EQ(outside, 0) << "pieces showing texels outside the picture's own rectangle";
        EXPECT_EQ(offTexel, 0) << "cut edges between texels";
    }
}
