/*
 * Builds the effects out of engine actions: a method puts its nodes in a starting state where one
 * is needed, starts sequences on them and returns, and the later steps run as call-backs.
 * flyCoin() and popIntoCentre() hold the motions that several methods share. The call-backs keep
 * bare pointers, so a label, banner or particle system named in one must still exist when it
 * fires.
 */
#include "effects/MyClass.h"

#include "app/PrivateMessage.h"
#include "effects/Animations.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "state/Points.h"

#include <array>
#include <functional>

using namespace engine;

namespace {

constexpr std::array<const char*, 10> kVoices = {
    "m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3", "m_random_5.mp3",
    "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3", "m_random_9.mp3", "m_random_10.mp3"};

// The coin's flight: it shrinks away as it travels to target, then done runs.
void flyCoin(Node* node, Vec2 target, std::function<void()> done) {
    // The starting position is the caller's business: the coin leaves from where the node stands
    // and rests at target afterwards.
    node->setVisible(true);
    node->setScale(2.0f);
    audio().playEffect("m_coin.mp3");
    // The move and the shrink are separate actions of equal length, so done runs as the coin
    // reaches size zero.
    node->runAction(act::sequence(act::moveTo(0.5, target), act::call(std::move(done))));
    node->runAction(act::scaleTo(0.5, 0.0f));
}

// Into the centre in 0.6 s while growing to full size, then a small bounce up to bounceY.
void popIntoCentre(Node* panel, float bounceY, double up, double back, double in = 0.6) {
    const Vec2 centre = points::kScreenCentre;
    // Growth runs beside the first move alone, so the bounce happens at full size. With 0.6, 0.2
    // and 0.2 the whole takes 1.0 s.
    panel->runAction(
        act::spawn(act::sequence(act::moveTo(in, centre), act::moveTo(up, {centre.x, bounceY}),
                                 act::moveTo(back, centre)),
                   act::scaleTo(in, 1.0f)));
}

} // namespace

void MyClass::coins(Node* node, Label* label, ParticleSystem* particle, int value) {
    // Read once, before the flight, and used unchanged for coin and particles, so the three nodes
    // need to share one coordinate space.
    const Vec2 target = label->getPosition();
    particle->setPosition(target);
    flyCoin(node, target, [node, label, particle, value] {
        // The burst is timed by the particle system's own action, so it goes on for 1 s after the
        // coin is hidden.
        particle->runAction(act::sequence(act::call([particle] { particle->resetSystem(); }),
                                          act::delay(1.0),
                                          act::call([particle] { particle->stopSystem(); })));
        label->setString(std::to_string(value));
        node->setVisible(false);
    });
}

void MyClass::coins(Node* node, Label* label, int value) {
    flyCoin(node, points::kCoinCounter, [node, label, value] {
        label->setString(std::to_string(value));
        node->setVisible(false);
    });
}

void MyClass::buyCoins(Node* panel) {
    // Place and scale are set before the panel is shown, so it does not flash up where it was last
    // left.
    panel->setPosition(548, -680);
    panel->setScale(0.0f);
    panel->setVisible(true);
    audio().playEffect("m_coin.mp3");
    popIntoCentre(panel, 330, 0.2, 0.2);
}

void MyClass::miniGameBtn(Node* incoming, Node* outgoing) {
    incoming->setPosition(548, 1320);
    incoming->setScale(0.0f);
    incoming->setVisible(true);
    popIntoCentre(incoming, 335, 0.2, 0.2);

    // The outgoing panel ends hidden, 1000 lower and at scale zero; showing it again means
    // resetting all three, as is done for incoming above.
    outgoing->runAction(act::sequence(act::moveBy(0.6, {0, -1000}), act::hide()));
    outgoing->runAction(act::scaleTo(0.6, 0.0f));
}

void MyClass::levelComplete(Node* banner, ParticleSystem* particle) {
    audio().playEffect("m_scene_done.mp3");
    particle->resetSystem();
    privateMessage("showSlot3");
    // The wait belongs to the particle system, so stopping that node's actions also calls off the
    // banner. The banner starts from wherever its caller placed it and settles 1.3 s after the
    // wait.
    particle->runAction(act::sequence(act::delay(3.0), act::call([banner, particle] {
                                          particle->stopSystem();
                                          banner->setScale(0.0f);
                                          banner->setVisible(true);
                                          popIntoCentre(banner, 335, 0.2, 0.3, 0.8);
                                      })));
}

void MyClass::Sparking(ParticleSystem* particle, int count) {
    particle->resetSystem();
    audio().playEffect("m_sparking.mp3");
    // A count below 1 has no voices to pick from.
    const int r = count > 0 ? engine::random().standard() % count : -1;
    // With count 12, a draw of 10 or 11 plays no voice. The test for r >= 0 must precede the cast,
    // as -1 would turn into a huge index.
    if (r >= 0 && r < static_cast<int>(kVoices.size()))
        audio().playEffect(kVoices[static_cast<size_t>(r)]);
    particle->runAction(
        act::sequence(act::delay(1.0), act::call([particle] { particle->stopSystem(); })));
}

void MyClass::touchSpark(ParticleSystem* particle) {
    particle->resetSystem();
    particle->runAction(
        act::sequence(act::delay(0.5), act::call([particle] { particle->stopSystem(); })));
}

void MyClass::eyeOpenClose(Sprite* sprite, std::string first, std::string second) {
    auto swapTo = [sprite](const std::string& file) {
        // The lambda copies file, because the blinking goes on long after the two string
        // parameters are gone.
        return act::call([sprite, file] { Animations::changetexture(sprite, file); });
    };
    sprite->runAction(act::repeatForever(
        act::sequence(swapTo(first), act::delay(0.2), swapTo(second), act::delay(0.2),
                      swapTo(first), act::delay(1.0), swapTo(second), act::delay(0.2))));
}

void MyClass::ScaleTo(Node* node, float t) {
    ScaleTo(node, t, 1.0f, 0.9f);
}

void MyClass::ScaleTo(Node* node, float t, float a, float b) {
    // The first leg starts from whatever scale the node has; after that it swings between a and b
    // until the node's actions are stopped.
    node->runAction(act::repeatForever(act::sequence(act::scaleTo(t, a), act::scaleTo(t, b))));
}

void MyClass::TintTo(Node* node) {
    node->runAction(act::tintTo(0.2, 128, 128, 128));
}
