#include "scenes/minigames/miniPlay2.h"

std::unique_ptr<engine::Scene> miniPlay2::createScene() { return engine::Scene::withLayer<miniPlay2>("miniPlay2"); }
