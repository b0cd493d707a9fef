#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <optional>
#include <string>

// A quiet pause over the scene a child has arrived on: the shop asleep under the moon and a
// soft lullaby, nothing to press but a small button for grown-ups. Only the grown-up gate
// leads on; then the scene beneath goes on where it was and a new play count begins.
class Scene_Break : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    // Pushes the break over the running scene (once: not over another break).
    static void show();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // The back key waits here like everything else.
    void onKeyReleased(engine::KeyCode) override {}

    // A grown-up passed the gate: the scene beneath comes back.
    void end();

    static constexpr engine::Vec2 kParentsButtonSpot{1036, 580};

    engine::Sprite* picture = nullptr;
    engine::Sprite* parentsButton = nullptr;
    bool ended = false;

private:
    // The music the scene beneath was playing, to give it back a loop it had.
    std::optional<std::string> loopUnder_;
};
