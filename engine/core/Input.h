#pragma once

#include "engine/core/Types.h"

#include <functional>
#include <optional>
#include <vector>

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

// Press is what a switch sends (Space or Enter); Next and Previous are Tab and Shift+Tab.
enum class KeyCode {
    Back,
    Menu,
    Other,
    Press,
    Next,
    Previous,
    Left,
    Right,
    Up,
    Down,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The digit of a number key, or -1.
inline int digitOf(KeyCode key) {
    const int d = static_cast<int>(key) - static_cast<int>(KeyCode::Digit0);
    return d >= 0 && d <= 9 ? d : -1;
}

// Something the focus ring can go round, in design space: a thing tapped, or a thing carried
// (then `places` are where it can be put down).
struct FocusChoice {
    Rect box;
    std::vector<Vec2> places;
    std::optional<Vec2> touchAt = std::nullopt; // where a press touches; the box's centre if unset
    Vec2 touchPoint() const { return touchAt.value_or(Vec2{box.midX(), box.midY()}); }
};

// Keys go to every key listener of the running scene, unless some of them swallow: then only
// the swallowing one drawn on top hears it (a dialog over the scene keeps the back key to
// itself, and the focus ring stays inside it). A listener may also name choices for the ring
// beyond the menu items it finds itself (things a finger taps or carries).
struct KeyListener {
    std::function<void(KeyCode)> onKeyReleased;
    bool swallowKeys = false;
    std::function<void(std::vector<FocusChoice>&)> focusChoices = nullptr;
};

} // namespace engine
