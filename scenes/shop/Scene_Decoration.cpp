#include "scenes/shop/Scene_Decoration.h"

std::unique_ptr<engine::Scene> Scene_Decoration::createScene() { return engine::Scene::withLayer<Scene_Decoration>("Scene_Decoration"); }
