#include "engine/sdl/DesktopInput.h"

#include <algorithm>

namespace engine::sdl {

namespace {

Size playArea(Director& director) {
    return director.getView()->getDesignResolutionSize();
}

} // namespace

void DesktopInput::down(int id, Vec2 p) {
    // A press in the bars or past an edge is nobody's: the game never sees that touch.
    const Size area = playArea(director_);
    const bool inside = p.x >= 0 && p.x <= area.width && p.y >= 0 && p.y <= area.height;
    if (!inside || ads_.click()) {
        swallowed_.insert(id);
        return;
    }
    director_.touchBegan(id, p);
}

Vec2 DesktopInput::clampToPlayArea(Vec2 p) const {
    const Size area = playArea(director_);
    return {std::clamp(p.x, 0.0f, area.width), std::clamp(p.y, 0.0f, area.height)};
}

void DesktopInput::move(int id, Vec2 p) {
    // A finger held down that slides off the play area stays at its edge.
    if (!swallowed_.count(id))
        director_.touchMoved(id, clampToPlayArea(p));
}

void DesktopInput::up(int id, Vec2 p) {
    if (swallowed_.erase(id))
        return;
    director_.touchEnded(id, clampToPlayArea(p));
}

void DesktopInput::back() {
    if (!ads_.click())
        director_.keyReleased(KeyCode::Back);
}

void DesktopInput::key(KeyCode key) {
    // An ad card on top closes at a key as at a press, and the key goes no further.
    if (!ads_.click())
        director_.keyReleased(key);
}

void DesktopInput::background() {
    windowAway_ = true;
    update();
}

void DesktopInput::foreground() {
    windowAway_ = false;
    update();
}

void DesktopInput::hold(bool held) {
    held_ = held;
    update();
}

void DesktopInput::update() {
    const bool away = windowAway_ || held_;
    if (away == away_)
        return;
    away_ = away;
    if (away) {
        // A finger lifted while the game is away is never reported: every touch ends now, and
        // whatever it carried goes back.
        director_.cancelAllTouches();
        swallowed_.clear();
        app_.applicationDidEnterBackground();
    } else {
        app_.applicationWillEnterForeground();
    }
}

} // namespace engine::sdl
