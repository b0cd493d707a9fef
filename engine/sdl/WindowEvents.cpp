/*
 * Drains SDL's queue and turns each event into a call on the game's input or into a flag that the
 * caller's loop reads. pump() hands every polled event to handle() along with one Heard that
 * gathers the flags of that pass. Mouse and finger positions are both brought to render pixels and
 * then through the view's toDesign(). The mouse plays as touch 0 and fingers are numbered from 1,
 * so the two never share an id. Mapped keys and gamepad buttons act when let go, through let().
 */
#include "engine/sdl/WindowEvents.h"

#include "engine/core/View.h"
#include "engine/sdl/KeyMap.h"

#include <algorithm>

namespace engine::sdl {

// The flags start out false on each call, so a caller that drops the result loses what that pass
// heard.
WindowEvents::Heard WindowEvents::pump() {
    gamepads_.start();
    Heard heard;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e, heard);
    return heard;
}

Vec2 WindowEvents::windowToDesign(float x, float y) const {
    // Window coordinates to render pixels (they differ on high-density screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(screen_.window, &ww, &wh);
    Size px = screen_.pixels();
    // The max keeps a window that reports a zero size from dividing by zero. In a window 800 wide
    // drawn with 1600 pixels, x = 100 becomes 200.
    Vec2 p{x * px.width / static_cast<float>(std::max(1, ww)),
           y * px.height / static_cast<float>(std::max(1, wh))};
    return director_.getView()->toDesign(p);
}

// Back goes through the input object, while Menu goes straight to the director.
void WindowEvents::let(KeyCode key) {
    if (key == KeyCode::Back)
        input_.back();
    else if (key == KeyCode::Menu)
        director_.keyReleased(KeyCode::Menu);
    else
        input_.key(key);
}

void WindowEvents::handle(const SDL_Event& e, Heard& heard) {
    // Whatever comes from outside (a press, a key, the window changing) is shown at once; only a
    // mouse passing over the game with no button down is not.
    if (e.type != SDL_MOUSEMOTION || (e.motion.state & SDL_BUTTON_LMASK))
        heard.touched = true;
    switch (e.type) {
    case SDL_QUIT:
        heard.quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; skipping those here
        // keeps one finger from arriving as two touches.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.down(
                0, windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            input_.move(
                0, windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.up(
                0, windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 across the window.
        Size px = screen_.pixels();
        Vec2 p = director_.getView()->toDesign({e.tfinger.x * px.width, e.tfinger.y * px.height});
        if (e.type == SDL_FINGERDOWN) {
            // SDL's finger ids can be any 64-bit value, so each press gets a small number of its
            // own, and a new press never takes over an earlier one's number.
            int id = nextFinger_++;
            fingers_[e.tfinger.fingerId] = id;
            input_.down(id, p);
        } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
            // A move or lift of a finger whose press was not heard does not get this far and is
            // ignored.
            if (e.type == SDL_FINGERMOTION) {
                input_.move(it->second, p);
            } else {
                input_.up(it->second, p);
                // The entry goes last, since the lift above still reads the number from it.
                fingers_.erase(it);
            }
        }
        break;
    }
    case SDL_KEYUP:
        // A key that has no KeyCode gives an empty optional and does nothing.
        if (std::optional<KeyCode> key = keyOf(e.key.keysym))
            let(*key);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (std::optional<KeyCode> key = keyOfButton(e.cbutton.button))
            let(*key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL gives its index, but for a removed one its instance id; the two
        // numbers are not interchangeable.
        gamepads_.added(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads_.removed(e.cdevice.which);
        break;
    case SDL_KEYDOWN:
        // Repeats are skipped, or holding F11 down would flip the window back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            bool full = SDL_GetWindowFlags(screen_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(screen_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
    case SDL_WINDOWEVENT:
        // Hidden and shown: a page's tab switched away and back.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            input_.background();
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            heard.exposed = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN)
            input_.foreground();
        // Shown again or restored, the window's old picture may be gone.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            heard.exposed = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer lost what it drew (a lost GL context, a reset device): draw it all again.
        heard.exposed = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        input_.background();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        input_.foreground();
        break;
    default:
        break;
    }
}

} // namespace engine::sdl
