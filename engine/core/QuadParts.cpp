/*
 * Geometry for cutting drawn quads into smaller ones: rectangle tests and combinations, a cut that
 * keeps the texture lined up, and a split of a rectangle around a hole. Corners 0 and 1 form one
 * horizontal edge and 2 and 3 the other, with v1 belonging to the first and v0 to the second. The
 * cutting functions read only some of the corners, so they need commands that pass isUpright.
 */
#include "engine/core/QuadParts.h"

#include "engine/core/Texture.h"

#include <algorithm>
#include <cmath>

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

// Compares exactly, so even a slight rotation fails. Mirrored quads pass, while those without
// width or height do not, which keeps the divisions in partOf away from zero.
bool isUpright(const DrawCommand& c) {
    return c.corners[0].y == c.corners[1].y && c.corners[2].y == c.corners[3].y &&
           c.corners[0].x == c.corners[2].x && c.corners[1].x == c.corners[3].x &&
           c.corners[0].x != c.corners[1].x && c.corners[0].y != c.corners[2].y;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// Strict comparisons: rectangles that merely share an edge do not overlap, whereas contains
// accepts shared edges.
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

// Rectangles that do not meet give a size of 0, never a negative one.
Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Cuts the command down to `part` and interpolates the texture range to match: on a quad from 0 to
// 100 with u from 0 to 1, a part from 25 to 50 gets u from 0.25 to 0.5.
DrawCommand partOf(const DrawCommand& c, const Rect& part) {
    const float left = c.corners[0].x, right = c.corners[1].x;
    const float low = c.corners[0].y, high = c.corners[2].y;
    auto u = [&](float x) { return c.u0 + (c.u1 - c.u0) * (x - left) / (right - left); };
    auto v = [&](float y) { return c.v1 + (c.v0 - c.v1) * (y - low) / (high - low); };
    // On a mirrored quad corner 0 lies at the larger coordinate, so the ends swap to keep the
    // mirroring.
    const float xa = right > left ? part.minX() : part.maxX();
    const float xb = right > left ? part.maxX() : part.minX();
    const float ya = high > low ? part.minY() : part.maxY();
    const float yb = high > low ? part.maxY() : part.minY();
    DrawCommand out = c;
    out.corners[0] = {xa, ya};
    out.corners[1] = {xb, ya};
    out.corners[2] = {xa, yb};
    out.corners[3] = {xb, yb};
    // Interpolating from the far corner can land a hair past the picture's edge (-0.0000001),
    // and a renderer refuses the whole batch for that.
    const float texelsU = c.texture ? c.texture->kept.size.width : 0;
    const float texelsV = c.texture ? c.texture->kept.size.height : 0;
    // Snaps to a whole texel when within a thousandth of one, so 15.9996 of 64 texels becomes 16
    // and t becomes 0.25. The clamp then holds t in the command's own range, whichever way that
    // runs.
    auto kept = [](float t, float texels, float a, float b) {
        if (texels > 0) {
            const float whole = std::round(t * texels);
            if (std::abs(t * texels - whole) < 1e-3f)
                t = whole / texels;
        }
        return std::clamp(t, std::min(a, b), std::max(a, b));
    };
    out.u0 = kept(u(xa), texelsU, c.u0, c.u1);
    out.u1 = kept(u(xb), texelsU, c.u0, c.u1);
    out.v1 = kept(v(ya), texelsV, c.v0, c.v1);
    out.v0 = kept(v(yb), texelsV, c.v0, c.v1);
    out.cover = intersection(c.cover, part);
    return out;
}

namespace {

// One axis of an upright command: the edge at `at` moved outward (`down`: to smaller
// coordinates) to the nearest whole texel, where the axis runs from `from` (texture point t0)
// to `to` (t1) over a picture `texels` wide.
float toTexel(float at, bool down, float from, float to, float t0, float t1, float texels) {
    if (t0 == t1 || from == to || texels <= 0)
        return at;
    const float texel = (t0 + (t1 - t0) * (at - from) / (to - from)) * texels;
    const float near = std::round(texel);
    // Already on a texel edge but for rounding; moving it could add a whole needless texel.
    if (std::abs(texel - near) < 1e-3f)
        return at;
    // Both neighbours are tried because a mirrored axis reverses which one lies outward. With 10
    // texels over 0 to 100, an edge at 23 moves down to 20 or up to 30.
    for (float whole : {std::floor(texel), std::ceil(texel)}) {
        const float x = from + (to - from) * (whole / texels - t0) / (t1 - t0);
        if (down ? x <= at : x >= at)
            return x;
    }
    return at;
}

} // namespace

// Grows `part` until its edges fall on whole texels, without leaving `box`. An edge already on the
// box's edge stays as it is, and commands other than textured quads get `part` back unchanged.
Rect onWholeTexels(const DrawCommand& c, const Rect& box, const Rect& part) {
    if (!c.texture || c.kind != DrawCommand::Kind::Quad)
        return part;
    const float left = c.corners[0].x, right = c.corners[1].x;
    const float low = c.corners[0].y, high = c.corners[2].y;
    const float w = c.texture->kept.size.width, h = c.texture->kept.size.height;
    auto grownX = [&](float x, bool down) {
        return x == (down ? box.minX() : box.maxX()) ? x
                                                     : toTexel(x, down, left, right, c.u0, c.u1, w);
    };
    auto grownY = [&](float y, bool down) {
        return y == (down ? box.minY() : box.maxY()) ? y
                                                     : toTexel(y, down, low, high, c.v1, c.v0, h);
    };
    const float x0 = std::max(box.minX(), grownX(part.minX(), true));
    const float x1 = std::min(box.maxX(), grownX(part.maxX(), false));
    const float y0 = std::max(box.minY(), grownY(part.minY(), true));
    const float y1 = std::min(box.maxY(), grownY(part.maxY(), false));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Covers r except for the hole with up to four strips: two of full width below and above, two at
// the sides between them. For r 0 to 100 both ways and a hole of x 20 to 60, y 30 to 70, the side
// strips span y 30 to 70, or 29 to 71 with an overlap of 1. The hole must overlap r; one that
// covers r gives an empty list.
std::vector<Rect> around(const Rect& r, const Rect& hole, float overlap) {
    std::vector<Rect> out;
    const float y0 = std::max(r.minY(), hole.minY()), y1 = std::min(r.maxY(), hole.maxY());
    if (hole.minY() > r.minY())
        out.push_back({r.minX(), r.minY(), r.size.width, hole.minY() - r.minY()});
    if (hole.maxY() < r.maxY())
        out.push_back({r.minX(), hole.maxY(), r.size.width, r.maxY() - hole.maxY()});
    // The side strips reach into the full-width ones by `overlap`, but never past r.
    const float m0 = std::max(r.minY(), y0 - overlap), m1 = std::min(r.maxY(), y1 + overlap);
    if (hole.minX() > r.minX())
        out.push_back({r.minX(), m0, hole.minX() - r.minX(), m1 - m0});
    if (hole.maxX() < r.maxX())
        out.push_back({hole.maxX(), m0, r.maxX() - hole.maxX(), m1 - m0});
    return out;
}

} // namespace engine::quads
