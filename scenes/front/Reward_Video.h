#pragma once

#include "engine/core/Scene.h"

#include <memory>

// The rewarded-video offer of the design scene's coin store. No video is played and nothing is
// granted: half a second after it starts it pops itself, uncovering the design scene as it was.
class Reward_Video : public engine::Layer {
public:
    // Meant to be pushed over the design scene, never used to replace it.
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
};
