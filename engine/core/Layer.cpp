/*
 * Gives layers and scenes the design size and ties a layer's listeners to its virtual handlers.
 */
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {

Layer::Layer() {
    setContentSize(kDesignSize);
}

void Layer::enableTouches(bool swallow) {
    TouchListener l;
    l.swallowTouches = swallow;
    // The handler is looked up when the touch arrives, so a subclass's override runs even if its
    // base constructor called enableTouches().
    l.onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    l.onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    l.onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    l.onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(l));
}

void Layer::enableBackKey(bool swallow) {
    addKeyListener({[this](KeyCode k) { onKeyReleased(k); }, swallow});
}

Scene::Scene(std::string name) {
    setName(std::move(name));
    setContentSize(kDesignSize);
}

} // namespace engine
