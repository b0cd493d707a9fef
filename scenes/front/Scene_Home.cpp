#include "scenes/front/Scene_Home.h"

std::unique_ptr<engine::Scene> Scene_Home::createScene() { return engine::Scene::withLayer<Scene_Home>("Scene_Home"); }
