#include "scenes/front/Scene_Level_Selection.h"

std::unique_ptr<engine::Scene> Scene_Level_Selection::createScene() { return engine::Scene::withLayer<Scene_Level_Selection>("Scene_Level_Selection"); }
