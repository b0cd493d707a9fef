/*
 * Builds button feedback from action sequences, with sound, sparkle and scene change as timed
 * callbacks.
 */
#include "effects/ButtonEffects.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleSystem.h"

using namespace engine;

ActionPtr nudgeSideways() {
    return act::repeatForever(act::sequence(act::moveBy(0.3, {10, 0}), act::moveBy(0.3, {-10, 0})));
}

void pressAndFadeTo(Node* button, ParticleSystem* sparkle, std::unique_ptr<Scene> (*makeNext)()) {
    // The steps take 0.1 + 0.1 + 0.1 + 1.0 = 1.3 s before the fade starts; sparkle must still
    // exist when its callback runs.
    button->runAction(act::sequence(
        act::scaleTo(0.1, 1.15f, 1.0f), act::call([sparkle] {
            audio().playEffect("m_popup.mp3");
            sparkle->resetSystem();
        }),
        act::scaleTo(0.1, 1.0f, 1.15f), act::scaleTo(0.1, 1.0f), act::delay(1.0),
        act::call([makeNext] { director().replaceScene(makeNext(), Transition::fade(0.8)); })));
}
