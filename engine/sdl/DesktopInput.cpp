#include "engine/sdl/DesktopInput.h"

namespace engine::sdl {

void DesktopInput::down(int id, Vec2 p) {
    if (ads_.click()) {
        swallowed_.insert(id);
        return;
    }
    director_.touchBegan(id, p);
}

void DesktopInput::move(int id, Vec2 p) {
    if (!swallowed_.count(id))
        director_.touchMoved(id, p);
}

void DesktopInput::up(int id, Vec2 p) {
    if (swallowed_.erase(id))
        return;
    director_.touchEnded(id, p);
}

void DesktopInput::back() {
    if (!ads_.click())
        director_.keyReleased(KeyCode::Back);
}

void DesktopInput::background() {
    if (away_)
        return;
    away_ = true;
    app_.applicationDidEnterBackground();
}

void DesktopInput::foreground() {
    if (!away_)
        return;
    away_ = false;
    app_.applicationWillEnterForeground();
}

} // namespace engine::sdl
