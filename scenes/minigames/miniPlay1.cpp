#include "scenes/minigames/miniPlay1.h"

std::unique_ptr<engine::Scene> miniPlay1::createScene() { return engine::Scene::withLayer<miniPlay1>("miniPlay1"); }
