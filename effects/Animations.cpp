/*
 * Swaps pictures, starts pulses and computes touch rectangles directly on the nodes passed in,
 * keeping no state between calls.
 */
#include "effects/Animations.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"

using namespace engine;

void Animations::changetexture(Sprite* sprite, std::string file) {
    const Texture* texture = textures().addImage(file);
    sprite->setContentSize(texture->size);
    sprite->setTexture(texture);
}

void Animations::scaleUpDown2(Node* node) {
    node->runAction(
        act::repeatForever(act::sequence(act::scaleTo(1.0, 0.9f), act::scaleTo(1.0, 1.1f))));
}

Rect Animations::rectSize(Sprite* sprite, int dx, int dy, int dw, int dh) {
    // Extra size extends right and up from the shifted corner: at (100, 50), size 40 x 20, dw = 10
    // spans x 80..130, and dx = -5 recentres it.
    const Vec2 p = sprite->getPosition();
    const Size s = sprite->getContentSize();
    return {p.x - s.width * 0.5f + static_cast<float>(dx),
            p.y - s.height * 0.5f + static_cast<float>(dy), s.width + static_cast<float>(dw),
            s.height + static_cast<float>(dh)};
}
