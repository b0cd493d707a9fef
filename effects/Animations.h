#pragma once

#include "engine/core/Types.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// Small picture and pulse effects the scenes share. Stateless: every operation acts on the
// node it is given and returns at once.
class Animations {
public:
    Animations() = delete;

    // Swaps the sprite's picture in place (cached by name). The content size follows the new
    // picture; the texture rectangle stays, so this is for pictures of the same size.
    static void changetexture(engine::Sprite* sprite, std::string file);

    // An endless breathing pulse: scale to 0.9 in 1.0 s, then to 1.1 in 1.0 s.
    static void scaleUpDown2(engine::Node* node);

    // A touch rectangle around the sprite's unscaled picture, centred on its position, moved by
    // (dx, dy) and grown by (dw, dh). In the sprite's parent's space.
    static engine::Rect rectSize(engine::Sprite* sprite, int dx, int dy, int dw, int dh);
};
