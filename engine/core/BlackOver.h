#pragma once

#include "engine/core/DrawList.h"

#include <vector>

namespace engine {

// Black laid over a whole frame (a fade) can be folded into the colours it is drawn with,
// except over added light (glows, sparkles): that saturates, and darkening after saturating is
// not the same as before. This is where the black must be blended instead: the box round all
// the added light, in whole points, grown until every command reaching into it can be cut at
// its edges (upright pictures and fills). Empty when nothing is added; the whole play area when
// it would be most of it.
Rect blendedBlackRegion(const std::vector<DrawCommand>& commands, const Rect& playArea);

} // namespace engine
