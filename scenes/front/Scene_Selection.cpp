/*
 * Offers the two activities and carries the choice to the loading scene through the settings. The
 * stored lock value is read once in init and fixes designUnlocked for the whole visit. Taps count
 * from the start, and picked lets only one of them through; the back key can still cancel a choice
 * whose scene change is waiting.
 */
#include "scenes/front/Scene_Selection.h"

#include "app/PrivateMessage.h"
#include "effects/BackToHome.h"
#include "effects/ButtonEffects.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <string>

using namespace engine;

namespace {
constexpr Vec2 kButtonOffset{-60, 0};
}

std::unique_ptr<Scene> Scene_Selection::createScene() {
    return Scene::withLayer<Scene_Selection>("Scene_Selection");
}

bool Scene_Selection::init() {
    enableTouches();
    enableBackKey();
    // The loading scene shows this interstitial.
    privateMessage("cacheSlot2");

    addChild(Sprite::create("ss_bg.jpg"), 0)->setPosition(points::kScreenCentre);
    for (size_t i = 0; i < activityButtons.size(); ++i) {
        activityButtons[i] =
            addChild(Sprite::create("ss_btn_" + std::to_string(i + 1) + ".png"), 0);
        activityButtons[i]->setPosition(buttonSpots[i] + kButtonOffset);
    }
    padlock = addChild(Sprite::create("c_lock.png"), 0);
    // The design button has index 1, so the padlock lands at {208, 170}.
    padlock->setPosition(buttonSpots[1] + kButtonOffset);

    selectionLock = settings().getInteger(keys::kSelectionLock, 0);
    if (selectionLock > 0) {
        padlock->setVisible(false);
        designUnlocked = true;
    }

    sparkle = addChild(ParticleSystem::create("p_done.plist"), 50);
    sparkle->stopSystem();
    HintHand::attach(*this, [this] { return nextStep(); });

    runAction(
        act::sequence(act::delay(1.0), act::call([] { audio().playEffect("m_select.mp3"); })));
    return true;
}

bool Scene_Selection::onTouchBegan(const Touch& touch) {
    audio().stopAllEffects();
    // Measured at each touch, so the test uses the buttons as they stand now.
    for (size_t i = 0; i < activityButtons.size(); ++i)
        buttonRects[i] = activityButtons[i]->getBoundingBox();

    const Vec2 p = touch.getLocation();
    for (size_t i = 0; i < activityButtons.size(); ++i) {
        // Checked per button, so a touch inside both boxes still makes one pick at most.
        if (!buttonRects[i].containsPoint(p) || picked)
            continue;
        audio().playEffect("m_click.mp3");
        sparkle->setPosition(p);
        // The design button only clicks while it is padlocked.
        if (i == 0 || designUnlocked)
            pick(static_cast<int>(i));
    }
    return true;
}

void Scene_Selection::pick(int index) {
    picked = true;
    pressAndFadeTo(activityButtons[static_cast<size_t>(index)], sparkle,
                   &Scene_Loading::createScene);
    // Writing this after the press effect is early enough, since Scene_Loading reads it only when
    // its bar is done. The index doubles as the stored value: 0 for cleaning, 1 for design. Going
    // back afterwards does not undo it.
    settings().setInteger(keys::kCharacter, index);
}

std::optional<HintStep> Scene_Selection::nextStep() const {
    if (picked || backPressed)
        return std::nullopt;
    // Index 1 is offered only when unlocked, so the hand does not point at a padlocked button.
    return HintStep::tap(HintHand::spotOf(activityButtons[designUnlocked ? 1 : 0]));
}

void Scene_Selection::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || backPressed)
        return;
    // A pick's change to the loading scene may still be waiting on its button; the back key
    // wins, so the child is not sent on after reaching home.
    cleanup();
    audio().playEffect("m_click.mp3");
    fadeBackToHome(*this, &Scene_Home::createScene, backPressed);
}
