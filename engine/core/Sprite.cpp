#include "engine/core/Sprite.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(const std::string& pictureName) {
    auto s = std::make_unique<Sprite>();
    const Texture* t = textures().addImage(pictureName);
    s->setTexture(t);
    s->setTextureRect({0, 0, t->size.width, t->size.height});
    s->setContentSize(t->size);
    return s;
}

void Sprite::setTexture(const Texture* texture) {
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& pixels) {
    textureRect_ = pixels;
}

void Sprite::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    drawPart(list, world, opacity, {0, 0, 1, 1});
}

namespace {

// One axis of a sprite: local coordinates l (0 at the content's lower or left edge) map to
// picture pixels p = a + b * l. The local range [l0, l1] is cut to the part whose pixels the
// file holds, [k0, k1]; false when nothing of it is left.
bool cutToKept(float a, float b, float k0, float k1, float& l0, float& l1) {
    float p0 = a + b * l0, p1 = a + b * l1;
    float lo = std::max(std::min(p0, p1), k0), hi = std::min(std::max(p0, p1), k1);
    if (hi <= lo)
        return false;
    float m0 = (lo - a) / b, m1 = (hi - a) / b;
    l0 = std::min(m0, m1);
    l1 = std::max(m0, m1);
    return true;
}

// How far inside a picture's opaque rectangle the part it hides stops, in design points: a
// pixel on the rectangle's edge may blend a clear neighbour texel in, on any window scale.
constexpr float kCoverMargin = 2;

} // namespace

void Sprite::drawPart(DrawList& list, const Affine& world, uint8_t opacity, Rect f) {
    if (!texture_ || !texture_->loaded || opacity == 0)
        return;
    Size cs = getContentSize();
    Rect r = textureRect_;
    if (cs.width <= 0 || cs.height <= 0 || f.isEmpty() || r.isEmpty())
        return;
    // The content rectangle shows the texture rectangle, v running down from the picture's
    // top, mirrored when flipped; only the part the (trimmed) file holds is drawn, at the
    // place it has in the whole picture, piece by piece where the file says which parts of
    // it are worth drawing.
    const Rect& k = texture_->kept;
    float ax = flippedX_ ? r.maxX() : r.minX();
    float bx = (flippedX_ ? -r.size.width : r.size.width) / cs.width;
    float ay = r.maxY(), by = -r.size.height / cs.height;
    Color3B col = getColor();
    auto drawPiece = [&](const Rect& piece) {
        float x0 = f.minX() * cs.width, x1 = f.maxX() * cs.width;
        float y0 = f.minY() * cs.height, y1 = f.maxY() * cs.height;
        if (!cutToKept(ax, bx, piece.minX(), piece.maxX(), x0, x1) ||
            !cutToKept(ay, by, piece.minY(), piece.maxY(), y0, y1))
            return;
        DrawCommand c;
        c.kind = DrawCommand::Kind::Quad;
        c.texture = texture_;
        c.corners[0] = world.apply({x0, y0});
        c.corners[1] = world.apply({x1, y0});
        c.corners[2] = world.apply({x0, y1});
        c.corners[3] = world.apply({x1, y1});
        // Mapped back and forth, an edge of the file may come out a hair past it.
        auto inFile = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
        c.u0 = inFile((ax + bx * x0 - k.minX()) / k.size.width);
        c.u1 = inFile((ax + bx * x1 - k.minX()) / k.size.width);
        c.v0 = inFile((ay + by * y1 - k.minY()) / k.size.height);
        c.v1 = inFile((ay + by * y0 - k.minY()) / k.size.height);
        c.color = {col.r, col.g, col.b, opacity};
        c.opaque = texture_->opaque && opacity == 255;
        // What this piece hides of what was drawn before it: its opaque rectangle, one texel
        // in (smooth scaling reads the neighbour), while it is upright and fully shown.
        float cx0 = x0, cx1 = x1, cy0 = y0, cy1 = y1;
        const Rect& in = texture_->inside;
        if (opacity == 255 && world.b == 0 && world.c == 0 && !in.isEmpty() &&
            cutToKept(ax, bx, in.minX(), in.maxX(), cx0, cx1) &&
            cutToKept(ay, by, in.minY(), in.maxY(), cy0, cy1)) {
            const float texelX = 1 / std::abs(bx), texelY = 1 / std::abs(by);
            Rect cover = world.applyToRect(
                {cx0 + texelX, cy0 + texelY, cx1 - cx0 - 2 * texelX, cy1 - cy0 - 2 * texelY});
            cover = {cover.minX() + kCoverMargin, cover.minY() + kCoverMargin,
                     cover.size.width - 2 * kCoverMargin, cover.size.height - 2 * kCoverMargin};
            if (cover.size.width > 0 && cover.size.height > 0)
                c.cover = cover;
        }
        list.add(c);
    };
    if (texture_->pieces.empty())
        drawPiece(k);
    for (const Rect& piece : texture_->pieces)
        drawPiece(piece);
}

} // namespace engine
