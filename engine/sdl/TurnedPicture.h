#pragma once

#include <SDL.h>

namespace engine::sdl {

// A picture drawn turned (or skewed): its quad's corners in pixels (lower-left, lower-right,
// upper-left, upper-right; a parallelogram) and the texture rectangle it shows, u0 to u1
// across and v0 (top) to v1 (bottom), as fractions of the picture.
struct TurnedQuad {
    SDL_FPoint corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The pixels of `clip` the quad reaches into (empty when none).
SDL_Rect turnedBox(const TurnedQuad& quad, const SDL_Rect& clip);

// SDL's software renderer draws a turned picture as triangles that divide twice for every
// pixel (and as a slower generic blit when it is blended or tinted); this walks each row of
// `box` once instead, finding the span the quad covers and stepping through the picture's
// texels along it. `out` (box.w x box.h, ARGB8888, `pitch` bytes a row) gets the nearest
// texel of `picture` (ARGB8888) at every pixel centre inside the quad and clear pixels
// elsewhere. A centre on the quad's lower or left edge is inside, one on its upper or right
// edge is not, so the pieces of one picture cut along a line cover each pixel once. Says
// whether the quad covered every pixel of `box`.
bool drawTurned(const SDL_Surface& picture, const TurnedQuad& quad, const SDL_Rect& box,
                Uint32* out, int pitch);

} // namespace engine::sdl
