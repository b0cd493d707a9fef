#include "scenes/shop/Scene_DressUp.h"

std::unique_ptr<engine::Scene> Scene_DressUp::createScene() { return engine::Scene::withLayer<Scene_DressUp>("Scene_DressUp"); }
