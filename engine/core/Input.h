#pragma once

#include "engine/core/Types.h"

#include <functional>

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;      // design space
    Vec2 startLocation; // where it began
    Vec2 previousLocation;
    // Ended by the game going to the background, not by a finger lifted: nothing it was over
    // counts as chosen, and whatever it carried goes back.
    bool cancelled = false;

    Vec2 getLocation() const { return location; }
};

// A one-by-one touch listener. A listener that returns true from onTouchBegan claims the touch
// and hears its moves and its end; a swallowing one also keeps it from every listener after it.
struct TouchListener {
    bool swallowTouches = true;
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
};

enum class KeyCode { Back, Menu, Other };

// Keys go to every key listener of the running scene, unless some of them swallow: then only
// the swallowing one drawn on top hears it (a dialog over the scene keeps the back key to
// itself).
struct KeyListener {
    std::function<void(KeyCode)> onKeyReleased;
    bool swallowKeys = false;
};

} // namespace engine
