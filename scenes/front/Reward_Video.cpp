#include "scenes/front/Reward_Video.h"

std::unique_ptr<engine::Scene> Reward_Video::createScene() { return engine::Scene::withLayer<Reward_Video>("Reward_Video"); }
