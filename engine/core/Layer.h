#pragma once

#include "engine/core/Node.h"

namespace engine {

// A full-screen node that hears touches and keys through virtual handlers.
class Layer : public Node {
public:
    Layer();
    // The scene-creation step; a false return drops the layer.
    virtual bool init() { return true; }

    // Registers one one-by-one touch listener bound to the four handlers below.
    void enableTouches(bool swallow = true);
    // Registers a key listener bound to onKeyReleased; a swallowing one keeps the keys from
    // the rest of the scene.
    void enableBackKey(bool swallow = false);

    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch& t) { onTouchEnded(t); }
    virtual void onKeyReleased(KeyCode) {}
};

} // namespace engine
