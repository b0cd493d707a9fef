#pragma once

#include "engine/core/Types.h"

namespace engine {

enum class ResolutionPolicy { ShowAll };

// The render view: maps the design space onto the window. Show-all scales the whole design
// area uniformly to fit, with bars on the sides that don't fit.
class View {
public:
    void setFrameSize(Size pixels) { frame_ = pixels; }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getPolicy() const { return policy_; }

    // Pixels per design point, and the design area's lower-left corner in window pixels
    // (window y down).
    float scale() const;
    Rect viewport() const;
    // Window pixel (y down) to design point (y up), and back. Points in the bars convert too.
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixels(Vec2 design) const;

private:
    Size frame_{1096, 640};
    Size design_{1096, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

} // namespace engine
