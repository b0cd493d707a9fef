#pragma once

#include "engine/core/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <memory>

// Between the activity selection and the activity: a bar fills in ten steps over five
// seconds, an interstitial is asked for, and the page turns to the shop cleaning or the level
// selection as "character" says. It has no input.
class Scene_Loading : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* barFrame = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    int progress = 0;
    bool pageTurnsBackwards = true;

private:
    void step();
    void leave();
};
