/*
 * Tells a tap from a drag by the straight distance between a touch's two ends, and picks the
 * matching hint under one switch.
 */
#include "effects/EasyCarry.h"

#include "state/ParentSettings.h"

#include <cmath>

namespace easy_carry {

bool isCarryTap(const engine::Touch& touch) {
    const engine::Vec2 d = touch.location - touch.startLocation;
    return parents::easyCarry() && !touch.cancelled && std::hypot(d.x, d.y) <= kTapSlop;
}

HintStep hint(engine::Vec2 from, engine::Vec2 to) {
    return parents::easyCarry() ? HintStep::tap(from) : HintStep::drag(from, to);
}

} // namespace easy_carry
