#include "scenes/minigames/miniPlay3.h"

std::unique_ptr<engine::Scene> miniPlay3::createScene() { return engine::Scene::withLayer<miniPlay3>("miniPlay3"); }
