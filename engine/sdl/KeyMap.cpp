/*
 * Translates SDL key symbols and controller buttons into the game's KeyCode values. Both functions
 * keep no state and answer from their argument alone; for keys, the digit ranges are tested first
 * and the rest falls to a switch, with nullopt for what has no meaning here.
 */
#include "engine/sdl/KeyMap.h"

namespace engine::sdl {

namespace {

KeyCode digit(int d) {
    // Counts up from Digit0, so the ten digit codes must stay consecutive in KeyCode; d is 0 to 9.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + d);
}

} // namespace

std::optional<KeyCode> keyOf(const SDL_Keysym& key) {
    const SDL_Keycode k = key.sym;
    if (k >= SDLK_0 && k <= SDLK_9)
        return digit(k - SDLK_0);
    // SDL numbers the keypad from 1 to 9 with 0 after them, so 0 has its own case below; keypad 7
    // gives 6 + 1 = 7.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return digit(k - SDLK_KP_1 + 1);
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_MENU:
        return KeyCode::Menu;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_SELECT:
        return KeyCode::Press;
    case SDLK_TAB:
        return (key.mod & KMOD_SHIFT) ? KeyCode::Previous : KeyCode::Next;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_KP_0:
        return digit(0);
    default:
        return std::nullopt;
    }
}

std::optional<KeyCode> keyOfButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::Press;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::Menu;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::Previous;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::Next;
    default:
        return std::nullopt;
    }
}

} // namespace engine::sdl
