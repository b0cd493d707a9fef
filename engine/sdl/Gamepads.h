#pragma once

#include <SDL.h>

#include <map>

namespace engine::sdl {

// The gamepads plugged in, opened as SDL game controllers so their buttons arrive as events
// (in the page, SDL reads them through the browser's Gamepad API). Started by the window's
// first pass over its events, so a headless run never touches them; a machine where the
// controller subsystem cannot start plays on without them.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Once: SDL then reports the pads already plugged in as added devices.
    void start();
    // A device added (by its device index) or removed (by its instance id).
    void added(int deviceIndex);
    void removed(SDL_JoystickID instance);
    size_t count() const { return open_.size(); }

private:
    bool tried_ = false;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

} // namespace engine::sdl
