#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace picgen {

// One overview picture: every picture scaled into a cell over a checkerboard (so transparency
// shows), its name and size underneath. The surfaces stay the caller's.
std::string reviewSheet(const std::vector<std::pair<std::string, cairo_surface_t*>>& pictures);

} // namespace picgen
