/*
 * Holds one picture for a second, then fades to the home scene, without taking any input.
 */
#include "scenes/front/Scene_Splash.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "state/Points.h"

using namespace engine;

std::unique_ptr<Scene> Scene_Splash::createScene() {
    return Scene::withLayer<Scene_Splash>("Scene_Splash");
}

bool Scene_Splash::init() {
    splashPicture = addChild(Sprite::create("splash.jpg"), 1);
    splashPicture->setPosition(points::kScreenCentre);

    // The home scene is created inside the callback, so its init runs only once the wait is over.
    runAction(act::sequence(act::delay(1.0), act::call([] {
                                director().replaceScene(Scene_Home::createScene(),
                                                        Transition::fade(1.0));
                            })));
    return true;
}
