#include "engine/core/Sprite.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"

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

void Sprite::drawPart(DrawList& list, const Affine& world, uint8_t opacity, Rect f) {
    if (!texture_ || !texture_->loaded || opacity == 0)
        return;
    Size cs = getContentSize();
    if (cs.width <= 0 || cs.height <= 0 || f.isEmpty())
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture_;
    float x0 = f.minX() * cs.width, x1 = f.maxX() * cs.width;
    float y0 = f.minY() * cs.height, y1 = f.maxY() * cs.height;
    c.corners[0] = world.apply({x0, y0});
    c.corners[1] = world.apply({x1, y0});
    c.corners[2] = world.apply({x0, y1});
    c.corners[3] = world.apply({x1, y1});
    // The texture rectangle in 0..1, v from the top; the shown part is cut from it.
    Size ts = texture_->size;
    Rect r = textureRect_;
    float ru0 = r.minX() / ts.width, ru1 = std::min(1.0f, r.maxX() / ts.width);
    float rv0 = r.minY() / ts.height, rv1 = std::min(1.0f, r.maxY() / ts.height);
    c.u0 = ru0 + (ru1 - ru0) * f.minX();
    c.u1 = ru0 + (ru1 - ru0) * f.maxX();
    c.v0 = rv0 + (rv1 - rv0) * (1 - f.maxY());
    c.v1 = rv0 + (rv1 - rv0) * (1 - f.minY());
    if (flippedX_)
        std::swap(c.u0, c.u1);
    Color3B col = getColor();
    c.color = {col.r, col.g, col.b, opacity};
    list.add(c);
}

} // namespace engine
