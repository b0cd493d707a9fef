#include "scenes/front/Scene_Selection.h"

std::unique_ptr<engine::Scene> Scene_Selection::createScene() { return engine::Scene::withLayer<Scene_Selection>("Scene_Selection"); }
