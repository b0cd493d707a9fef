#pragma once

#include "engine/core/Node.h"
#include "engine/core/ParticleConfig.h"

#include <vector>

namespace engine {

struct Texture;

// Particles emitted from this node's position, simulated on the tick. They live in the
// parent's space, so moving the emitter leaves a trail. A description that cannot be loaded
// gives a system that never emits.
class ParticleSystem : public Node {
public:
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    explicit ParticleSystem(ParticleConfig config, const Texture* texture);

    void resetSystem(); // restart: clear and emit afresh
    void stopSystem();  // stop emitting; live particles fade out their lives
    bool isActive() const { return active_; }
    int getParticleCount() const { return count_; }
    const ParticleConfig& config() const { return config_; }

    ~ParticleSystem() override;
    void update(double dt);

    void onEnter() override;
    void onExit() override;

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel, tangentialAccel;
        float life, size, deltaSize, rotation, deltaRotation;
        Color4F color, deltaColor;
        float timeToLive;
    };
    void emit();
    float noise(); // -1..1, the system's own generator (never the game's)

    ParticleConfig config_;
    const Texture* texture_ = nullptr;
    std::vector<Particle> particles_;
    int count_ = 0;
    bool active_ = true;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    uint32_t seed_ = 12345;
};

} // namespace engine
