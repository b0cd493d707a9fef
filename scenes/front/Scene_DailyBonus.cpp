#include "scenes/front/Scene_DailyBonus.h"

std::unique_ptr<engine::Scene> Scene_DailyBonus::createScene() { return engine::Scene::withLayer<Scene_DailyBonus>("Scene_DailyBonus"); }
