/*
 * Builds the hub's buttons and turns a tap on one into a scene change. All buttons share one
 * handler, which compares the sender with the stored pointers, gives feedback and starts the
 * change after a short delay. A game replaces the hub on the scene stack, whereas closing pops the
 * hub and returns to the scene beneath. buttonGuard blocks further taps and the hint while a
 * choice is under way.
 */
#include "scenes/minigames/miniSelection.h"

#include "app/GentleBreak.h"
#include "app/MusicState.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniPlay2.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniPlay4.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <string>

using namespace engine;

std::unique_ptr<Scene> miniSelection::createScene() {
    auto scene = Scene::withLayer<miniSelection>("miniSelection");
    // Whatever was playing stops even when music is switched off; only the new track depends on
    // the setting.
    audio().stopBackgroundMusic();
    if (getMusicState() != 0)
        audio().playBackgroundMusic("miniGame/mg_m_bg.mp3", true);
    return scene;
}

bool miniSelection::init() {
    const Vec2 centre = points::kScreenCentre;

    background = addChild(Sprite::create("miniGame/mg_s1_bg_1.jpg"), -1);
    background->setPosition(centre);
    // At 15 degrees a second, a full turn takes 24 s.
    background->runAction(act::repeatForever(act::rotateBy(1.0, 15)));

    addChild(Sprite::create("miniGame/mg_s1_bg_2.png"), 0)->setPosition(centre);
    addChild(Sprite::create("miniGame/mg_c_menu.png"), 0)->setPosition(points::kTopBar);
    addChild(Sprite::create("miniGame/mg_s1_bg_3.png"), 0)->setPosition(centre);

    headerCoin = addChild(Sprite::create("miniGame/mg_c_coin.png"), 1);
    headerCoin->setPosition(points::kHeaderCoin);
    headerCoin->runAction(act::repeatForever(act::orbitCamera(0.35, 1, 0, 0, 90, 0, 0)));

    coinCounter = addChild(Label::create("0", "f_MarkerFelt.ttf", 45), 1);
    coinCounter->setTextColor({0, 0, 0, 255});
    coinCounter->setPosition(points::kHeaderCoinCount);
    coinCounter->setString(std::to_string(settings().getInteger(keys::kCoins, 0)));

    auto handler = [this](MenuItemImage* sender) { eventHandler(sender); };
    for (int k = 0; k < kGames; ++k) {
        const std::string number = std::to_string(k + 1);
        // The pressed pictures sit at the pack's root, not in the hub's folder.
        auto item = MenuItemImage::create("miniGame/mg_s1_btn_" + number + ".png",
                                          "mg_s1_btn_" + number + ".png", handler);
        item->setPosition(gameButtonSpots[k]);
        item->setScale(0.0f);
        // The sway starts at once, unseen while the scale is 0. Its two moves cancel out, so the
        // button keeps to its spot.
        item->runAction(act::repeatForever(
            act::sequence(act::moveBy(1.0, {10, 0}), act::moveBy(1.0, {-10, 0}))));
        auto menu = Menu::create();
        // The menu takes ownership of the item and the layer that of the menu. The pointer kept
        // here is for comparing senders and running actions.
        gameButtons[k] = menu->addItem(std::move(item));
        addChild(std::move(menu), 0);
        // Pops in, spinning once, between 1 and 2 seconds after the hub appears.
        gameButtons[k]->runAction(act::sequence(act::delay(1.0), act::rotateBy(1.0, 360)));
        gameButtons[k]->runAction(act::sequence(act::delay(1.0), act::scaleTo(1.0, 1.0f)));
    }

    auto close = MenuItemImage::create("miniGame/mg_s1_btn_cross.png",
                                       "miniGame/mg_s1_btn_cross_p.png", handler);
    close->setPosition(points::kTopRightButton);
    close->setScale(0.9f);
    auto closeMenu = Menu::create();
    closeButton = closeMenu->addItem(std::move(close));
    addChild(std::move(closeMenu), 2);

    audio().playEffect("miniGame/mg_m_choose.mp3");
    HintHand::attach(*this, [this] { return nextStep(); });
    gentle_break::atCalmMoment(*this);
    return true;
}

void miniSelection::eventHandler(MenuItemImage* sender) {
    if (buttonGuard)
        return;
    buttonGuard = true;
    audio().stopAllEffects();
    audio().playEffect("miniGame/mg_m_click.mp3");

    for (int k = 0; k < kGames; ++k) {
        if (sender != gameButtons[k])
            continue;
        // Ends the sway and any pop-in still under way.
        for (int b = 0; b < kGames; ++b) {
            // The sway may have been stopped midway, so the positions are set back afterwards. The
            // fixed scale below likewise brings a button tapped during its pop-in to full view.
            gameButtons[b]->stopAllActions();
            gameButtons[b]->setPosition(gameButtonSpots[b]);
        }
        sender->setScale(1.15f);
        // The close button only carries the timer here: its own actions are not among those just
        // stopped.
        closeButton->runAction(
            act::sequence(act::delay(0.5), act::call([this, k] { openGame(k); })));
    }
    if (sender == closeButton)
        closeButton->runAction(act::sequence(act::scaleTo(0.1, 1.0f), act::scaleTo(0.1, 0.9f),
                                             act::call([this] { close(); })));

    // The 2 s outlast both the 0.5 s wait before a game opens and the 0.2 s pulse before closing,
    // so a second tap cannot start another change in between.
    runAction(act::sequence(act::delay(2.0), act::call([this] { buttonGuard = false; })));
}

std::optional<HintStep> miniSelection::nextStep() const {
    // The four buttons pop in with the same timing, so the first one's scale stands for all. It is
    // below 1 until 2 s after the start.
    if (buttonGuard || gameButtons[0]->getScale() < 1.0f)
        return std::nullopt;
    return HintStep::tap(HintHand::spotOf(gameButtons[0]));
}

void miniSelection::openGame(int index) {
    using SceneFactory = std::unique_ptr<Scene> (*)();
    // The order must follow the buttons: index 0 opens miniPlay1. An index outside the table makes
    // at() throw.
    static constexpr std::array<SceneFactory, kGames> kGameScenes = {
        &miniPlay1::createScene, &miniPlay2::createScene, &miniPlay3::createScene,
        &miniPlay4::createScene};
    cleanup();
    // The hub's music is left playing, so it carries on into the game.
    director().replaceScene(kGameScenes.at(static_cast<size_t>(index))(), Transition::fade(1.0));
}

void miniSelection::close() {
    audio().stopBackgroundMusic();
    // The hub's track has to be stopped and the other one started here, before the hub is popped;
    // with music off, silence remains.
    if (getMusicState() != 0)
        audio().playBackgroundMusic("m_bg.mp3", false);
    director().popScene();
}
