/*
 * Fits the design area into the window and converts points both ways. Everything is worked out
 * afresh from the two sizes, so a resize counts from the next call.
 */
#include "engine/core/View.h"

#include <algorithm>

namespace engine {

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
}

float View::scale() const {
    if (design_.width <= 0 || design_.height <= 0)
        return 1;
    // The smaller ratio lets both axes fit: a 2192 x 640 frame over a 1096 x 640 design gives 1,
    // with 548-pixel bars left and right.
    return std::min(frame_.width / design_.width, frame_.height / design_.height);
}

Rect View::viewport() const {
    float s = scale();
    float w = design_.width * s, h = design_.height * s;
    return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Vec2 View::toDesign(Vec2 pixel) const {
    Rect v = viewport();
    float s = scale();
    if (s <= 0)
        return {};
    return {(pixel.x - v.minX()) / s, design_.height - (pixel.y - v.minY()) / s};
}

Vec2 View::toPixels(Vec2 design) const {
    Rect v = viewport();
    float s = scale();
    return {v.minX() + design.x * s, v.minY() + (design_.height - design.y) * s};
}

} // namespace engine
