/*
 * Lays a quiet scene with its own looping music over the running one, and later gives back both
 * the scene and its loop. show() pushes it, init() swaps the music, and the parents button leads
 * through GrownUpGate to end(), which restores the music and pops.
 */
#include "scenes/front/Scene_Break.h"

#include "app/GentleBreak.h"
#include "app/GrownUpGate.h"
#include "engine/core/Engine.h"
#include "state/Points.h"

using namespace engine;

std::unique_ptr<Scene> Scene_Break::createScene() {
    return Scene::withLayer<Scene_Break>("Scene_Break");
}

void Scene_Break::show() {
    Scene* running = director().getRunningScene();
    if (running && running->layer<Scene_Break>())
        return;
    director().pushScene(createScene(), Transition::fade(0.5));
}

bool Scene_Break::init() {
    enableTouches(true);
    enableBackKey(true);
    picture = addChild(Sprite::create("c_break.png"), 0);
    picture->setPosition(points::kScreenCentre);
    parentsButton = addChild(Sprite::create("c_btn_parents.png"), 1);
    parentsButton->setPosition(kParentsButtonSpot);

    // Must be read before the music is stopped and replaced below. A track that was not looping is
    // not remembered, so end() leaves silence after it.
    if (const auto& music = audio().music(); music && music->loop)
        loopUnder_ = music->file;
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("m_break.mp3", true);
    trace().record("break", {{"op", std::string("show")}});
    return true;
}

bool Scene_Break::onTouchBegan(const Touch&) {
    return true; // the scene beneath is paused; nothing else here answers
}

void Scene_Break::onTouchEnded(const Touch& touch) {
    const Rect box = parentsButton->getBoundingBox();
    if (ended || touch.cancelled || !box.containsPoint(touch.startLocation) ||
        !box.containsPoint(touch.location))
        return;
    audio().playEffect("m_click.mp3");
    GrownUpGate::open([this] { end(); });
}

void Scene_Break::end() {
    // A second pop would take away the scene beneath as well.
    if (ended)
        return;
    ended = true;
    trace().record("break", {{"op", std::string("end")}});
    gentle_break::restartCount();
    audio().stopBackgroundMusic();
    if (loopUnder_)
        audio().playBackgroundMusic(*loopUnder_, true);
    director().popScene();
}
