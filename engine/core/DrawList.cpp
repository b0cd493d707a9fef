#include "engine/core/DrawList.h"
#include "engine/core/QuadParts.h"
#include "engine/core/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace quads;

namespace {

// Earlier commands are cut only where that saves more than this much area, in square points,
// so small overlaps do not split pictures into many pieces for nothing.
constexpr float kWorthCutting = 2000;
// Pieces of an opaque picture cut round a cover overlap by this much, so no seam can open
// between them on any renderer (drawing an opaque pixel twice changes nothing).
constexpr float kOverlap = 1;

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
    if (plain_) {
        commands_.push_back(c);
        boxes_.push_back(box);
        return;
    }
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
            // Each piece reaches to whole texels of its picture (over the cover, or over the
            // piece it overlaps), so every renderer copies it texel for texel.
            for (const Rect& cut : around(boxes_[i], cover, c.opaque ? kOverlap : 0))
                if (!cut.isEmpty()) {
                    const Rect part = onWholeTexels(c, boxes_[i], cut);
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
