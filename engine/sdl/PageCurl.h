#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// The mesh of a page curling away from its right edge around a rolling cylinder: amount 0 is
// the flat page, 1 has rolled it off to the left. The page is width x height pixels with its
// upper-left corner at (x, y); the texture covers the whole page. The part past the roll
// shows the back of the page, shaded, on top.
void buildPageCurl(float amount, float x, float y, float width, float height,
                   std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

} // namespace engine::sdl
