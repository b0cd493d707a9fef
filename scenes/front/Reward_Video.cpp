#include "scenes/front/Reward_Video.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"

using namespace engine;

std::unique_ptr<Scene> Reward_Video::createScene() {
    return Scene::withLayer<Reward_Video>("Reward_Video");
}

bool Reward_Video::init() {
    // The pop lands inside the fade that brings this scene in, which cuts the fade short.
    runAction(act::sequence(act::delay(0.5), act::call([] { director().popScene(); })));
    return true;
}
