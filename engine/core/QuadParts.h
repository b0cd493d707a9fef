#pragma once

#include "engine/core/DrawList.h"

#include <vector>

// Rectangles and the parts of upright draw commands, for leaving out what does not show.
namespace engine::quads {

Rect boundsOf(const DrawCommand& c);
// Texture u along x and v along y, as sprites and fills that are not turned have them.
bool isUpright(const DrawCommand& c);
bool contains(const Rect& outer, const Rect& inner);
bool overlaps(const Rect& a, const Rect& b);
float area(const Rect& r);
Rect intersection(const Rect& a, const Rect& b);
Rect unionOf(const Rect& a, const Rect& b); // of non-empty rectangles
// The part of an upright command inside `part`, with the texture rectangle that part shows
// and the command's mirroring kept. That rectangle never leaves the command's own, and edges
// on whole texels (within rounding) are exactly on them.
DrawCommand partOf(const DrawCommand& c, const Rect& part);
// `part` of an upright textured command (whose bounds are `box`) grown to whole texels of its
// picture at the edges where it was cut (not at the picture's own edges), within `box`.
Rect onWholeTexels(const DrawCommand& c, const Rect& box, const Rect& part);
// What is left of `r` once `hole` (which overlaps it) is taken out: up to four rectangles,
// the bands below and above across the whole width, then the parts left and right of the
// hole between them, each grown by `overlap` into its neighbours.
std::vector<Rect> around(const Rect& r, const Rect& hole, float overlap);

} // namespace engine::quads
