/*
 * Works out the region in two passes: the first boxes the additive commands, the second widens
 * that box until no command that can't be cut straddles its edge.
 */
#include "engine/core/BlackOver.h"
#include "engine/core/QuadParts.h"

#include <cmath>

namespace engine {

using namespace quads;

namespace {

// Past this share of the play area, cutting everything at the region's edges saves too little.
constexpr float kMostOfIt = 0.75f;

// Rounds outward so nothing is lost: x from 1.2 to 3.5 becomes x 1 with width 3.
Rect wholePoints(const Rect& r) {
    const float x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    return {x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0};
}

} // namespace

Rect blendedBlackRegion(const std::vector<DrawCommand>& commands, const Rect& playArea) {
    Rect region;
    for (const DrawCommand& c : commands) {
        const Rect box = intersection(boundsOf(c), playArea);
        if (c.additive && !box.isEmpty())
            region = wholePoints(region.isEmpty() ? box : unionOf(region, box));
    }
    if (region.isEmpty())
        return {};
    // Growing for one command can bring an earlier one into reach, so the list is walked again
    // until a pass changes nothing.
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& c : commands) {
            const Rect box = intersection(boundsOf(c), playArea);
            const bool cuttable =
                (c.kind == DrawCommand::Kind::Quad || c.kind == DrawCommand::Kind::Fill) &&
                isUpright(c);
            if (cuttable || box.isEmpty() || !overlaps(box, region) || contains(region, box))
                continue;
            region = wholePoints(unionOf(region, box));
            grown = true;
        }
    }
    // Rounding outward can step past a play area with fractional edges.
    region = intersection(region, playArea);
    return area(region) > kMostOfIt * area(playArea) ? playArea : region;
}

} // namespace engine
