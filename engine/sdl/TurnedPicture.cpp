#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

SDL_Rect turnedBox(const TurnedQuad& quad, const SDL_Rect& clip) {
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const SDL_FPoint& p : quad.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Pixels whose centres may lie inside: from the one holding the left edge to the one
    // holding the right edge.
    const int left = std::max(clip.x, static_cast<int>(std::floor(x0)));
    const int top = std::max(clip.y, static_cast<int>(std::floor(y0)));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(y1)));
    if (right <= left || bottom <= top)
        return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

namespace {

// The pixels i of a row (from 0) where value + step * i lies in [0, 1), narrowing [first, end)
// (which stays within 0 and the row's width, end never before first).
void narrow(double value, double step, int& first, int& end) {
    if (step == 0) {
        if (!(value >= 0 && value < 1))
            end = first;
        return; // first and end stay where they were
    }
    const double atZero = -value / step, atOne = (1 - value) / step;
    // Far-off crossings (a nearly flat side) are kept within the row before they become ints.
    auto whole = [&](double x) {
        return static_cast<int>(std::clamp(x, -1.0, static_cast<double>(end) + 1));
    };
    if (step > 0) {
        first = std::max(first, whole(std::ceil(atZero)));
        end = std::min(end, whole(std::ceil(atOne)));
    } else {
        first = std::max(first, whole(std::floor(atOne)) + 1);
        end = std::min(end, whole(std::floor(atZero)) + 1);
    }
    end = std::max(end, 0);
    first = std::clamp(first, 0, end);
}

} // namespace

bool drawTurned(const SDL_Surface& picture, const TurnedQuad& quad, const SDL_Rect& box,
                Uint32* out, int pitch) {
    const size_t rowBytes = static_cast<size_t>(box.w) * sizeof(Uint32);
    auto row = [&](int j) {
        return reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) +
                                         static_cast<ptrdiff_t>(j) * pitch);
    };
    // A point p of the quad is corner 0 + s * (corner 1 - corner 0) + t * (corner 2 - corner 0),
    // s and t from 0 to 1; s and t of a pixel centre come from the inverse of that.
    const SDL_FPoint o = quad.corners[0];
    const double ax = quad.corners[1].x - o.x, ay = quad.corners[1].y - o.y;
    const double bx = quad.corners[2].x - o.x, by = quad.corners[2].y - o.y;
    const double det = ax * by - ay * bx;
    if (std::abs(det) < 1e-9 || picture.w <= 0 || picture.h <= 0) {
        for (int j = 0; j < box.h; ++j)
            std::memset(row(j), 0, rowBytes);
        return box.w <= 0 || box.h <= 0;
    }
    const double sx = by / det, sy = -bx / det, tx = -ay / det, ty = ax / det;
    // Texel coordinates along s and t; the texels the rectangle holds, for rounding at its edges.
    const double w = picture.w, h = picture.h;
    const double uAt0 = quad.u0 * w, uPerS = (quad.u1 - quad.u0) * w;
    const double vAt0 = quad.v1 * h, vPerT = (quad.v0 - quad.v1) * h;
    auto texels = [](float a, float b, int size) {
        int lo = static_cast<int>(std::lround(std::min(a, b) * static_cast<float>(size)));
        int hi = static_cast<int>(std::lround(std::max(a, b) * static_cast<float>(size))) - 1;
        lo = std::clamp(lo, 0, size - 1);
        return std::pair{lo, std::clamp(hi, lo, size - 1)};
    };
    const std::pair<int, int> across = texels(quad.u0, quad.u1, picture.w);
    const std::pair<int, int> down = texels(quad.v0, quad.v1, picture.h);
    const int xLo = across.first, xHi = across.second, yLo = down.first, yHi = down.second;
    const auto* pixels = static_cast<const Uint8*>(picture.pixels);

    // Texel coordinates in fixed point (32 bits of fraction), for a cheap step along a row.
    constexpr double kOne = 4294967296.0;
    auto fixed = [](double texel) { return static_cast<int64_t>(std::floor(texel * kOne)); };
    const int64_t du = fixed(uPerS * sx), dv = fixed(vPerT * tx);
    auto texel = [&](int64_t u, int64_t v) {
        const int x = std::clamp(static_cast<int>(u >> 32), xLo, xHi);
        const int y = std::clamp(static_cast<int>(v >> 32), yLo, yHi);
        return reinterpret_cast<const Uint32*>(pixels + static_cast<ptrdiff_t>(y) * picture.pitch) +
               x;
    };
    // A turned picture is read across its rows, in an order the processor cannot foresee:
    // the texels a row a few rows down will need are asked for ahead (rows are found a band
    // at a time for that).
    constexpr int kBand = 32, kAhead = 4, kLine = 8;
    int first[kBand], end[kBand];
    int64_t u0[kBand], v0[kBand]; // at the row's first pixel inside
    bool whole = true;
    for (int j0 = 0; j0 < box.h; j0 += kBand) {
        const int rows = std::min(kBand, box.h - j0);
        for (int r = 0; r < rows; ++r) {
            const double px = box.x + 0.5 - o.x, py = box.y + j0 + r + 0.5 - o.y;
            const double s = px * sx + py * sy, t = px * tx + py * ty;
            first[r] = 0;
            end[r] = box.w;
            narrow(s, sx, first[r], end[r]);
            narrow(t, tx, first[r], end[r]);
            whole = whole && first[r] == 0 && end[r] == box.w;
            u0[r] = fixed(uAt0 + uPerS * (s + sx * first[r]));
            v0[r] = fixed(vAt0 + vPerT * (t + tx * first[r]));
        }
        for (int r = 0; r < rows; ++r) {
            if (const int a = r + kAhead; a < rows)
                for (int i = 0; i < end[a] - first[a]; i += kLine)
                    __builtin_prefetch(texel(u0[a] + du * i, v0[a] + dv * i));
            Uint32* line = row(j0 + r);
            std::memset(line, 0, static_cast<size_t>(first[r]) * sizeof(Uint32));
            int64_t u = u0[r], v = v0[r];
            // Texels run in a straight line along the row: when both ends of the span lie in
            // the picture, so does all between, and the steps need no clamping.
            const int steps = end[r] - first[r] - 1;
            auto within = [&](int64_t x, int64_t y) {
                return x >= xLo && x <= xHi && y >= yLo && y <= yHi;
            };
            if (steps >= 0 && within(u >> 32, v >> 32) &&
                within((u + du * steps) >> 32, (v + dv * steps) >> 32)) {
                const ptrdiff_t rowPitch = picture.pitch;
                for (int i = first[r]; i < end[r]; ++i, u += du, v += dv)
                    line[i] = reinterpret_cast<const Uint32*>(
                        pixels + static_cast<ptrdiff_t>(v >> 32) * rowPitch)[u >> 32];
            } else {
                for (int i = first[r]; i < end[r]; ++i, u += du, v += dv)
                    line[i] = *texel(u, v);
            }
            std::memset(line + end[r], 0, static_cast<size_t>(box.w - end[r]) * sizeof(Uint32));
        }
    }
    return whole;
}

} // namespace engine::sdl
