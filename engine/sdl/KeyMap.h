#pragma once

#include "engine/core/Input.h"

#include <SDL.h>

#include <optional>

namespace engine::sdl {

// The game's key for a key let go on a keyboard or a switch (a switch interface sends Space or
// Enter): Escape and Android's back are the back key, Tab and Shift+Tab and the arrows move the
// focus ring, the number keys (the keypad's too) are digits. Nothing for a key the game ignores.
std::optional<KeyCode> keyOf(const SDL_Keysym& key);

// The same for a gamepad's button: the d-pad moves the ring, A presses, B is back, Start is the
// menu key.
std::optional<KeyCode> keyOfButton(Uint8 button);

} // namespace engine::sdl
