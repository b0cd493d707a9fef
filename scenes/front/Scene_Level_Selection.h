#pragma once

#include "engine/core/Scene.h"

#include <memory>

// Placeholder until this scene is built: an empty layer.
class Scene_Level_Selection : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
};
