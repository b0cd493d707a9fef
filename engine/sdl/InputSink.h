#pragma once

#include "engine/core/Input.h"
#include "engine/core/Types.h"

namespace engine::sdl {

// Where the desktop's input goes: real mouse, touch and keys, and scripted lines alike, so a
// script and a person reach the game the same way (an ad card on top hears first).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void down(int id, Vec2 design) = 0;
    virtual void move(int id, Vec2 design) = 0;
    virtual void up(int id, Vec2 design) = 0;
    virtual void back() = 0;
    // A key let go, other than the back key (Press, Tab, the arrows, a digit...).
    virtual void key(KeyCode key) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
};

} // namespace engine::sdl
