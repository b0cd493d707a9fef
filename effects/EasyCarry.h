#pragma once

#include "effects/HintHand.h"
#include "engine/core/Input.h"

// Carrying with a tap, for a child who cannot drag yet (a grown-up's switch): a touch on
// something the child would carry that is let go about where it began sends the thing on its
// way, as if it had been carried there. A real drag still carries as always.
namespace easy_carry {

// How far a finger may wander and still tap, in design points.
inline constexpr float kTapSlop = 24;

// The switch is on and this touch was a tap.
bool isCarryTap(const engine::Touch& touch);

// What the hint hand shows for a carry: a tap on the thing while tapping carries, else the
// drag along its path.
HintStep hint(engine::Vec2 from, engine::Vec2 to);

} // namespace easy_carry
