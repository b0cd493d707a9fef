// The particle description (plist) parser on any text: whatever it accepts stays inside the
// bounds that keep the simulation and the drawing affordable.
#include "FuzzCheck.h"
#include "engine/core/ParticleConfig.h"

#include <cmath>
#include <cstdint>

namespace {

// Both ends of the range are allowed, and NaN or an infinity fails whatever the bounds are.
bool finiteIn(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

} // namespace

// Parses the input once and checks the fields of the result; text the parser refuses is a valid
// outcome and ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Being static, it is built on the first call only, and the silence lasts for the rest of the
    // process.
    static const QuietCerr quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::ParticleConfig> c = engine::parseParticleConfig(text);
    if (!c)
        return 0;
    using namespace engine;
    fuzzCheck(c->maxParticles >= 0 && c->maxParticles <= kMaxParticles, "particle count bounded");
    fuzzCheck(finiteIn(c->emissionRate, 0, kMaxEmissionRate), "emission rate bounded");
    // This range starts above zero, so an accepted lifespan is never 0.
    fuzzCheck(finiteIn(c->lifespan, 0.0001f, kMaxLifespan), "lifespan bounded");
    fuzzCheck(finiteIn(c->lifespanVariance, 0, kMaxLifespan), "lifespan variance bounded");
    fuzzCheck(finiteIn(c->startSize, 0, kMaxParticleSize) &&
                  finiteIn(c->startSizeVariance, 0, kMaxParticleSize),
              "start size bounded by the play area");
    // Exactly -1 is the one negative value allowed: -1 and 0 pass, -0.5 fails.
    fuzzCheck(c->finishSize == -1 || finiteIn(c->finishSize, 0, kMaxParticleSize),
              "finish size bounded by the play area");
    fuzzCheck(finiteIn(c->finishSizeVariance, 0, kMaxParticleSize), "finish variance bounded");
    // These have no range here and may be negative; they only have to be finite.
    for (float v : {c->speed, c->angle, c->gravity.x, c->gravity.y, c->radialAcceleration,
                    c->tangentialAcceleration, c->rotationStart, c->rotationEnd,
                    c->sourcePositionVariance.x, c->sourcePositionVariance.y, c->duration})
        fuzzCheck(std::isfinite(v), "every number is finite");
    for (const Color4F& k :
         {c->startColor, c->finishColor, c->startColorVariance, c->finishColorVariance})
        fuzzCheck(finiteIn(k.r, 0, 1) && finiteIn(k.g, 0, 1) && finiteIn(k.b, 0, 1) &&
                      finiteIn(k.a, 0, 1),
                  "colours stay in 0..1");
    return 0;
}
