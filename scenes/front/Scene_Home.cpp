/*
 * Runs the title screen as one timed entry followed by free play. Setting up places the title,
 * side buttons and shopkeeper off screen and starts a sequence that drops the title pieces, slides
 * the buttons in and finally grows the play button, after which the hint hand may point at it.
 * Taps reach the scene through the menu callbacks, and the back key opens or closes an exit dialog
 * that is built hidden at the start. Three flags tie this together: whether play is ready, whether
 * the dialog is shown, and whether the back key was pressed within the last second.
 */
#include "scenes/front/Scene_Home.h"

#include "app/GentleBreak.h"
#include "app/GrownUpGate.h"
#include "app/MusicState.h"
#include "app/PrivateMessage.h"
#include "effects/Animations.h"
#include "effects/ModalCover.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/ParentsCorner.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Selection.h"
#include "state/DailyBonus.h"
#include "state/Keys.h"
#include "state/ParentSettings.h"
#include "state/Points.h"

#include <string>

using namespace engine;

namespace {

constexpr Vec2 kTitleStart{548, 1020}; // 700 above the centre, off screen
constexpr float kSideButtonScale = 0.7f;

// The side buttons breathe sideways, then upwards.
ActionPtr sideButtonPulse() {
    // The scales are absolute, so the pulse replaces the size a button was built with. Each round
    // lasts 1.5 s, and the next begins from the upward stretch without a pause.
    return act::repeatForever(act::sequence(act::scaleTo(0.5, 1.15f, 1.0f), act::scaleTo(0.5, 1.0f),
                                            act::scaleTo(0.5, 1.0f, 1.15f)));
}

// A side button waits, slides in to its spot, and bounces by `bounce` and back.
ActionPtr slideIn(double wait, Vec2 spot, float bounce) {
    // The two short moves cancel out, so the button rests exactly on `spot`, 0.7 s after its wait
    // ends: a wait of 1.2 s ends at 1.9 s.
    return act::sequence(act::delay(wait), act::moveTo(0.5, spot), act::moveBy(0.1, {bounce, 0}),
                         act::moveBy(0.1, {-bounce, 0}));
}

} // namespace

std::unique_ptr<Scene> Scene_Home::createScene() {
    return Scene::withLayer<Scene_Home>("Scene_Home");
}

bool Scene_Home::init() {
    enableBackKey();
    buildExitDialog();

    // Nodes at the same depth draw in the order they are added, so the shoes lie over the
    // background, then come the shopkeeper and the title. The menus sit at depth 25, above all of
    // these, although they are added in between.
    addChild(Sprite::create("sh_bg.jpg"), 0)->setPosition(points::kScreenCentre);
    buildMenus();
    addChild(Sprite::create("sh_shoes.png"), 0)->setPosition(points::kScreenCentre);
    buildShopkeeper();

    for (size_t i = 0; i < titlePieces.size(); ++i) {
        titlePieces[i] = addChild(Sprite::create("sh_name_" + std::to_string(i + 1) + ".png"), 0);
        titlePieces[i]->setPosition(kTitleStart);
    }

    // Each call makes a fresh action for its place in the sequence. The pieces start to fall at
    // 1.5, 1.8 and 2.1 s and the buttons are sent in at 2.6 s. There must be as many drops as
    // title pieces, because titleDrop() doesn't check its index.
    auto drop = [this] { return act::call([this] { titleDrop(); }); };
    runAction(act::sequence(act::delay(1.5), drop(), act::delay(0.3), drop(), act::delay(0.3),
                            drop(), act::delay(0.3), act::delay(0.2),
                            act::call([this] { buttonsEntry(); })));

    // Needs the mute button, so it must come after buildMenus().
    showMusicFaces();

    // Both numbers are read once here, and the play button later decides from these copies whether
    // the daily bonus is due.
    dailyCount = settings().getInteger(keys::kDbcount, 0);
    bonusIndex = settings().getInteger(keys::kArrval, 0);
    HintHand::attach(*this, [this] { return nextStep(); });
    gentle_break::atCalmMoment(*this);
    return true;
}

void Scene_Home::showMusicFaces() {
    // The sound face stays under the mute face, as the toggle always drew them.
    muteButton->setVisible(getMusicState() == 0 || !parents::musicOn());
}

void Scene_Home::buildExitDialog() {
    auto onPress = [this](MenuItemImage* sender) { backMenuCallback(sender); };
    auto menu = Menu::create();
    exitYes = menu->addItem(MenuItemImage::create("e_btn_yes.png", "e_btn_yes_p.png", onPress));
    exitYes->setPosition(points::kExitYes);
    exitYes->setFocusable(false); // leaving the game is a finger's choice
    exitNo = menu->addItem(MenuItemImage::create("e_btn_no.png", "e_btn_no_p.png", onPress));
    exitNo->setPosition(points::kExitNo);
    for (size_t i = 0; i < promoIcons.size(); ++i) {
        const std::string picture = "sh_moreGames" + std::to_string(i + 1) + ".png";
        // The same picture serves for the normal and the pressed look, so a press shows no change
        // of image.
        promoIcons[i] = menu->addItem(MenuItemImage::create(picture, picture, onPress));
        promoIcons[i]->setPosition(points::kPromoIcons[i]);
        promoIcons[i]->setFocusable(false);
        Animations::scaleUpDown2(promoIcons[i]);
    }
    // The depths stack the dialog above the rest of the scene: shade at 512, panel at 513, buttons
    // at 515. All three start hidden, in step with exitShown being false.
    exitMenu = addChild(std::move(menu), 515);
    exitMenu->setVisible(false);

    exitPanel = addChild(Sprite::create("e_overlay.png"), 513);
    exitPanel->setPosition(points::kExitPanel);
    exitPanel->setVisible(false);
    exitShade = addChild(Sprite::create("e_overlay_black.png"), 512);
    exitShade->setPosition(points::kScreenCentre);
    exitShade->setOpacity(200);
    exitShade->setVisible(false);
    // While the dialog is open only its own buttons answer.
    takeTouchesWhileShown(exitShade);
}

void Scene_Home::buildMenus() {
    auto onEvent = [this](MenuItemImage* sender) { eventHandler(sender); };
    auto menu = Menu::create();
    playButton =
        menu->addItem(MenuItemImage::create("sh_btn_play.png", "sh_btn_play_p.png", onEvent));
    playButton->setPosition(548, 250);
    // Only reveal() grows it back, so a change that skips the entry must also set the scale and
    // playReady.
    playButton->setScale(0.0f); // revealed by the entry
    moreGamesButton =
        menu->addItem(MenuItemImage::create("sh_more_games.png", "sh_more_games_p.png", onEvent));
    // The side buttons start 420 points left of their resting x of 68, and buttonsEntry() brings
    // them in.
    moreGamesButton->setPosition(-352, 80);
    moreGamesButton->setScale(kSideButtonScale);
    rateButton =
        menu->addItem(MenuItemImage::create("sh_btn_rate.png", "sh_btn_rate_p.png", onEvent));
    rateButton->setPosition(-352, 270);
    rateButton->setScale(kSideButtonScale);
    moreGamesButton->runAction(sideButtonPulse());
    rateButton->runAction(sideButtonPulse());
    // Links out of the game are a finger's only: the keys' ring passes them by.
    moreGamesButton->setFocusable(false);
    rateButton->setFocusable(false);
    addChild(std::move(menu), 25);

    auto onSound = [this](MenuItemImage* sender) { menuSoundCallback(sender); };
    // The two faces of the toggle share one spot and one callback. The mute face is added second,
    // so it covers the sound face.
    auto music = Menu::create();
    soundButton =
        music->addItem(MenuItemImage::create("sh_btn_sound.png", "sh_btn_sound.png", onSound));
    soundButton->setPosition(-352, 460);
    soundButton->setScale(kSideButtonScale);
    soundButton->runAction(
        act::repeatForever(act::sequence(act::rotateTo(1.0, 45), act::rotateTo(1.0, -45))));
    muteButton =
        music->addItem(MenuItemImage::create("sh_btn_mute.png", "sh_btn_mute.png", onSound));
    muteButton->setPosition(-352, 460);
    muteButton->setScale(kSideButtonScale);
    addChild(std::move(music), 25);

    auto grownUps = Menu::create();
    parentsButton = grownUps->addItem(
        MenuItemImage::create("c_btn_parents.png", "c_btn_parents_p.png",
                              [this](MenuItemImage* sender) { parentsCallback(sender); }));
    // Stands in its final place from the start and takes no part in the entry.
    parentsButton->setPosition(kParentsButtonSpot);
    addChild(std::move(grownUps), 25);
}

void Scene_Home::buildShopkeeper() {
    shopkeeper = addChild(Sprite::create("sh_chr.png"), 0);
    shopkeeper->setPosition(-548, 320);
    // Eyes and lips are children of the shopkeeper, so they slide and rock with him, and their
    // positions are measured within his picture rather than on the screen.
    eyes = shopkeeper->addChild(Sprite::create("sh_eyes_close.png"));
    eyes->setPosition(548, 320);
    lips = shopkeeper->addChild(Sprite::create("sh_lips.png"));
    lips->setPosition(548, 320);
    MyClass::eyeOpenClose(eyes, "sh_eyes_open.png", "sh_eyes_close.png");

    // The slide and the rocking run side by side as separate actions. He starts at 1.0 s, reaches
    // the centre at 1.5 s and settles at 1.7 s, while the rocking never stops.
    shopkeeper->runAction(act::sequence(act::delay(1.0), act::moveTo(0.5, points::kScreenCentre),
                                        act::moveBy(0.1, {30, 0}), act::moveBy(0.1, {-30, 0})));
    shopkeeper->runAction(
        act::repeatForever(act::sequence(act::rotateTo(1.0, 2), act::rotateTo(1.0, 0))));
}

void Scene_Home::titleDrop() {
    // The index starts at -1, so the first call takes piece 0 and each later call the next one. A
    // fall takes 0.4 s and the calls come 0.3 s apart, so a piece is still falling when the next
    // sets off.
    titleIndex += 1;
    titlePieces[static_cast<size_t>(titleIndex)]->runAction(act::sequence(
        act::moveTo(0.4, points::kScreenCentre), act::call([] { audio().playEffect("m_btn.mp3"); }),
        act::moveBy(0.1, {0, -30}), act::moveBy(0.1, {0, 30})));
}

void Scene_Home::buttonsEntry() {
    // The negative bounce makes this button spring back to the left, while the others overshoot to
    // the right. Counted from this call, it settles at 1.1 s, the rate button at 1.5 s and the
    // toggle at 1.9 s.
    moreGamesButton->runAction(slideIn(0.4, {68, 80}, -30));
    rateButton->runAction(slideIn(0.8, {68, 270}, 30));
    // Both toggle faces end their slide in the same frame, and each ends with the reveal, so
    // the reveal runs twice: the play button turns twice as far and its idle loop doubles.
    soundButton->runAction(
        act::sequence(slideIn(1.2, {68, 460}, 30), act::call([this] { reveal(); })));
    muteButton->runAction(
        act::sequence(slideIn(1.2, {78, 460}, 30), act::call([this] { reveal(); })));
}

void Scene_Home::reveal() {
    playButton->runAction(act::rotateBy(1.0, 360));
    // The scale target is absolute, so a second run still ends at full size, whereas the turn
    // above is relative and adds up. playReady is set only when the growth ends, which keeps the
    // hint hand away from a button that is still tiny.
    playButton->runAction(act::sequence(act::scaleTo(1.0, 1.0f), act::call([this] {
                                            playReady = true;
                                            playButton->runAction(act::repeatForever(act::sequence(
                                                act::scaleTo(0.3, 0.9f), act::scaleTo(0.3, 1.0f),
                                                act::delay(0.8), act::rotateBy(0.5, 360))));
                                        })));
    audio().playEffect("m_name.mp3");
}

void Scene_Home::eventHandler(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == playButton) {
        // Drops what this scene still has running or waiting before the fade begins, so that no
        // entry step fires during the change.
        cleanup();
        auto next = isBonusDue(dailyCount, bonusIndex) ? Scene_DailyBonus::createScene()
                                                       : Scene_Selection::createScene();
        director().replaceScene(std::move(next), Transition::fade(1.0));
    } else if (sender == rateButton) {
        privateMessage("rateUs");
    } else if (sender == moreGamesButton) {
        privateMessage("moreGames");
    }
}

std::optional<HintStep> Scene_Home::nextStep() const {
    // The exit dialog waits for a grown-up, not for the child.
    if (!playReady || exitShown || backPressed || ParentsCorner::current() ||
        GrownUpGate::current())
        return std::nullopt;
    return HintStep::tap(HintHand::spotOf(playButton));
}

void Scene_Home::menuSoundCallback(MenuItemImage*) {
    audio().playEffect("m_click.mp3");
    // Music switched off by a grown-up: the toggle clicks and stays off.
    if (!parents::musicOn())
        return;
    // The mute face must be tested first. When the scene opens with music off, both faces are
    // visible, and asking about the sound face first would switch off music that is already off
    // instead of starting it. Each branch changes the stored state, the faces and the music
    // together.
    if (muteButton->isVisible()) {
        setMusicState(1);
        muteButton->setVisible(false);
        soundButton->setVisible(true);
        audio().playBackgroundMusic("m_bg.mp3", false);
    } else if (soundButton->isVisible()) {
        setMusicState(0);
        muteButton->setVisible(true);
        soundButton->setVisible(false);
        audio().stopBackgroundMusic();
    }
}

void Scene_Home::onKeyReleased(KeyCode key) {
    // Repeated presses within a second are ignored, so a double press can't open the dialog and
    // shut it again at once.
    if (key != KeyCode::Back || backPressed)
        return;
    backPressed = true;
    audio().playEffect("m_click.mp3");
    if (exitShown) {
        showExitDialog(false);
    } else {
        showExitDialog(true);
        // Sent only when the dialog opens, not when the key closes it.
        privateMessage("showSlot1");
    }
    runAction(act::sequence(act::delay(1.0), act::call([this] { backPressed = false; })));
}

void Scene_Home::backMenuCallback(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == exitYes) {
        // With the grown-ups' exit switch on, a child's tap on the tick only asks the sum; the
        // dialog stays if the gate is closed or answered wrong.
        if (parents::exitGated())
            GrownUpGate::open([] { Engine::current().exitProcess(0); });
        else
            Engine::current().exitProcess(0);
        return;
    }
    if (sender == exitNo) {
        showExitDialog(false);
        return;
    }
    for (size_t i = 0; i < promoIcons.size(); ++i)
        if (sender == promoIcons[i])
            privateMessage("icon" + std::to_string(i + 1));
}

void Scene_Home::parentsCallback(MenuItemImage*) {
    audio().playEffect("m_click.mp3");
    // The corner is opened from the gate's callback, not directly from the tap. Its Music switch
    // can change whether music is allowed, so the toggle is redrawn when the corner closes.
    GrownUpGate::open([this] { ParentsCorner::open([this] { showMusicFaces(); }); });
}

void Scene_Home::showExitDialog(bool shown) {
    // The three nodes and the flag must change together, since the back key and the hint hand look
    // only at exitShown.
    exitMenu->setVisible(shown);
    exitPanel->setVisible(shown);
    exitShade->setVisible(shown);
    exitShown = shown;
}
