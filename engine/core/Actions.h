#pragma once

#include "engine/core/Action.h"

#include <functional>
#include <string>
#include <vector>

// The action vocabulary of the game. Each returns a fresh action to pass to Node::runAction.
namespace engine::act {

ActionPtr moveTo(double seconds, Vec2 target);
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float scaleX, float scaleY);
ActionPtr scaleBy(double seconds, float factor);
ActionPtr scaleBy(double seconds, float factorX, float factorY);
ActionPtr rotateTo(double seconds, float degrees); // the short way round
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, uint8_t opacity);
ActionPtr tintTo(double seconds, uint8_t r, uint8_t g, uint8_t b);
// Toggles visibility `times` times over the duration, then restores the starting visibility.
ActionPtr blink(double seconds, int times);
// For a ProgressTimer: changes its percentage to `percent`.
ActionPtr progressTo(double seconds, float percent);
ActionPtr progressFromTo(double seconds, float from, float to);
// A 3-D camera orbit around the node, seen from the front: the node turns about its upright
// axis (drawn squashed in x). Angles in degrees.
ActionPtr orbitCamera(double seconds, float radius, float deltaRadius, float angleZ,
                      float deltaAngleZ, float angleX, float deltaAngleX);
ActionPtr delay(double seconds);
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();

ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);

template <class... A> ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.reserve(1 + sizeof...(rest));
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A> ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.reserve(1 + sizeof...(rest));
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

} // namespace engine::act
