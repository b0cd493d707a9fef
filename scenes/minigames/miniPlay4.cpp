#include "scenes/minigames/miniPlay4.h"

std::unique_ptr<engine::Scene> miniPlay4::createScene() { return engine::Scene::withLayer<miniPlay4>("miniPlay4"); }
