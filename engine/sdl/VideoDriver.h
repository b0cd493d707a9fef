#pragma once

#include <string>

namespace engine::sdl {

// The video driver SDL started with when it shows nothing a person could see: its offscreen
// and dummy drivers, which SDL falls back to on a machine without a display. Empty for a real
// one. A window run on such a driver would play unseen, holding the settings folder forever.
std::string unseenVideoDriver();

} // namespace engine::sdl
