#include "engine/core/DrawList.h"
#include "engine/core/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Earlier commands are cut only where that saves more than this much area, in square points,
// so small overlaps do not split pictures into many pieces for nothing.
constexpr float kWorthCutting = 2000;
// Pieces of an opaque picture cut round a cover overlap by this much, so no seam can open
// between them on any renderer (drawing an opaque pixel twice changes nothing).
constexpr float kOverlap = 1;

Rect boundsOf(const DrawCommand& c) {
    float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
    for (const Vec2& p : c.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Texture u along x and v along y, as sprites and fills that are not turned have them.
bool isUpright(const DrawCommand& c) {
    return c.corners[0].y == c.corners[1].y && c.corners[2].y == c.corners[3].y &&
           c.corners[0].x == c.corners[2].x && c.corners[1].x == c.corners[3].x &&
           c.corners[0].x != c.corners[1].x && c.corners[0].y != c.corners[2].y;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

float area(const Rect& r) {
    return r.isEmpty() ? 0 : r.size.width * r.size.height;
}

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of an upright command inside `part`, with the texture rectangle that part shows
// and the command's mirroring kept.
DrawCommand partOf(const DrawCommand& c, const Rect& part) {
    const float left = c.corners[0].x, right = c.corners[1].x;
    const float low = c.corners[0].y, high = c.corners[2].y;
    auto u = [&](float x) { return c.u0 + (c.u1 - c.u0) * (x - left) / (right - left); };
    auto v = [&](float y) { return c.v1 + (c.v0 - c.v1) * (y - low) / (high - low); };
    const float xa = right > left ? part.minX() : part.maxX();
    const float xb = right > left ? part.maxX() : part.minX();
    const float ya = high > low ? part.minY() : part.maxY();
    const float yb = high > low ? part.maxY() : part.minY();
    DrawCommand out = c;
    out.corners[0] = {xa, ya};
    out.corners[1] = {xb, ya};
    out.corners[2] = {xa, yb};
    out.corners[3] = {xb, yb};
    out.u0 = u(xa);
    out.u1 = u(xb);
    out.v1 = v(ya);
    out.v0 = v(yb);
    out.cover = intersection(c.cover, part);
    return out;
}

// What is left of `r` once `hole` (which overlaps it) is taken out: up to four rectangles,
// the bands below and above across the whole width, then the parts left and right of the
// hole between them, each grown by `overlap` into its neighbours.
std::vector<Rect> around(const Rect& r, const Rect& hole, float overlap) {
    std::vector<Rect> out;
    const float y0 = std::max(r.minY(), hole.minY()), y1 = std::min(r.maxY(), hole.maxY());
    if (hole.minY() > r.minY())
        out.push_back({r.minX(), r.minY(), r.size.width, hole.minY() - r.minY()});
    if (hole.maxY() < r.maxY())
        out.push_back({r.minX(), hole.maxY(), r.size.width, r.maxY() - hole.maxY()});
    const float m0 = std::max(r.minY(), y0 - overlap), m1 = std::min(r.maxY(), y1 + overlap);
    if (hole.minX() > r.minX())
        out.push_back({r.minX(), m0, hole.minX() - r.minX(), m1 - m0});
    if (hole.maxX() < r.maxX())
        out.push_back({hole.maxX(), m0, r.maxX() - hole.maxX(), m1 - m0});
    return out;
}

} // namespace

bool DrawList::outside(const Rect& b) const {
    return b.maxX() <= bounds_.minX() || b.minX() >= bounds_.maxX() || b.maxY() <= bounds_.minY() ||
           b.minY() >= bounds_.maxY();
}

bool DrawList::isShadeOverAll(const DrawCommand& c, const Rect& box) const {
    return c.kind == DrawCommand::Kind::Quad && c.texture && c.texture->black && !c.additive &&
           !bounds_.isEmpty() && isUpright(c) && contains(box, bounds_);
}

void DrawList::add(const DrawCommand& c) {
    const Rect box = boundsOf(c);
    if (!bounds_.isEmpty() && outside(box))
        return;
    if (c.color.a < 255 && isShadeOverAll(c, box)) {
        DrawCommand shade;
        shade.kind = DrawCommand::Kind::Shade;
        shade.corners[0] = {bounds_.minX(), bounds_.minY()};
        shade.corners[1] = {bounds_.maxX(), bounds_.minY()};
        shade.corners[2] = {bounds_.minX(), bounds_.maxY()};
        shade.corners[3] = {bounds_.maxX(), bounds_.maxY()};
        shade.color = {0, 0, 0, c.color.a};
        commands_.push_back(shade);
        boxes_.push_back(bounds_);
        return;
    }
    if (!c.cover.isEmpty()) {
        // Cut on whole points, inside the cover: at one pixel a point, the pieces of a
        // picture then start on whole texels as the picture does.
        const float x0 = std::ceil(c.cover.minX()), y0 = std::ceil(c.cover.minY());
        const Rect cover{x0, y0, std::floor(c.cover.maxX()) - x0, std::floor(c.cover.maxY()) - y0};
        if (area(cover) >= kWorthCutting)
            hideUnder(cover);
    }
    commands_.push_back(c);
    boxes_.push_back(box);
}

namespace {

enum class Hidden { No, Whole, Cut };

Hidden hiddenPart(const DrawCommand& c, const Rect& b, const Rect& cover) {
    if (b.minX() >= cover.maxX() || b.maxX() <= cover.minX() || b.minY() >= cover.maxY() ||
        b.maxY() <= cover.minY())
        return Hidden::No;
    if (contains(cover, b))
        return Hidden::Whole;
    // A shade darkens all of what is before it; cut, it would not.
    if (area(intersection(b, cover)) < kWorthCutting || !isUpright(c) ||
        c.kind == DrawCommand::Kind::Text || c.kind == DrawCommand::Kind::Shade)
        return Hidden::No;
    // A translucent picture is cut only where its parts do not meet (a band across it): where
    // two pieces met, a seam could blend twice or not at all.
    const bool acrossX = cover.minX() <= b.minX() && cover.maxX() >= b.maxX();
    const bool acrossY = cover.minY() <= b.minY() && cover.maxY() >= b.maxY();
    return c.opaque || acrossX || acrossY ? Hidden::Cut : Hidden::No;
}

} // namespace

void DrawList::hideUnder(const Rect& cover) {
    // Most covers (buttons, panels) hide nothing drawn before them: leave the list alone.
    size_t first = 0;
    while (first < commands_.size() &&
           hiddenPart(commands_[first], boxes_[first], cover) == Hidden::No)
        ++first;
    if (first == commands_.size())
        return;
    keptCommands_.assign(commands_.begin(), commands_.begin() + static_cast<long>(first));
    keptBoxes_.assign(boxes_.begin(), boxes_.begin() + static_cast<long>(first));
    for (size_t i = first; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        switch (hiddenPart(c, boxes_[i], cover)) {
        case Hidden::Whole:
            break;
        case Hidden::No:
            keptCommands_.push_back(c);
            keptBoxes_.push_back(boxes_[i]);
            break;
        case Hidden::Cut:
            for (const Rect& part : around(boxes_[i], cover, c.opaque ? kOverlap : 0))
                if (!part.isEmpty()) {
                    keptCommands_.push_back(partOf(c, part));
                    keptBoxes_.push_back(part);
                }
            break;
        }
    }
    commands_.swap(keptCommands_);
    boxes_.swap(keptBoxes_);
}

} // namespace engine
