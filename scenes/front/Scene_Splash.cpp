#include "scenes/front/Scene_Splash.h"

std::unique_ptr<engine::Scene> Scene_Splash::createScene() { return engine::Scene::withLayer<Scene_Splash>("Scene_Splash"); }
