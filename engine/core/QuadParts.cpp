#include "engine/core/QuadParts.h"

#include <algorithm>

namespace engine::quads {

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

bool isUpright(const DrawCommand& c) {
    return c.corners[0].y == c.corners[1].y && c.corners[2].y == c.corners[3].y &&
           c.corners[0].x == c.corners[2].x && c.corners[1].x == c.corners[3].x &&
           c.corners[0].x != c.corners[1].x && c.corners[0].y != c.corners[2].y;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect unionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

float area(const Rect& r) {
    return r.isEmpty() ? 0 : r.size.width * r.size.height;
}

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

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

} // namespace engine::quads
