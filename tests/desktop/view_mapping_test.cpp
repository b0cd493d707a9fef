#include "engine/core/View.h"
#include "engine/sdl/FrameRenderer.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::View;
using engine::sdl::PixelMapping;

namespace {

View viewOf(Size window) {
    View v;
    v.setDesignResolutionSize(1096, 640, engine::ResolutionPolicy::ShowAll);
    v.setFrameSize(window);
    return v;
}

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

} // namespace

TEST(ShowAll, FitsTheWholeDesignAreaWithBarsOnTheSidesThatDontFit) {
    struct Case {
        Size window;
        float scale;
        Rect viewport;
    } cases[] = {
        {{1096, 640}, 1, {0, 0, 1096, 640}},    {{2192, 1280}, 2, {0, 0, 2192, 1280}},
        {{1920, 640}, 1, {412, 0, 1096, 640}},  // wider: bars left and right
        {{1096, 1040}, 1, {0, 200, 1096, 640}}, // taller: bars above and below
        {{548, 600}, 0.5f, {0, 140, 548, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        View v = viewOf(c.window);
        EXPECT_FLOAT_EQ(v.scale(), c.scale);
        EXPECT_EQ(v.viewport(), c.viewport);
        // The design corners land on the viewport's corners (window y down, design y up).
        Rect vp = c.viewport;
        expectNear(v.toPixels({0, 0}), {vp.minX(), vp.maxY()});
        expectNear(v.toPixels({1096, 640}), {vp.maxX(), vp.minY()});
        expectNear(v.toDesign({vp.midX(), vp.midY()}), {548, 320});
    }
}

TEST(ShowAll, PixelsAndDesignPointsConvertBothWaysAlsoInTheBars) {
    View v = viewOf({1920, 1080}); // scale 1.6875 by height, bars at the sides
    for (Vec2 p : {Vec2{0, 0}, Vec2{548, 250}, Vec2{1096, 640}, Vec2{-100, 320}, Vec2{1200, -5}}) {
        SCOPED_TRACE(p.x);
        expectNear(v.toDesign(v.toPixels(p)), p);
    }
    // A click in the left bar arrives as a point left of the design area.
    EXPECT_LT(v.toDesign({10, 540}).x, 0);
    EXPECT_NEAR(v.toDesign({10, 540}).y, 320, 1e-3);
}

TEST(ShowAll, TheRendererPlacesPointsWhereTheViewSays) {
    for (Size window : {Size{1096, 640}, Size{1920, 1080}, Size{800, 1200}}) {
        View v = viewOf(window);
        PixelMapping m = PixelMapping::of(v);
        for (Vec2 p : {Vec2{0, 0}, Vec2{548, 320}, Vec2{1096, 640}, Vec2{-10, 700}}) {
            SDL_FPoint q = m.map(p);
            expectNear({q.x, q.y}, v.toPixels(p));
        }
    }
}
