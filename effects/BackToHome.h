#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>

// The back key's way home from a scene: the "showSlot1" interstitial, a 1.0 s fade into the
// scene makeHome builds, and guard held for as long as the fade so a second press cannot start
// another. Once the guard drops, onGuardDropped (if given) runs, for a scene that holds more
// input back while it leaves.
void fadeBackToHome(engine::Layer& layer, std::unique_ptr<engine::Scene> (*makeHome)(), bool& guard,
                    std::function<void()> onGuardDropped = nullptr);
