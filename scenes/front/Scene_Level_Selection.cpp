/*
 * Lays out the level buttons with padlocks over those not yet open, pops them in one after
 * another, and then waits for a tap that leads to the dressing-up scene. A stored count of served
 * orders decides which padlocks are hidden and which button the hint hand points at. Taps count
 * only once the entry has finished and only until the first pick, while the back key works
 * throughout and overrides a pick that is still pending.
 */
#include "scenes/front/Scene_Level_Selection.h"

#include "app/GentleBreak.h"
#include "effects/BackToHome.h"
#include "effects/ButtonEffects.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/shop/Scene_DressUp.h"
#include "state/LevelProgress.h"
#include "state/Points.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

std::unique_ptr<Scene> Scene_Level_Selection::createScene() {
    return Scene::withLayer<Scene_Level_Selection>("Scene_Level_Selection");
}

bool Scene_Level_Selection::init() {
    enableTouches();
    enableBackKey();

    const Vec2 centre = points::kScreenCentre;
    for (const char* picture : {"ssd_bg.jpg", "slevel_level_bg.png", "slevel_name.png"})
        addChild(Sprite::create(picture), 0)->setPosition(centre);

    for (int k = 0; k < kLevels; ++k) {
        levelButtons[k] = addChild(Sprite::create("slevel_" + std::to_string(k + 1) + ".png"), 0);
        levelButtons[k]->setPosition(levelSpots[k] + kButtonOffset);
    }
    // A second loop, so that all padlocks are added after all buttons and draw above them at the
    // same depth.
    for (int k = 0; k < kLevels; ++k) {
        levelLocks[k] = addChild(Sprite::create("c_lock.png"), 0);
        levelLocks[k]->setPosition(levelSpots[k] + kButtonOffset);
    }
    // The first level shows no padlock whatever the count says.
    levelLocks[0]->setVisible(false);

    // "lock" counts the orders served in this cycle: one more level than that is open. A full
    // cycle still shows all ten this time and starts again next time.
    lockCount = readLevelLockForSelection();
    // With a count of 3, four levels are open, so the padlocks at indexes 0 to 3 disappear.
    for (int k = 0; k < openLevels(lockCount); ++k)
        levelLocks[k]->setVisible(false);

    sparkle = addChild(ParticleSystem::create("p_done.plist"), 50);
    // Kept silent until needed; pressLevel() moves it under the finger and hands it on.
    sparkle->stopSystem();
    HintHand::attach(*this, [this] { return nextStep(); });
    gentle_break::atCalmMoment(*this);

    runAction(
        act::sequence(act::delay(1.0), act::call([] { audio().playEffect("m_select.mp3"); })));

    // Button k, counted from 0, pops at 1.3 + 0.3k seconds. With ten levels the last pops at 4.0 s
    // and taps count from 5.0 s, just as its one-second bounce ends.
    std::vector<ActionPtr> entry;
    entry.push_back(act::delay(1.0));
    for (int k = 0; k < kLevels; ++k) {
        entry.push_back(act::delay(0.3));
        entry.push_back(act::call([this] { pop(); }));
    }
    entry.push_back(act::delay(1.0));
    entry.push_back(act::call([this] { ready = true; }));
    runAction(act::sequence(std::move(entry)));
    return true;
}

void Scene_Level_Selection::pop() {
    // Raised before use, so it must start one below the first button. The entry calls this once
    // per level, which keeps the index in range.
    popIndex += 1;
    // The padlock over the button turns and bounces with it, step for step, as one piece; the
    // button's first step sounds the pop.
    for (Sprite* piece : {levelButtons[popIndex], levelLocks[popIndex]}) {
        const bool button = piece == levelButtons[popIndex];
        piece->runAction(act::sequence(act::call([button] {
                                           if (button)
                                               audio().playEffect("m_popUp.mp3");
                                       }),
                                       act::scaleTo(0.3, 1.0f), act::scaleTo(0.1, 0.9f),
                                       act::scaleTo(0.3, 1.0f), act::scaleTo(0.3, 1.0f)));
        // Turning runs beside the scaling and takes 0.6 s of its 1.0 s. It ends on an absolute
        // angle of 0, so the piece stands upright whatever the swings before it did.
        piece->runAction(act::sequence(act::rotateBy(0.3, 360), act::rotateTo(0.1, 200),
                                       act::rotateTo(0.1, -200), act::rotateTo(0.1, 0)));
    }
}

bool Scene_Level_Selection::onTouchBegan(const Touch& touch) {
    Vec2 p = touch.getLocation();
    audio().stopAllEffects();
    for (int k = 0; k < kLevels; ++k) {
        // The box is measured afresh at each touch because the pop changes a button's size and
        // angle. pressLevel() sets `picked` at once, so where two boxes overlap the lower index
        // wins and the rest of the loop picks nothing.
        buttonRects[k] = levelButtons[k]->getBoundingBox();
        if (buttonRects[k].containsPoint(p) && ready && !picked)
            pressLevel(k, p);
    }
    return true;
}

void Scene_Level_Selection::pressLevel(int index, Vec2 location) {
    audio().playEffect("m_click.mp3");
    sparkle->setPosition(location);
    picked = true;
    pressAndFadeTo(levelButtons[index], sparkle, &Scene_DressUp::createScene);
}

std::optional<HintStep> Scene_Level_Selection::nextStep() const {
    if (!ready || picked || backPressed)
        return std::nullopt;
    // Points at the furthest open level: a count of 3 gives four open levels and index 3. The
    // clamp keeps the index on a real button, the first at the least and the last at the most.
    const int highest = std::clamp(openLevels(lockCount), 1, kLevels) - 1;
    return HintStep::tap(HintHand::spotOf(levelButtons[highest]));
}

void Scene_Level_Selection::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || backPressed)
        return;
    // A level tapped just before still has its scene change pending; the back key wins.
    cleanup();
    audio().playEffect("m_click.mp3");
    fadeBackToHome(*this, &Scene_Home::createScene, backPressed);
}
