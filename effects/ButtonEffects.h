#pragma once

#include "engine/core/Action.h"
#include "engine/core/Scene.h"

#include <memory>

namespace engine {
class ParticleSystem;
} // namespace engine

// Endless nudge of an arrow-like button that wants pressing: 10 to the right and back,
// 0.3 s each way.
engine::ActionPtr nudgeSideways();

// A picked picture button answers: it squeezes sideways, pops with a sound and the sparkle
// (already placed by the caller), squeezes upwards and settles; 1.0 s later the scene fades
// (0.8 s) into the one makeNext builds.
void pressAndFadeTo(engine::Node* button, engine::ParticleSystem* sparkle,
                    std::unique_ptr<engine::Scene> (*makeNext)());
