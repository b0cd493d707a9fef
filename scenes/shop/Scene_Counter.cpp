#include "scenes/shop/Scene_Counter.h"

std::unique_ptr<engine::Scene> Scene_Counter::createScene() { return engine::Scene::withLayer<Scene_Counter>("Scene_Counter"); }
