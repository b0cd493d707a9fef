#include "engine/sdl/VideoDriver.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

std::string unseenVideoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    if (!name)
        return "none";
    // "evdev" is the dummy driver reading input devices: it shows nothing either.
    for (const char* unseen : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(name, unseen) == 0)
            return name;
    return {};
}

} // namespace engine::sdl
