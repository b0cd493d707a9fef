#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace engine {

// A particle emitter's description, read from a ".plist" (XML property list) in the common
// particle-designer key format. Only the gravity emitter type is simulated.
struct ParticleConfig {
    int maxParticles = 0;   // "maxParticles", clamped to [0, kMaxParticles]
    float duration = -1;    // "duration": seconds of emission, -1 = for ever
    float emissionRate = 0; // "emissionRate" if present, else maxParticles / lifespan
    float lifespan = 1;     // "particleLifespan"
    float lifespanVariance = 0;
    float angle = 90; // "angle", degrees, 0 = right, counter-clockwise
    float angleVariance = 0;
    float speed = 0; // "speed", points per second
    float speedVariance = 0;
    Vec2 gravity; // "gravityx", "gravityy"
    float radialAcceleration = 0;
    float radialAccelVariance = 0;
    float tangentialAcceleration = 0;
    float tangentialAccelVariance = 0;
    Vec2 sourcePositionVariance; // "sourcePositionVariancex", "...y"
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0; // -1: keep the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    bool additiveBlend = false;  // blendFuncDestination == 1 (GL_ONE)
    std::string textureFileName; // "textureFileName", relative to the asset folder
};

// Upper bounds that keep a hostile or broken description from eating the machine.
inline constexpr int kMaxParticles = 2000;
inline constexpr float kMaxEmissionRate = 5000;
inline constexpr float kMaxLifespan = 60;
// A particle is never drawn bigger than twice the play area is wide (start and finish sizes,
// their variances included): a bigger one covers the screen all the same, only at a cost
// that grows with its area.
inline constexpr float kMaxParticleSize = 2 * kDesignSize.width;
// What one system may cover in one frame, particle areas added up: eight play areas, room
// for one particle of the biggest size and far beyond any real effect (the pack's biggest
// covers under half of one).
inline constexpr float kMaxDrawnArea = 8 * kDesignSize.width * kDesignSize.height;

// Parses a particle description. Missing keys take the defaults above; absurd values are
// clamped to the bounds. Returns nothing when the file is missing or is not a property list
// holding a dictionary.
std::optional<ParticleConfig> loadParticleConfig(const std::string& path);
std::optional<ParticleConfig> parseParticleConfig(const std::string& xmlText);

} // namespace engine
