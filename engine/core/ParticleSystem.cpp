/*
 * Simulates and draws particles held in a pool whose size is fixed at construction. The first
 * count_ slots are the live ones: emitting fills the next slot, and a dying particle is
 * overwritten by the last live one. An update emits first, then ages, moves and recolours the live
 * particles, and draw turns them into textured quads. The Director is told of the system when it
 * enters the scene, and told to drop it on exit and again on destruction.
 */
#include "engine/core/ParticleSystem.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255));
}
} // namespace

// A failed load leaves the default config, whose maxParticles of 0 keeps update from emitting, so
// the caller gets an idle system and not a null pointer.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Engine& e = Engine::current();
    ParticleConfig config;
    const Texture* texture = nullptr;
    if (e.assets().check(plistFile)) {
        if (const auto& loaded = e.assets().particleConfig(plistFile)) {
            config = *loaded;
            if (!config.textureFileName.empty())
                texture = e.textures().addImage(config.textureFileName);
        } else {
            e.assets().reportMissing(plistFile); // there, but not a description we can read
        }
    }
    return std::make_unique<ParticleSystem>(std::move(config), texture);
}

ParticleSystem::ParticleSystem(ParticleConfig config, const Texture* texture)
    : config_(std::move(config)), texture_(texture) {
    // A config can reach this constructor without passing through the parser, so the bound is
    // applied here too. The pool gets exactly maxParticles slots, which emit and update rely on
    // when they index it by count_.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticles);
    particles_.resize(static_cast<size_t>(config_.maxParticles));
    setAnchorPoint({0.5f, 0.5f});
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (Director* d = Director::instance())
        d->trackParticles(this);
}

void ParticleSystem::onExit() {
    if (Director* d = Director::instance())
        d->untrackParticles(this);
    Node::onExit();
}

// Setting count_ to 0 frees the whole pool, as slots past it are never read. seed_ runs on, so a
// restart does not replay the same random values.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// A linear congruential generator on wrapping 32-bit arithmetic. The upper 24 bits fit a float
// exactly: 0 gives -1, 8388608 gives 0, and 1 itself is never reached.
float ParticleSystem::noise() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

// Needs count_ below maxParticles, which update checks before each call; there is no bounds check
// here.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle& p = particles_[static_cast<size_t>(count_++)];
    // The floor keeps the division for inv finite when the variance outweighs the lifespan.
    p.timeToLive = std::max(0.01f, c.lifespan + c.lifespanVariance * noise());
    p.start = getPosition();
    p.pos =
        p.start + Vec2{c.sourcePositionVariance.x * noise(), c.sourcePositionVariance.y * noise()};
    float angle = (c.angle + c.angleVariance * noise()) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + c.speedVariance * noise();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = c.radialAcceleration + c.radialAccelVariance * noise();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * noise();
    auto vary = [this](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * noise()), clamp01(base.g + var.g * noise()),
                       clamp01(base.b + var.b * noise()), clamp01(base.a + var.a * noise())};
    };
    p.color = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.finishColor, c.finishColorVariance);
    // Changes are stored per second: a size going from 10 to 30 over a life of 2 seconds gets a
    // deltaSize of 10.
    float inv = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.size = std::clamp(c.startSize + c.startSizeVariance * noise(), 0.0f, kMaxParticleSize);
    float endSize = c.finishSize < 0 ? p.size
                                     : std::clamp(c.finishSize + c.finishSizeVariance * noise(),
                                                  0.0f, kMaxParticleSize);
    p.deltaSize = (endSize - p.size) * inv;
    p.rotation = c.rotationStart + c.rotationStartVariance * noise();
    float endRotation = c.rotationEnd + c.rotationEndVariance * noise();
    p.deltaRotation = (endRotation - p.rotation) * inv;
}

void ParticleSystem::update(double dt) {
    const ParticleConfig& c = config_;
    if (active_) {
        float rate = c.emissionRate;
        if (rate > 0 && count_ < c.maxParticles) {
            // Fractions of a particle carry over between ticks: at 100 a second and a tick of
            // 0.016 s the counter reaches 1.6, one particle is emitted and 0.6 stays. The cap
            // limits the backlog after a long tick, and a full pool adds nothing to it.
            emitCounter_ = std::min<double>(emitCounter_ + dt * rate, c.maxParticles);
            while (count_ < c.maxParticles && emitCounter_ >= 1) {
                emit();
                emitCounter_ -= 1;
            }
        }
        elapsed_ += dt;
        // A negative duration never ends the emission. Stopping leaves the live particles to the
        // loop below.
        if (c.duration >= 0 && elapsed_ > c.duration)
            stopSystem();
    }
    float fdt = static_cast<float>(dt);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= fdt;
        if (p.timeToLive <= 0) {
            // The last live particle takes the freed slot, and i stays put so that this one is
            // still simulated in this tick. Pool order is therefore not age order.
            p = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        Vec2 offset = p.pos - p.start;
        float len = offset.length();
        // A particle exactly on its start point has no outward direction; a zero vector avoids
        // dividing by zero and leaves gravity alone to act on it.
        Vec2 radial = len > 0 ? offset * (1.0f / len) : Vec2{};
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
        p.dir += accel * fdt;
        p.pos += p.dir * fdt;
        p.color = {p.color.r + p.deltaColor.r * fdt, p.color.g + p.deltaColor.g * fdt,
                   p.color.b + p.deltaColor.b * fdt, p.color.a + p.deltaColor.a * fdt};
        p.size = std::max(0.0f, p.size + p.deltaSize * fdt);
        p.rotation += p.deltaRotation * fdt;
        ++i;
    }
}

void ParticleSystem::draw(DrawList& list, const Affine&, uint8_t opacity) {
    if (!texture_ || !texture_->loaded || count_ == 0)
        return;
    // Particles live in the parent's space: they stay where they were emitted.
    Affine space = getParent() ? getParent()->nodeToWorldTransform() : Affine{};
    float area = 0;
    // Each particle shows the whole picture on a square; the file holds only its kept part.
    const Rect& k = texture_->kept;
    Size ts = texture_->size;
    if (k.isEmpty() || ts.width <= 0 || ts.height <= 0)
        return;
    // The kept rectangle as fractions of the whole picture, with y flipped: the top 16 rows of a
    // picture 64 high give fy0 = 0.75 and fy1 = 1.
    float fx0 = k.minX() / ts.width, fx1 = k.maxX() / ts.width;
    float fy0 = 1 - k.maxY() / ts.height, fy1 = 1 - k.minY() / ts.height; // y up
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // Past the area one system may cover, the rest of this frame's particles are left out.
        area += p.size * p.size;
        if (area > kMaxDrawnArea)
            break;
        float h = p.size / 2;
        // Negated because a positive rotation turns clockwise, while the sine and cosine below
        // turn counter-clockwise with y up.
        float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        auto at = [&](float fx, float fy) {
            float x = (2 * fx - 1) * h, y = (2 * fy - 1) * h;
            return space.apply({p.pos.x + x * c - y * s, p.pos.y + x * s + y * c});
        };
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.texture = texture_;
        cmd.additive = config_.additiveBlend;
        cmd.corners[0] = at(fx0, fy0);
        cmd.corners[1] = at(fx1, fy0);
        cmd.corners[2] = at(fx0, fy1);
        cmd.corners[3] = at(fx1, fy1);
        // Only alpha takes the node's opacity: 128 at opacity 128 gives 128 * 128 / 255 = 64.
        cmd.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                     static_cast<uint8_t>(toByte(p.color.a) * opacity / 255)};
        list.add(cmd);
    }
}

} // namespace engine

namespace engine {
// A node can be destroyed without onExit having run, so it is untracked here as well, lest the
// Director keep a pointer to it.
ParticleSystem::~ParticleSystem() {
    if (Director* d = Director::instance())
        d->untrackParticles(this);
}
} // namespace engine
