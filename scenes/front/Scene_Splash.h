#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <memory>

// The first scene of every run: the splash picture for one second, then a fade to home.
// It has no input.
class Scene_Splash : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;

    engine::Sprite* splashPicture = nullptr;
};
