#include "engine/sdl/PageCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

void buildPageCurl(float amount, float x, float y, float width, float height,
                   std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    if (width <= 0 || height <= 0)
        return;
    constexpr float pi = std::numbers::pi_v<float>;
    float r = width * 0.08f;
    amount = std::clamp(amount, 0.0f, 1.0f);
    // The fold starts at the right edge and travels far enough left that the rolled page is gone.
    float fold = width - amount * (width + 2 * r);

    std::vector<float> xs;
    constexpr int kColumns = 40, kRollSamples = 24;
    for (int i = 0; i <= kColumns; ++i)
        xs.push_back(width * static_cast<float>(i) / kColumns);
    for (int i = 0; i <= kRollSamples; ++i)
        xs.push_back(fold + pi * r * static_cast<float>(i) / kRollSamples);
    xs.erase(std::remove_if(xs.begin(), xs.end(), [&](float v) { return v < 0 || v > width; }),
             xs.end());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return b - a < 0.01f; }),
             xs.end());

    for (float px : xs) {
        float d = px - fold, sx;
        Uint8 shade;
        if (d <= 0) {
            sx = px;
            shade = 255;
        } else if (d < pi * r) {
            float theta = d / r;
            sx = fold + r * std::sin(theta);
            // The front darkens as it turns away; the back lightens as it comes flat.
            float light = theta < pi / 2 ? 1.0f - 0.35f * theta / (pi / 2)
                                         : 0.55f + 0.2f * (theta - pi / 2) / (pi / 2);
            shade = static_cast<Uint8>(255 * light);
        } else {
            sx = fold - (d - pi * r);
            shade = 192;
        }
        float u = px / width;
        SDL_Color c{shade, shade, shade, 255};
        vertices.push_back({{x + sx, y}, c, {u, 0}});
        vertices.push_back({{x + sx, y + height}, c, {u, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(xs.size()); ++i) {
        int t0 = 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        indices.insert(indices.end(), {t0, b0, t1, t1, b0, b1});
    }
}

} // namespace engine::sdl
