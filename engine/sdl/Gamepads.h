#pragma once

#include <SDL.h>

#include <map>

namespace engine::sdl {

// The gamepads plugged in, opened as SDL game controllers so their buttons arrive as events
// (in the page, SDL reads them through the browser's Gamepad API). A machine where the
// controller subsystem cannot start plays on without them.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // A device added (by its device index) or removed (by its instance id).
    void added(int deviceIndex);
    void removed(SDL_JoystickID instance);
    size_t count() const { return open_.size(); }

private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

} // namespace engine::sdl
