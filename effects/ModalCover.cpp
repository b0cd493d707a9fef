/*
 * Gives the cover a swallowing listener that claims a touch if the cover and all its ancestors are
 * visible, and declines it if one of them is hidden.
 */
#include "effects/ModalCover.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"

using namespace engine;

void takeTouchesWhileShown(Node* cover) {
    TouchListener listener;
    listener.swallowTouches = true;
    listener.onTouchBegan = [cover](const Touch&) {
        for (const Node* n = cover; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    };
    cover->addTouchListener(std::move(listener));
}
