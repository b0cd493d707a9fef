// A trimmed picture draws exactly the pixels of the whole picture, at the same place: whatever
// the texture rectangle, flip, scale, rotation or shown fraction, every point of the screen
// shows the same picture pixel as it would with the whole picture, and nothing where the whole
// picture is transparent beyond the kept rectangle.

#include "engine/core/DrawList.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Where a point of the screen falls in a drawn quad, as the picture pixel it shows (the
// texture's own 0..1 coordinates put back into the whole picture); nothing outside the quad.
std::optional<Vec2> pixelAt(const DrawCommand& c, const engine::Texture& t, Vec2 p) {
    // The quad is a parallelogram: p = c0 + s (c1 - c0) + r (c2 - c0).
    Vec2 o = c.corners[0], a = c.corners[1] - o, b = c.corners[2] - o, d = p - o;
    float det = a.x * b.y - a.y * b.x;
    if (std::fabs(det) < 1e-6f)
        return std::nullopt;
    float s = (d.x * b.y - d.y * b.x) / det, r = (a.x * d.y - a.y * d.x) / det;
    constexpr float e = 1e-4f;
    if (s < -e || s > 1 + e || r < -e || r > 1 + e)
        return std::nullopt;
    float u = c.u0 + (c.u1 - c.u0) * s;
    float v = c.v1 + (c.v0 - c.v1) * r; // v1 along the lower edge, v0 along the upper one
    return Vec2{t.kept.minX() + u * t.kept.size.width, t.kept.minY() + v * t.kept.size.height};
}

engine::Texture picture(int id, const char* name, Size size, Rect kept, bool opaque = false,
                        std::vector<Rect> pieces = {}) {
    return {id, name, name, size, true, kept, opaque, std::move(pieces), {}, false};
}

struct Case {
    const char* name;
    Rect textureRect; // in the whole picture's pixels
    bool flipped = false;
    float scale = 1, rotation = 0;
    // The progress bar the sprite is drawn through: whole unless a case cuts it.
    Vec2 midpoint{0, 0}, rate{0, 0};
    float percentage = 100;
};

} // namespace

// The picture pixel a drawn list shows at a point, from whichever of its quads covers it.
std::optional<Vec2> pixelAt(const DrawList& list, const engine::Texture& t, Vec2 p) {
    for (const DrawCommand& c : list.commands())
        if (auto px = pixelAt(c, t, p))
            return px;
    return std::nullopt;
}

bool inside(const std::vector<Rect>& parts, Vec2 p, float margin) {
    for (const Rect& r : parts)
        if (p.x > r.minX() + margin && p.x < r.maxX() - margin && p.y > r.minY() + margin &&
            p.y < r.maxY() - margin)
            return true;
    return false;
}

TEST(TrimmedSprite, ShowsTheSamePixelsAsTheWholePicture) {
    // A 200 x 100 picture whose visible pixels lie in x 30..150, y 10..80 (from its top); cut
    // further, they lie in two pieces of that: the top left and a strip along the bottom.
    engine::Texture whole = picture(1, "p.png", {200, 100}, {0, 0, 200, 100});
    engine::Texture trimmed = picture(2, "p.png", {200, 100}, {30, 10, 120, 70});
    engine::Texture pieced = picture(3, "p.png", {200, 100}, {30, 10, 120, 70}, false,
                                     {{30, 10, 40, 30}, {30, 60, 120, 20}});
    const Rect all{0, 0, 200, 100};
    const Case cases[] = {
        {"whole picture", all},
        {"flipped", all, true},
        {"scaled and turned", all, false, 1.7f, 33},
        {"flipped, scaled down and turned", all, true, 0.6f, -120},
        {"texture rectangle cutting into the kept part", {50, 0, 100, 60}},
        {"texture rectangle inside the kept part, flipped", {40, 20, 60, 40}, true},
        {"progress bar half way across", all, false, 1, 0, {0, 0}, {1, 0}, 50},
        {"progress bar from the top, flipped", all, true, 1, 0, {0, 1}, {0, 1}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](const engine::Texture& t) {
            auto sprite = std::make_unique<engine::Sprite>();
            sprite->setTexture(&t);
            sprite->setTextureRect(c.textureRect);
            sprite->setContentSize(c.textureRect.size);
            sprite->setFlippedX(c.flipped);
            auto bar = engine::ProgressTimer::create(std::move(sprite));
            bar->setMidpoint(c.midpoint);
            bar->setBarChangeRate(c.rate);
            bar->setPercentage(c.percentage);
            bar->setPosition({500, 300});
            bar->setScale(c.scale);
            bar->setRotation(c.rotation);
            DrawList list;
            bar->visit(list, engine::Affine{}, 255);
            return list;
        };
        DrawList a = draw(whole);
        ASSERT_EQ(a.size(), 1u);
        for (const engine::Texture* t : {&trimmed, &pieced}) {
            SCOPED_TRACE(t->pieces.empty() ? "trimmed" : "in pieces");
            DrawList b = draw(*t);
            const std::vector<Rect> parts = t->pieces.empty() ? std::vector{t->kept} : t->pieces;
            ASSERT_LE(b.size(), parts.size());
            constexpr float m = 0.05f; // right on an edge either answer is fine
            int kept = 0, wrong = 0;
            for (float y = 0; y <= 640; y += 1.9f)
                for (float x = 0; x <= 1096; x += 1.7f) {
                    auto full = pixelAt(a.commands()[0], whole, {x, y});
                    auto part = pixelAt(b, *t, {x, y});
                    if (full && inside(parts, *full, m)) {
                        ++kept;
                        if (!part || std::fabs(part->x - full->x) > 0.02f ||
                            std::fabs(part->y - full->y) > 0.02f)
                            ++wrong;
                    } else if (part && (!full || !inside(parts, *full, -m))) {
                        ++wrong;
                    }
                }
            EXPECT_GT(kept, 50) << "the kept part was hardly on screen";
            EXPECT_EQ(wrong, 0) << "screen points showing another pixel than the whole picture";
        }
    }
}

// A picture with nothing visible, or a texture rectangle wholly in its trimmed margin, draws
// nothing at all.
TEST(TrimmedSprite, NothingKeptDrawsNothing) {
    engine::Texture empty = picture(1, "e.png", {170, 170}, {0, 0, 0, 0});
    engine::Texture trimmed = picture(2, "p.png", {200, 100}, {30, 10, 120, 70});
    for (auto [texture, rect] :
         {std::pair{&empty, Rect{0, 0, 170, 170}}, std::pair{&trimmed, Rect{0, 0, 30, 100}},
          std::pair{&trimmed, Rect{150, 80, 50, 20}}}) {
        engine::Sprite sprite;
        sprite.setTexture(texture);
        sprite.setTextureRect(rect);
        sprite.setContentSize(rect.size);
        sprite.setPosition({300, 300});
        DrawList list;
        sprite.visit(list, engine::Affine{}, 255);
        EXPECT_EQ(list.size(), 0u) << texture->name << " " << rect.minX();
    }
}

// Only a picture opaque all over, drawn fully opaque, may skip blending; what lies wholly
// outside the play area is not drawn at all, what reaches into it is.
TEST(SpriteDrawing, OpaqueOnlyWhenNothingShowsThroughAndNothingOffScreen) {
    engine::Texture back = picture(1, "bg.jpg", {100, 100}, {0, 0, 100, 100}, true);
    engine::Texture clear = picture(2, "c.png", {100, 100}, {0, 0, 100, 100}, false);
    struct Case {
        const char* name;
        const engine::Texture* texture;
        Vec2 position;
        uint8_t opacity;
        size_t drawn;
        bool opaque;
    };
    const Case cases[] = {
        {"opaque picture", &back, {548, 320}, 255, 1, true},
        {"opaque picture half faded", &back, {548, 320}, 128, 1, false},
        {"picture with clear pixels", &clear, {548, 320}, 255, 1, false},
        {"fully faded", &back, {548, 320}, 0, 0, false},
        {"just reaching in from the left", &back, {-49, 320}, 255, 1, true},
        {"left of the play area", &back, {-51, 320}, 255, 0, false},
        {"right of it", &back, {1096 + 51, 320}, 255, 0, false},
        {"below it", &back, {548, -51}, 255, 0, false},
        {"above it", &back, {548, 640 + 51}, 255, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite sprite;
        sprite.setTexture(c.texture);
        sprite.setTextureRect({0, 0, 100, 100});
        sprite.setContentSize({100, 100});
        sprite.setPosition(c.position);
        sprite.setOpacity(c.opacity);
        DrawList list;
        list.setBounds({0, 0, 1096, 640});
        sprite.visit(list, engine::Affine{}, 255);
        ASSERT_EQ(list.size(), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(list.commands()[0].opaque, c.opaque);
        }
    }
}

// What a sprite says it paints over completely must be opaque picture pixels, at least a texel
// in from the edge of its opaque rectangle, and most of that rectangle; turned or faded, it
// paints over nothing.
TEST(SpriteCover, LiesOnlyWhereThePictureIsOpaque) {
    const Rect inside{50, 20, 60, 40};
    engine::Texture trimmed = picture(1, "p.png", {200, 100}, {30, 10, 120, 70});
    trimmed.inside = inside;
    engine::Texture pieced = picture(2, "p.png", {200, 100}, {30, 10, 120, 70}, false,
                                     {{30, 10, 40, 30}, {30, 40, 120, 40}});
    pieced.inside = inside;
    const Rect all{0, 0, 200, 100};
    struct Cover {
        const char* name;
        const engine::Texture* texture;
        Rect textureRect;
        bool flipped = false;
        float scale = 1, rotation = 0;
        uint8_t opacity = 255;
        bool covers = true;
    } cases[] = {
        {"upright", &trimmed, all},
        {"flipped and scaled up", &trimmed, all, true, 1.7f},
        {"scaled down", &trimmed, all, false, 0.4f},
        {"texture rectangle cutting into the opaque part", &trimmed, {80, 0, 100, 100}},
        {"in pieces", &pieced, all, true, 1.3f},
        {"turned", &trimmed, all, false, 1, 33, 255, false},
        {"half faded", &trimmed, all, false, 1, 0, 128, false},
    };
    for (const Cover& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite sprite;
        sprite.setTexture(c.texture);
        sprite.setTextureRect(c.textureRect);
        sprite.setContentSize(c.textureRect.size);
        sprite.setFlippedX(c.flipped);
        sprite.setPosition({500, 300});
        sprite.setScale(c.scale);
        sprite.setRotation(c.rotation);
        sprite.setOpacity(c.opacity);
        DrawList list;
        sprite.visit(list, engine::Affine{}, 255);
        ASSERT_GT(list.size(), 0u);
        int deep = 0, covered = 0, wrong = 0;
        for (float y = 0; y <= 640; y += 1.3f)
            for (float x = 0; x <= 1096; x += 1.1f) {
                bool inCover = false;
                std::optional<Vec2> px;
                for (const DrawCommand& d : list.commands()) {
                    auto here = pixelAt(d, *c.texture, {x, y});
                    px = px ? px : here;
                    if (d.cover.containsPoint({x, y})) {
                        inCover = true;
                        // Painted over by this very command, a texel inside its opaque part.
                        wrong += !here || !inside.containsPoint(*here) ||
                                 here->x < inside.minX() + 0.99f ||
                                 here->x > inside.maxX() - 0.99f ||
                                 here->y < inside.minY() + 0.99f || here->y > inside.maxY() - 0.99f;
                    }
                }
                // Well inside the opaque part (and the texture rectangle): a texel and the
                // two-point margin in from its edges, plus a little.
                const float m = 1.2f + 2.5f / c.scale;
                const Rect shown{std::max(inside.minX(), c.textureRect.minX()) + m,
                                 std::max(inside.minY(), c.textureRect.minY()) + m,
                                 std::min(inside.maxX(), c.textureRect.maxX()) -
                                     std::max(inside.minX(), c.textureRect.minX()) - 2 * m,
                                 std::min(inside.maxY(), c.textureRect.maxY()) -
                                     std::max(inside.minY(), c.textureRect.minY()) - 2 * m};
                if (px && shown.containsPoint(*px)) {
                    ++deep;
                    covered += inCover;
                }
            }
        EXPECT_EQ(wrong, 0) << "points said to be painted over that show no opaque pixel";
        if (c.covers) {
            EXPECT_GT(deep, 100);
            // In pieces, each piece covers its own share, a margin short of where they meet.
            EXPECT_GE(covered, c.texture->pieces.empty() ? deep : deep * 8 / 10);
        } else {
            EXPECT_EQ(covered, 0);
        }
    }
}
