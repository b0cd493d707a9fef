/*
 * Runs a progress bar on a fixed timetable and then opens the chosen activity. The bar measures no
 * real work: init queues ten calls to step, a message and a call to leave as one sequence, so the
 * order is fixed.
 */
#include "scenes/front/Scene_Loading.h"

#include "app/PrivateMessage.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/shop/Scene_Decoration.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <vector>

using namespace engine;

std::unique_ptr<Scene> Scene_Loading::createScene() {
    return Scene::withLayer<Scene_Loading>("Scene_Loading");
}

bool Scene_Loading::init() {
    background = addChild(Sprite::create("sl_bg.jpg"), 1);
    background->setPosition(points::kScreenCentre);
    // The frame is drawn over the bar.
    barFrame = addChild(Sprite::create("sl_bar_bg.png"), 11);
    barFrame->setPosition(548, 270);

    progressBar = addChild(ProgressTimer::create(Sprite::create("sl_bar.png")), 10);
    progressBar->setType(ProgressTimer::Type::Bar);
    // With the anchor at the lower left, the position is that corner of the bar. The change rate
    // lets only the width vary, and the midpoint at x 0 makes it grow from the left.
    progressBar->setAnchorPoint({0, 0});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setMidpoint({0, 0.1f});
    progressBar->setPosition(178, 203);
    progressBar->setPercentage(0);

    auto stepAction = [this] { return act::call([this] { step(); }); };
    auto wait = [] { return act::delay(0.5); };
    std::vector<ActionPtr> timeline;
    // Ten steps half a second apart, with one longer pause between 50 % and 60 %.
    for (int i = 0; i < 10; ++i) {
        // The first step runs at once, 50 % shows at 2.0 seconds, 60 % at 3.0 and 100 % at 5.0.
        // The scene is left at 5.5.
        timeline.push_back(stepAction());
        if (i < 9)
            timeline.push_back(wait());
        if (i == 4)
            timeline.push_back(wait());
    }
    timeline.push_back(act::call([] { privateMessage("showSlot2"); }));
    timeline.push_back(wait());
    timeline.push_back(act::call([this] { leave(); }));
    runAction(act::sequence(std::move(timeline)));
    return true;
}

void Scene_Loading::step() {
    progress += 10;
    progressBar->setPercentage(static_cast<float>(progress));
}

// The choice is read only now, and a missing value counts as 0, the shop cleaning.
void Scene_Loading::leave() {
    const int character = settings().getInteger(keys::kCharacter, 0);
    std::unique_ptr<Scene> next;
    if (character == 1)
        next = Scene_Level_Selection::createScene();
    else if (character == 0)
        next = Scene_Decoration::createScene();
    else
        return; // never written by the game: stay here
    director().replaceScene(std::move(next), Transition::pageTurn(2.0, pageTurnsBackwards));
}
