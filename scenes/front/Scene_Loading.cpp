#include "scenes/front/Scene_Loading.h"

std::unique_ptr<engine::Scene> Scene_Loading::createScene() { return engine::Scene::withLayer<Scene_Loading>("Scene_Loading"); }
