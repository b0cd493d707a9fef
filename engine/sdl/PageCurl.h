#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// A page curling away from its right edge around a rolling cylinder: amount 0 is the flat
// page, 1 has rolled it off to the left. The page is width x height pixels with its upper-left
// corner at (x, y). `front` is the printed side (textured with the whole page); `back` is the
// blank paper behind it where the page has turned over, drawn untextured on top.
void buildPageCurl(float amount, float x, float y, float width, float height, Mesh& front,
                   Mesh& back);

} // namespace engine::sdl
