#pragma once

#include "engine/core/Director.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/Gamepads.h"
#include "engine/sdl/Screen.h"

#include <SDL.h>

#include <map>

namespace engine::sdl {

// Everything the window hears, turned into the game's input: the mouse and fingers as touches
// in design coordinates, the keys, the window going away and coming back. The one place an
// SDL event becomes something the game does; a new kind of input is one more case in handle().
class WindowEvents {
public:
    WindowEvents(Screen& screen, Director& director, DesktopInput& input)
        : screen_(screen), director_(director), input_(input) {}

    // What a pass over the queued events heard, for the loop to act on.
    struct Heard {
        bool quit = false;    // the window was closed
        bool exposed = false; // the window may have lost what it showed: drawn whole again
        bool touched = false; // anything from outside but a mouse passing with no button down
    };

    // Handles every queued event.
    Heard pump();
    void handle(const SDL_Event& e, Heard& heard);

private:
    Vec2 windowToDesign(float x, float y) const;
    // A key or a gamepad's button let go.
    void let(KeyCode key);

    Screen& screen_;
    Director& director_;
    DesktopInput& input_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    Gamepads gamepads_;
};

} // namespace engine::sdl
