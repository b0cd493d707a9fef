#include "scenes/minigames/miniSelection.h"

std::unique_ptr<engine::Scene> miniSelection::createScene() { return engine::Scene::withLayer<miniSelection>("miniSelection"); }
