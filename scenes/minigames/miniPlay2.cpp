#include "scenes/minigames/miniPlay2.h"

#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"

using namespace engine;

std::unique_ptr<Scene> miniPlay2::createScene() {
    return Scene::withLayer<miniPlay2>("miniPlay2");
}

// Indexes start at 0 and picture numbers at 1, so 0 to 13 name pictures 1 to 14.
std::string miniPlay2::animalPicture(int index) {
    return "miniGame/mg_p2_animal_" + std::to_string(index + 1) + ".png";
}

std::string miniPlay2::outlinePicture(int index) {
    return "miniGame/mg_p2_animal_" + std::to_string(index + 1) + "_bound.png";
}

void miniPlay2::addBackground() {
    background[0] = addChild(Sprite::create("miniGame/mg_p2_bg.png"), -1);
    background[0]->setPosition(kMiddle);
    // The three meadow layers breathe out of step with each other.
    constexpr std::array<float, 3> kPulse = {1.5f, 1.0f, 2.0f};
    for (int k = 1; k <= 3; ++k) {
        Sprite* layer =
            addChild(Sprite::create("miniGame/mg_p2_bg_" + std::to_string(k) + ".png"), 0);
        layer->setPosition(kMiddle);
        MyClass::ScaleTo(layer, kPulse[k - 1], 1.0f, 1.03f);
        background[k] = layer;
    }
}

void miniPlay2::addGamePieces() {
    dashY = 490;
    animalIndex = random(kAnimals);

    outline = addChild(Sprite::create(outlinePicture(animalIndex)), 0);
    outline->setPosition(kMiddle);

    animal = addChild(Sprite::create(animalPicture(animalIndex)), 1);
    animal->setPosition(kMiddle.x + dashX, static_cast<float>(dashY));
    animal->setScale(kAnimalScale);
    MyClass::TintTo(animal);

    matchParticles = addChild(ParticleSystem::create("miniGame/p_particle.plist"), 0);
    matchParticles->setPosition(kMiddle);
    matchParticles->stopSystem();

    // The target zone is the size of the replay button's picture, around the middle.
    targetMarker = addChild(Sprite::create("miniGame/mg_c_btn_replay.png"), 0);
    targetMarker->setPosition(kMiddle);
    targetMarker->setOpacity(0);
    targetRect = Animations::rectSize(targetMarker, 0, 0, 0, 0);

    schedule([this](float dt) { chrMove(dt); }, static_cast<float>(kDashPoll), "chrMove");
    schedule([this](float dt) { gameStart(dt); }, 0.1f, "gameStart");
}

void miniPlay2::chrMove(float) {
    if (dashing || !running)
        return;
    dashing = true;
    const Vec2 exit{kMiddle.x + static_cast<float>(dashX), kMiddle.y - static_cast<float>(dashY)};
    animal->runAction(act::sequence(act::moveTo(paced(0.2), kMiddle), act::moveTo(paced(0.2), exit),
                                    act::call([this] {
                                        dashY = 75 + random(490);
                                        if (random(2) == 0)
                                            dashY = -dashY;
                                        dashX = -dashX;
                                        dashing = false;
                                    })));
}

bool miniPlay2::onTouchBegan(const Touch&) {
    if (tapLocked || !running)
        return false;
    tapLocked = true;
    // Only a dash can be frozen; a tap between two dashes, or on a frozen animal, resumes it.
    if (!dashing || buttonGuard) {
        animal->resume();
        buttonGuard = false;
    } else {
        animal->pause();
        buttonGuard = true;
    }
    // Runs on the layer, not on the animal, whose own actions may have just been paused.
    runAction(act::sequence(act::delay(kTapLock), act::call([this] { tapLocked = false; })));
    return false;
}

void miniPlay2::gameStart(float) {
    if (!running)
        return;
    // Measured anew on each tick because the animal moves. Merely crossing the target is no match,
    // as buttonGuard must be set too.
    animalRect = Animations::rectSize(animal, 0, 0, 0, 0);
    if (!animalRect.intersectsRect(targetRect) || matched || !buttonGuard)
        return;
    match();
}

void miniPlay2::match() {
    // Set first, so the following ticks do not reward the same freeze again.
    matched = true;
    points += 4 + random(5);
    coinAward();
    // Hides the animal while the outline shows its coloured picture for a second and then shrinks;
    // nextAnimal() is called at scale 0, about 1.2 s after the match.
    animal->setScale(0.0f);
    Animations::changetexture(outline, animalPicture(animalIndex));
    audio().playEffect("miniGame/mg_m_done.mp3");
    MyClass::touchSpark(matchParticles);
    outline->runAction(act::sequence(act::delay(1.0), act::scaleTo(0.2, 0.0f),
                                     act::call([this] { nextAnimal(); }), act::scaleTo(0.1, 1.0f)));
}

void miniPlay2::nextAnimal() {
    animalIndex = random(kAnimals);
    Animations::changetexture(outline, outlinePicture(animalIndex));
    Animations::changetexture(animal, animalPicture(animalIndex));
    animal->runAction(act::scaleTo(0.1, kAnimalScale));
    // The paused dash goes on to its exit, and its last step clears dashing so that chrMove() can
    // start another.
    animal->resume();
    // Once time is up the guard belongs to the panel's buttons: a press being handled keeps
    // it.
    if (running)
        buttonGuard = false;
    matched = false;
}

void miniPlay2::MenuCloseCallback(MenuItemImage* sender) {
    handleFrameButton(sender);
}

std::optional<HintStep> miniPlay2::playStep() const {
    if (matched || !animal->isVisible())
        return std::nullopt;
    // The tap that scores is anywhere, at the moment the animal is over its outline, so the
    // hand presses over the outline. Stopped off its outline, the same tap lets it go again.
    HintStep step = HintStep::tap(kMiddle);
    if (!buttonGuard) {
        // The hand is shown while the animal runs out of a dash, at the moment from which the
        // next dash brings it back over the outline as the hand first presses.
        const float out = (animal->getPositionX() - kMiddle.x) / static_cast<float>(dashX);
        const double leg = paced(kHalfDash);
        const double untilOver = (1.0 - out) * leg + kDashPoll + leg;
        step.timely = dashing && out > 0 && untilOver >= HintHand::kPressLead + 0.05 &&
                      untilOver <= HintHand::kPressLead + 0.15;
    }
    return step;
}
