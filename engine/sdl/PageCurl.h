#pragma once

#include "engine/core/PageTurnLayout.h"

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

// The blank back of a page.
inline constexpr SDL_Color kPaper{246, 240, 226, 255};

// The roll of a page turn laid out by `layout`, on a page of layout.width x height pixels with
// its upper-left corner at (x, y). `front` is the printed side going round the roll, textured
// from a picture of the curled page whose left edge is page column `textureLeft` and which is
// `textureWidth` pixels wide; `back` is the blank paper of its second quarter turn, where the
// page turns over, untextured, drawn on top. The parts lying flat (the printed side and the
// blank back past the roll) are not in it: the renderer draws them in their columns.
void buildPageCurl(const PageTurnLayout& layout, float x, float y, float height, float textureLeft,
                   float textureWidth, Mesh& front, Mesh& back);

} // namespace engine::sdl
