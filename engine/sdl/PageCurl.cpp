#include "engine/sdl/PageCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A strip of the page between two columns, already placed at sx0..sx1 on screen, cut into
// tiles no bigger than SDL's software triangles can take (they overflow on big ones).
void addStrip(Mesh& m, float x, float y, float height, float sx0, float sx1, float u0, float u1,
              Uint8 shade0, Uint8 shade1, SDL_Color tint) {
    constexpr float kTile = 256;
    int columns = std::max(1, static_cast<int>(std::ceil(std::abs(sx1 - sx0) / kTile)));
    int rows = std::max(1, static_cast<int>(std::ceil(height / kTile)));
    auto colour = [&](float f) {
        float s = (shade0 + (shade1 - shade0) * f) / 255.0f;
        return SDL_Color{static_cast<Uint8>(tint.r * s), static_cast<Uint8>(tint.g * s),
                         static_cast<Uint8>(tint.b * s), 255};
    };
    int base = static_cast<int>(m.vertices.size());
    for (int j = 0; j <= rows; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(columns);
            m.vertices.push_back(
                {{x + sx0 + (sx1 - sx0) * f, y + height * t}, colour(f), {u0 + (u1 - u0) * f, t}});
        }
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            int a = base + j * (columns + 1) + i, b = a + 1, c = a + columns + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {c, d, a, a, d, b});
        }
}

} // namespace

void buildPageCurl(const PageTurnLayout& layout, float x, float y, float height, float textureLeft,
                   float textureWidth, Mesh& front, Mesh& back) {
    front.clear();
    back.clear();
    const float width = layout.width, r = layout.radius, fold = layout.fold;
    if (width <= 0 || height <= 0 || textureWidth <= 0)
        return;
    const SDL_Color white{255, 255, 255, 255};

    // Around the roll: the front turns away and darkens, then the back comes over, lit.
    constexpr int kRollSteps = 24;
    for (int i = 0; i < kRollSteps; ++i) {
        float d0 = kPi * r * static_cast<float>(i) / kRollSteps;
        float d1 = kPi * r * static_cast<float>(i + 1) / kRollSteps;
        float px0 = fold + d0, px1 = fold + d1; // where on the page
        if (px1 <= 0 || px0 >= width)
            continue;
        px0 = std::max(px0, 0.0f);
        px1 = std::min(px1, width);
        float t0 = (px0 - fold) / r, t1 = (px1 - fold) / r;
        float sx0 = fold + r * std::sin(t0), sx1 = fold + r * std::sin(t1);
        // The first half of the steps is the band the layout names.
        bool facing = i < kRollSteps / 2;
        auto light = [facing](float t) {
            float v =
                facing ? 1.0f - 0.4f * t / (kPi / 2) : 0.7f + 0.3f * (t - kPi / 2) / (kPi / 2);
            return static_cast<Uint8>(255 * std::clamp(v, 0.0f, 1.0f));
        };
        if (facing)
            addStrip(front, x, y, height, sx0, sx1, (px0 - textureLeft) / textureWidth,
                     (px1 - textureLeft) / textureWidth, light(t0), light(t1), white);
        else
            addStrip(back, x, y, height, sx0, sx1, 0, 0, light(t0), light(t1), kPaper);
    }
}

} // namespace engine::sdl
