#pragma once

#include <cairo.h>

#include <string>

namespace picgen {

// Encodes a finished ARGB32 surface. PNGs are always 8-bit RGBA (even when fully opaque), JPEGs
// are baseline RGB at a fixed quality over white; neither carries a timestamp, so the same
// pixels give the same bytes.
std::string encodePng(cairo_surface_t* surface);
std::string encodeJpeg(cairo_surface_t* surface);

} // namespace picgen
