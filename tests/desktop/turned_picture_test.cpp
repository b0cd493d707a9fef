#include "engine/sdl/TurnedPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using engine::sdl::drawTurned;
using engine::sdl::turnedBox;
using engine::sdl::TurnedQuad;

namespace {

// A picture whose every texel is a colour of its own (opaque), so a pixel says which texel
// it shows.
struct Picture {
    SDL_Surface* surface;
    explicit Picture(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                texel(x, y) = 0xff000000u | static_cast<Uint32>(y << 12 | x);
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Uint32& texel(int x, int y) {
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

struct Drawn {
    SDL_Rect box;
    std::vector<Uint32> pixels;
    bool whole = false;
    Uint32 at(int x, int y) const { return pixels[(y - box.y) * box.w + (x - box.x)]; }
};

Drawn draw(const Picture& p, const TurnedQuad& q, SDL_Rect clip = {0, 0, 400, 300}) {
    Drawn d;
    d.box = turnedBox(q, clip);
    d.pixels.assign(static_cast<size_t>(d.box.w) * d.box.h, 0xdeadbeef);
    d.whole = drawTurned(*p.surface, q, d.box, d.pixels.data(), d.box.w * 4);
    return d;
}

// The quad of a w x h picture turned by `degrees` about `centre`, scaled, sheared by `skew`.
TurnedQuad turned(float w, float h, float degrees, SDL_FPoint centre, float scale = 1,
                  float skew = 0) {
    const float a = degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) {
        x = (x + skew * y) * scale;
        y *= scale;
        return SDL_FPoint{centre.x + x * c - y * s, centre.y + x * s + y * c};
    };
    // Lower-left, lower-right, upper-left, upper-right (render y runs down).
    return {{at(-w / 2, h / 2), at(w / 2, h / 2), at(-w / 2, -h / 2), at(w / 2, -h / 2)}};
}

// Where a pixel centre lies in the quad (s across, t up), worked out directly.
std::pair<double, double> place(const TurnedQuad& q, double x, double y) {
    const SDL_FPoint o = q.corners[0];
    const double ax = q.corners[1].x - o.x, ay = q.corners[1].y - o.y;
    const double bx = q.corners[2].x - o.x, by = q.corners[2].y - o.y;
    const double det = ax * by - ay * bx, px = x - o.x, py = y - o.y;
    return {(px * by - py * bx) / det, (py * ax - px * ay) / det};
}

} // namespace

// Every pixel of the box against a direct per-pixel answer: clear outside the quad, inside it
// the texel under its centre. Only a centre within a hair of an edge (of the quad or between
// two texels) may go either way.
TEST(TurnedPicture, EachPixelShowsTheTexelUnderItsCentreAndNothingOutside) {
    struct Case {
        const char* name;
        float degrees, scale, skew, u0, v0, u1, v1;
    };
    const Case cases[] = {
        {"a little", 2, 1, 0, 0, 0, 1, 1},
        {"a quarter turn", 90, 1, 0, 0, 0, 1, 1},
        {"most of a turn, enlarged", 317, 2.3f, 0, 0, 0, 1, 1},
        {"shrunk", 40, 0.45f, 0, 0, 0, 1, 1},
        {"mirrored", 25, 1, 0, 1, 0, 0, 1},
        {"upside down in the picture", 160, 1.5f, 0, 0, 1, 1, 0},
        {"a part of the picture", 63, 1.7f, 0, 0.25f, 0.125f, 0.75f, 0.625f},
        {"skewed", 12, 1, 0.6f, 0, 0, 1, 1},
    };
    Picture p(64, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnedQuad q = turned(64 * (c.u1 > c.u0 ? c.u1 - c.u0 : c.u0 - c.u1),
                              48 * (c.v1 > c.v0 ? c.v1 - c.v0 : c.v0 - c.v1), c.degrees,
                              {200.3f, 150.7f}, c.scale, c.skew);
        q.u0 = c.u0, q.v0 = c.v0, q.u1 = c.u1, q.v1 = c.v1;
        Drawn d = draw(p, q);
        ASSERT_GT(d.box.w, 0);
        int inside = 0, wrong = 0;
        for (int y = d.box.y; y < d.box.y + d.box.h; ++y)
            for (int x = d.box.x; x < d.box.x + d.box.w; ++x) {
                auto [s, t] = place(q, x + 0.5, y + 0.5);
                const double edge =
                    std::min({std::abs(s), std::abs(1 - s), std::abs(t), std::abs(1 - t)});
                const bool in = s >= 0 && s < 1 && t >= 0 && t < 1;
                const Uint32 got = d.at(x, y);
                if (edge < 1e-4)
                    continue;
                if (!in) {
                    wrong += got != 0;
                    continue;
                }
                ++inside;
                const double u = (c.u0 + s * (c.u1 - c.u0)) * 64;
                const double v = (c.v1 + t * (c.v0 - c.v1)) * 48;
                const int tx = static_cast<int>(std::floor(u)),
                          ty = static_cast<int>(std::floor(v));
                const int gx = static_cast<int>(got & 0xfff),
                          gy = static_cast<int>(got >> 12 & 0xfff);
                const bool nearTexelEdge =
                    std::abs(u - std::round(u)) < 1e-3 || std::abs(v - std::round(v)) < 1e-3;
                const bool sameTexel = gx == tx && gy == ty;
                const bool besideIt =
                    nearTexelEdge && std::abs(gx - tx) <= 1 && std::abs(gy - ty) <= 1;
                if ((got >> 24) != 0xff || !(sameTexel || besideIt))
                    ++wrong;
            }
        EXPECT_GT(inside, 100);
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(d.whole); // the box's corners lie outside a turned quad
    }
}

// The pieces of a picture cut along a line (round what covers it, into tiles) meet without
// a gap or a pixel drawn twice, which a blended picture would show as a seam.
TEST(TurnedPicture, PiecesCutAlongALineCoverEachPixelOnce) {
    Picture p(64, 64);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0, 360), cut(0.1f, 0.9f);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const TurnedQuad q = turned(64, 64, angle(random), {200, 150}, 1.9f);
        // Cut across at s = k: the left piece runs to k, the right one from it.
        const float k = cut(random);
        auto along = [&](int from, int to) {
            return SDL_FPoint{q.corners[from].x + k * (q.corners[to].x - q.corners[from].x),
                              q.corners[from].y + k * (q.corners[to].y - q.corners[from].y)};
        };
        TurnedQuad left = q, right = q;
        left.corners[1] = along(0, 1);
        left.corners[3] = along(2, 3);
        left.u1 = k;
        right.corners[0] = along(0, 1);
        right.corners[2] = along(2, 3);
        right.u0 = k;
        const SDL_Rect clip{0, 0, 400, 300};
        Drawn whole = draw(p, q, clip), a = draw(p, left, clip), b = draw(p, right, clip);
        int twice = 0, gaps = 0;
        for (int y = whole.box.y; y < whole.box.y + whole.box.h; ++y)
            for (int x = whole.box.x; x < whole.box.x + whole.box.w; ++x) {
                auto in = [&](const Drawn& d) {
                    return x >= d.box.x && x < d.box.x + d.box.w && y >= d.box.y &&
                           y < d.box.y + d.box.h && d.at(x, y) != 0;
                };
                const int pieces = in(a) + in(b);
                twice += pieces > 1;
                gaps += whole.at(x, y) != 0 && pieces == 0;
            }
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(gaps, 0);
    }
}

TEST(TurnedPicture, StaysInsideTheClipAndSurvivesQuadsWithNoArea) {
    Picture p(32, 32);
    // Half off the clip's left edge: the box starts at the clip.
    Drawn d = draw(p, turned(32, 32, 30, {105, 50}, 2), {100, 0, 200, 200});
    EXPECT_EQ(d.box.x, 100);
    EXPECT_LE(d.box.x + d.box.w, 300);
    // Wholly outside: nothing to draw.
    SDL_Rect none = turnedBox(turned(32, 32, 30, {-100, -100}), {0, 0, 200, 200});
    EXPECT_TRUE(SDL_RectEmpty(&none));
    // Flat (no area) and nearly flat quads draw clear pixels and nothing past their box.
    for (float thickness : {0.0f, 1e-6f, 0.3f}) {
        SCOPED_TRACE(thickness);
        TurnedQuad flat{{{10, 10}, {190, 150}, {10, 10 - thickness}, {190, 150 - thickness}}};
        Drawn f = draw(p, flat, {0, 0, 200, 200});
        int drawn = 0;
        for (Uint32 px : f.pixels) {
            EXPECT_NE(px, 0xdeadbeef); // every pixel of the box written
            drawn += px != 0;
        }
        EXPECT_LT(drawn, 200);
    }
}

// A picture that fills its whole box (a turning background bigger than the screen) says so:
// it can then be copied without blending.
TEST(TurnedPicture, SaysWhenItCoversItsWholeBox) {
    Picture p(64, 64);
    Drawn d = draw(p, turned(64, 64, 20, {200, 150}, 40), {0, 0, 400, 300});
    EXPECT_EQ(d.box.w, 400);
    EXPECT_EQ(d.box.h, 300);
    EXPECT_TRUE(d.whole);
    for (Uint32 px : d.pixels)
        ASSERT_EQ(px >> 24, 0xffu);
}
