#pragma once

#include <cairo.h>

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
    cairo_surface_t* surface = nullptr; // owned by the caller; 1 x 1 and clear when empty
    int left = 0, top = 0, width = 0, height = 0; // 0 x 0: nothing visible at all
    bool opaque = false;                          // every pixel of the canvas fully opaque
    // Where the kept rectangle is mostly clear (a frame round the screen, a few things in its
    // corners), the rectangles of it worth drawing, in the canvas's pixels; empty when the
    // kept rectangle is drawn whole.
    std::vector<Box> pieces;
};

Trimmed trimToVisible(cairo_surface_t* picture);

} // namespace picgen
