/*
 * Keeps the controllers it is told about open, in a map from SDL's instance id to the handle.
 * Devices are ignored until start() has brought the subsystem up, and the destructor closes the
 * pads before shutting it down.
 */
#include "engine/sdl/Gamepads.h"

namespace engine::sdl {

void Gamepads::start() {
    if (tried_)
        return;
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : open_)
        SDL_GameControllerClose(pad);
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::added(int deviceIndex) {
    if (!started_)
        return;
    // The page's SDL lays every pad out as the browser's standard mapping does.
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts the opens of one device, so this close drops the extra reference and the stored
    // handle stays valid.
    if (!open_.emplace(id, pad).second)
        SDL_GameControllerClose(pad); // already open
}

void Gamepads::removed(SDL_JoystickID instance) {
    if (auto it = open_.find(instance); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
    }
}

} // namespace engine::sdl
