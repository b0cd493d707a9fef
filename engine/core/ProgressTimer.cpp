/*
 * Works out which part of a sprite a progress bar shows and has the sprite draw just that part.
 * The sprite is owned but drawn by hand, so it takes its colour from this node at each draw;
 * without a sprite nothing is drawn.
 */
#include "engine/core/ProgressTimer.h"

#include <algorithm>

namespace engine {

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    auto p = std::make_unique<ProgressTimer>();
    p->setAnchorPoint({0.5f, 0.5f});
    if (sprite)
        p->setContentSize(sprite->getContentSize());
    p->sprite_ = std::move(sprite);
    return p;
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressTimer::shownFraction() const {
    // The bar grows out of the midpoint; a change rate of 0 on an axis keeps that axis full.
    float alpha = percentage_ / 100.0f;
    Vec2 mid{std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f)};
    // With 25 percent, midpoint (0, 0.5) and rate (1, 0), offset is (0.25, 1), and the result is
    // the left quarter at full height.
    Vec2 offset{(1 - rate_.x) + alpha * rate_.x, (1 - rate_.y) + alpha * rate_.y};
    Vec2 lo{mid.x - mid.x * offset.x, mid.y - mid.y * offset.y};
    Vec2 hi{mid.x + (1 - mid.x) * offset.x, mid.y + (1 - mid.y) * offset.y};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ProgressTimer::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    if (!sprite_)
        return;
    sprite_->setColor(getColor());
    sprite_->drawPart(list, world, opacity, shownFraction());
}

} // namespace engine
