#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

// Feedback effects the scenes share: flying coins, sparkles with a cheer, panels that drop or
// rise in, the level-complete celebration, blinking eyes and pulses. Stateless: every
// operation starts actions on the nodes it is given (which the calling scene owns) and
// returns at once.
class MyClass {
public:
    MyClass() = delete;

    // A coin flies into the counter label (with a burst of the particles there) and the label
    // then shows value.
    static void coins(engine::Node* node, engine::Label* label, engine::ParticleSystem* particle,
                      int value);
    // The same without particles; the coin always flies to the top counter spot (548, 580).
    static void coins(engine::Node* node, engine::Label* label, int value);

    // A panel rises from below the screen into the centre, with a small bounce.
    static void buyCoins(engine::Node* panel);
    // One pop-up replaces another: the incoming drops from above, the outgoing sinks away.
    static void miniGameBtn(engine::Node* incoming, engine::Node* outgoing);

    // The task-done celebration: sound, sparkles and an interstitial at once, and 3.0 s later
    // the banner drops into the centre.
    static void levelComplete(engine::Node* banner, engine::ParticleSystem* particle);

    // Sparkles for 1.0 s with a cheer: a random draw modulo count picks one of the voices
    // "m_random_1.mp3" .. "m_random_10.mp3" (or none past the tenth).
    static void Sparking(engine::ParticleSystem* particle, int count);
    // A short silent sparkle of 0.5 s.
    static void touchSpark(engine::ParticleSystem* particle);

    // Endless blinking by picture swap; first is shown 1.2 s of every 1.6 s.
    static void eyeOpenClose(engine::Sprite* sprite, std::string first, std::string second);

    // Endless pulse between 1.0 and 0.9, t seconds each way.
    static void ScaleTo(engine::Node* node, float t);
    // Endless pulse between the scales a and b, t seconds each way.
    static void ScaleTo(engine::Node* node, float t, float a, float b);
    // Greys the node out in 0.2 s.
    static void TintTo(engine::Node* node);
};
