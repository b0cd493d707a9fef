#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace picgen {

// A picture cut down to the rectangle that holds its visible pixels (alpha above zero) plus
// one transparent pixel all round where the canvas has it, so a smoothly scaled sprite blends
// into nothing at its edges exactly as the whole picture would. The game places the rectangle
// back at `left, top` of the original canvas.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Trimmed {
    cairo_surface_t* surface = nullptr;           // owned by the caller; 1 x 1 and clear when empty
    int left = 0, top = 0, width = 0, height = 0; // 0 x 0: nothing visible at all
    bool opaque = false;                          // every pixel of the canvas fully opaque
    // Where the kept rectangle is mostly clear (a frame round the screen, a few things in its
    // corners), the rectangles of it worth drawing, in the canvas's pixels; empty when the
    // kept rectangle is drawn whole.
    std::vector<Box> pieces;
    // The biggest rectangle of fully opaque pixels, in the canvas's pixels, when it is big
    // enough to hide something worth not drawing; 0 x 0 otherwise.
    Box inside;
    std::optional<uint32_t> plain; // 0xRRGGBB of a canvas that is one opaque colour all over
};

Trimmed trimToVisible(cairo_surface_t* picture);

} // namespace picgen
