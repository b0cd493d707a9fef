/*
 * Runs a shop clean-up in stages: trash into the bin, dust rubbed off, puddles rubbed off, shoes
 * carried to their shelves, then the next arrow and the completion banner. A touch that picks
 * something up sets that kind's holding flag plus the shared busy flag, and busy stays set until
 * the carry has ended, so one thing moves at a time. Finishing a stage sets a flag that later
 * touches, the hint hand and the key choices all read, so the order of play lives in these flags.
 * Timed steps are chained through action callbacks, and each one hands over to the next.
 */
#include "scenes/shop/Scene_Decoration.h"

#include "app/PrivateMessage.h"
#include "effects/BackToHome.h"
#include "effects/ButtonEffects.h"
#include "effects/CoinCounter.h"
#include "effects/EasyCarry.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Selection.h"
#include "state/Coins.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr Vec2 kScreenCentre = points::kScreenCentre;
// Where things go relative to the dustbin point (968, 120).
constexpr Vec2 kDusterShown{768, 230};
// A tool that is let go returns to its rest point, a little below where it first appeared: 10
// lower for the duster, 30 lower for the machine.
constexpr Vec2 kDusterRest{768, 220};
constexpr Vec2 kMachineShown{868, 200};
constexpr Vec2 kMachineRest{868, 170};
// Both tool buttons start here and slide to their own "In" point; nextStep compares x with that
// point to know when a button has arrived.
constexpr Vec2 kToolButtonStart{1368, 120};
constexpr Vec2 kDusterButtonIn{968, 340};
constexpr Vec2 kVacuumButtonIn{968, 170};
constexpr Vec2 kToolSparkle{868, 120};
// Off-screen: where bins, cleared patches and finished tools go.
constexpr Vec2 kBinsGone{1348, 120};
constexpr Vec2 kPatchGone{1448, 320};
constexpr Vec2 kToolGone{1548, 320};
// The trash falls in through the bin's mouth.
constexpr Vec2 kAboveBin{968, 300};
constexpr Vec2 kInBin{968, 110};
// A tool is held above the finger and rubs further below it.
constexpr Vec2 kToolHold{0, -120};
// Measured from the finger, not from the tool. With the finger at (500, 500) a held tool stands at
// (500, 380), the duster rubs at (500, 300) and the machine at (500, 280).
constexpr Vec2 kDusterRub{0, -200};
constexpr Vec2 kMachineRub{0, -220};
constexpr Vec2 kTrashHold{0, 20};

constexpr int kRubStep = 10;       // opacity lost per rubbing contact
// A patch at exactly 29 is cleared too. From a full 255, 22 contacts leave 35, which stays, and
// the 23rd leaves 25, which clears it.
constexpr int kClearBelow = 29;    // a patch this faint is gone
constexpr int kRubSoundEvery = 10; // rubCount grows by 2 a contact: every fifth contact

// The picture files count from 1 and the arrays from 0, so callers pass k + 1:
// numbered("sr_trash_", 1) gives "sr_trash_1.png".
std::string numbered(const std::string& prefix, int k) {
    return prefix + std::to_string(k) + ".png";
}

// Bob up and down and rock side to side, forever.
void wobble(Node* item) {
    // The two moves cancel out, so the item bobs around the height it had when this started.
    // Neither loop ends by itself: whoever takes the item over has to stop its actions first.
    item->runAction(
        act::repeatForever(act::sequence(act::moveBy(0.3, {0, 10}), act::moveBy(0.3, {0, -10}))));
    // Stopping this loop leaves the item at whatever tilt it had, which is why the trash, the
    // tools and their buttons get their rotation set to 0 when touched.
    item->runAction(
        act::repeatForever(act::sequence(act::rotateTo(0.3, 3), act::rotateTo(0.3, -3))));
}

void click() {
    audio().playEffect("m_click.mp3");
}

} // namespace

std::unique_ptr<Scene> Scene_Decoration::createScene() {
    return Scene::withLayer<Scene_Decoration>("Scene_Decoration");
}

// --- creation --------------------------------------------------------------------------------

bool Scene_Decoration::init() {
    if (!Layer::init())
        return false;
    // The celebration shows an interstitial: have it loaded by then.
    privateMessage("cacheSlot3");
    enableTouches();
    enableBackKey();

    buildCompletionScreen();
    buildNextButton();
    // Must come before buildCoinCounter, which hands this value to the counter it puts on the
    // screen.
    coinCount = readWallet();
    addChild(Sprite::create("sr_bg.jpg"), 0)->setPosition(kScreenCentre);
    buildShop();
    buildTools();
    buildCoinCounter();

    sparkle = addChild(ParticleSystem::create("p_done.plist"), 50);
    // One emitter serves all the rewards. The trash stage never moves it, so binned relies on this
    // starting point; the later steps set their own position before they fire it.
    sparkle->setPosition(dustbinPoint);
    sparkle->stopSystem();
    celebration = addChild(ParticleSystem::create("p_final_screen.plist"), 50);
    celebration->setPosition(kScreenCentre);
    celebration->stopSystem();
    touchTrail = addChild(ParticleSystem::create("p_touch.plist"), 50);
    touchTrail->setPosition(kScreenCentre);
    touchTrail->stopSystem();
    HintHand::attach(*this, [this] { return nextStep(); });
    // Offers the carries to the keys as well: focusChoices lists the things that can be moved now,
    // each with the place it belongs.
    KeyListener carried;
    carried.focusChoices = [this](std::vector<FocusChoice>& out) { focusChoices(out); };
    addKeyListener(std::move(carried));
    return true;
}

void Scene_Decoration::buildCompletionScreen() {
    completeBanner = addChild(Sprite::create("c_complete.png"), 500);
    completeBanner->setPosition(548, 920);
    // Visibility doubles as the sign that the completion screen is up: nextStep tests it before
    // anything else.
    completeBanner->setVisible(false);

    // All five buttons share this handler; levelComplete tells them apart by comparing the sender
    // with the stored pointers.
    auto onPress = [this](MenuItemImage* sender) { levelComplete(sender); };
    auto menu = Menu::create();
    auto item = [&](const std::string& name, Vec2 at) {
        MenuItemImage* added = menu->addItem(
            MenuItemImage::create("c_" + name + ".png", "c_" + name + "_p.png", onPress));
        added->setPosition(at);
        return added;
    };
    homeButton = item("home", points::kBannerHome);
    rateUsButton = item("rate_us", points::kBannerRate);
    playAgainButton = item("play_again", points::kBannerPlayAgain);
    completeNextButton = item("next", points::kBannerNext);
    moreGamesButton = item("more_games", points::kBannerMoreGames);
    // Links out of the game are a finger's only: the keys' ring passes them by.
    rateUsButton->setFocusable(false);
    moreGamesButton->setFocusable(false);
    // As a child of the banner the menu moves with it, so the button positions above are relative
    // to the banner and not to the screen.
    completeBanner->addChild(std::move(menu), 500);
}

void Scene_Decoration::buildNextButton() {
    auto menu = Menu::create();
    nextButton = menu->addItem(
        MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                              [this](MenuItemImage* sender) { MenuCloseCallback(sender); }));
    nextButton->setPosition(978, 520);
    // shopClean shows the arrow and MenuCloseCallback hides it again. nextStep takes its
    // visibility as the sign that only this tap is left.
    nextButton->setVisible(false);
    nextButton->runAction(nudgeSideways());
    addChild(std::move(menu), 55);
}

void Scene_Decoration::buildShop() {
    for (int k = 0; k < kTrash; ++k) {
        trash[k] = addChild(Sprite::create(numbered("sr_trash_", k + 1)), 7);
        trash[k]->setPosition(trashSpots[k]);
        wobble(trash[k]);
    }
    // The shoes stand at home from the start, invisible until the floor is clean. A touch tries
    // them first to last, so the first is drawn on top where they overlap (added last).
    for (int k = kShoes - 1; k >= 0; --k) {
        shoes[k] = addChild(Sprite::create(numbered("sr_shoe_", k + 1)), 5);
        shoes[k]->setPosition(shoeSpots[k]);
        // Taken once, at the shoe's home spot, where it also returns when let go. The trash
        // differs: its boxes are taken again at every touch.
        shoeRects[k] = shoes[k]->getBoundingBox();
        // Opacity is used here instead of the visible flag because machineParked brings the shoes
        // in with a fade.
        shoes[k]->setOpacity(0);
    }
    for (int k = 0; k < kShoes; ++k) {
        shelfShades[k] = addChild(Sprite::create(numbered("sr_shade_", k + 1)), 4);
        shelfShades[k]->setPosition(shelfSpots[k]);
        // The box is kept although the shade is hidden, so a shelf can take its shoe whether or
        // not its shade is showing.
        shelfRects[k] = shelfShades[k]->getBoundingBox();
        shelfShades[k]->setVisible(false);
    }
    // The trash drops between the bin's front and back halves.
    dustbinFront = addChild(Sprite::create("sr_dustbin_1.png"), 8);
    dustbinFront->setPosition(dustbinPoint);
    dustbinBack = addChild(Sprite::create("sr_dustbin_2.png"), 6);
    dustbinBack->setPosition(dustbinPoint);
    // This outline's box, not the bin's, decides in onTouchMoved whether the finger has brought
    // the trash far enough.
    dropZone = addChild(Sprite::create("sr_rect.png"), 8);
    dropZone->setPosition(dustbinPoint);
    for (int k = 0; k < kDirt; ++k) {
        dirt[k] = addChild(Sprite::create(numbered("sr_dirt_", k + 1)), 6);
        dirt[k]->setPosition(dirtSpots[k]);
        // Taken once, since a patch stays put until it is cleared; rub takes the box again after
        // moving the patch away.
        dirtRects[k] = dirt[k]->getBoundingBox();
    }
}

void Scene_Decoration::buildTools() {
    duster = addChild(Sprite::create("sr_duster.png"), 8);
    duster->setPosition(kDusterShown);
    duster->setVisible(false);
    // A child of the duster, so the dust follows the tool without any code in the touch handlers;
    // the position below is in the duster's own coordinates.
    dustParticles = duster->addChild(ParticleSystem::create("p_dirt.plist"), 50);
    dustParticles->setPosition(48, 50);
    dustParticles->stopSystem();

    // Plain sprites waiting off-screen to the right until their stage comes.
    dusterButton = addChild(Sprite::create("sr_btn_duster.png"), 8);
    dusterButton->setPosition(kToolButtonStart);
    vacuumButton = addChild(Sprite::create("sr_btn_vacume.png"), 8);
    vacuumButton->setPosition(kToolButtonStart);

    machine = addChild(Sprite::create("sr_machine.png"), 8);
    machine->setPosition(kMachineShown);
    machine->setVisible(false);
    for (int k = 0; k < kWater; ++k) {
        // The puddles are in view from the start, drawn below the dirt at 6. They only react to
        // rubbing with the machine, which cannot be held before the dusting is done.
        water[k] = addChild(Sprite::create(numbered("sr_water_", k + 1)), 4);
        water[k]->setPosition(waterSpots[k]);
        waterRects[k] = water[k]->getBoundingBox();
    }
    waterParticles = machine->addChild(ParticleSystem::create("p_water.plist"), 50);
    waterParticles->setPosition(48, 50);
    waterParticles->stopSystem();
}

void Scene_Decoration::buildCoinCounter() {
    const CoinCounter counter =
        addCoinCounter(*this, coinCount, "f_DalelandsUncialCondensed.otf", points::kCoinCounter);
    flyingCoin = counter.flyingCoin;
    coinPlate = counter.plate;
    coinLabel = counter.label;
    coinLabel->setAlignment(TextHAlignment::Left);
}

// --- shared steps ------------------------------------------------------------------------------

void Scene_Decoration::pickUp(Sprite* item, bool& holding) {
    click();
    // The caller passes the flag for its own kind of thing, which tells onTouchMoved and
    // onTouchEnded what is being carried; busy is common to all kinds.
    holding = true;
    busy = true;
    // The bobbing and pulsing loops would otherwise keep moving the item while it follows the
    // finger.
    item->stopAllActions();
}

// Shows the tool at once but calls ready 0.4 s later. busy stays set in between and is cleared by
// ready, so the tool cannot be picked up before then. pending keeps the button from being tapped a
// second time.
void Scene_Decoration::takeOutTool(Sprite* button, Sprite* tool, bool& pending,
                                   std::function<void()> ready) {
    click();
    pending = busy = true;
    button->setScale(1.0f);
    // Also ends the slide-in when the button is tapped on its way, so it stays where it was
    // tapped.
    button->stopAllActions();
    button->setRotation(0);
    tool->setVisible(true);
    sparkle->setPosition(kToolSparkle);
    runAction(act::sequence(act::delay(0.4), act::call(std::move(ready))));
}

void Scene_Decoration::award(int coins) {
    // Each award's coin flies from the centre: the last one left it at the counter.
    flyingCoin->setPosition(kScreenCentre);
    awardCoins(coinCount, coins, flyingCoin, coinLabel);
}

void Scene_Decoration::cheer() {
    static const char* const voices[] = {"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3"};
    sparkle->resetSystem();
    audio().playEffect("m_sparking.mp3");
    // The remainder is an index from 0 to 2; a random value of 7, for example, gives 1 and plays
    // m_random_2.mp3.
    audio().playEffect(voices[engine::random().standard() % 3]);
}

// --- touches -----------------------------------------------------------------------------------

bool Scene_Decoration::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    // These things slide, bob or get carried, so their boxes are taken afresh at every touch.
    // dropZoneRect then holds for the whole carry that follows.
    dropZoneRect = dropZone->getBoundingBox();
    dusterRect = duster->getBoundingBox();
    dusterButtonRect = dusterButton->getBoundingBox();
    machineRect = machine->getBoundingBox();
    vacuumButtonRect = vacuumButton->getBoundingBox();

    touchTrail->setPosition(p);
    if (!touchTrailOn) {
        touchTrailOn = true;
        touchTrail->resetSystem();
    }

    // Every rule is tried in turn; a pick-up sets busy, so one touch picks up one thing.
    for (int k = 0; k < kTrash; ++k) {
        trashRects[k] = trash[k]->getBoundingBox();
        if (!trashBinned[k] && trashRects[k].containsPoint(p) && !holdingTrash && !busy &&
            !trashStageDone) {
            // One index serves both trash and shoes. That works because busy lets only one piece
            // be held, so it names that piece until the carry ends.
            selectedIndex = k;
            pickUp(trash[k], holdingTrash);
            trash[k]->setRotation(0);
        }
    }

    // dusterPending covers the 0.4 s while the duster is coming out and dusterOut the time after
    // it, so the button works once.
    if (dusterButtonRect.containsPoint(p) && !dusterPending && !busy && !dusterOut)
        takeOutTool(dusterButton, duster, dusterPending, [this] { dusterReady(); });

    // The duster has a box even while hidden, so dusterOut must be tested or a touch could pick it
    // up before its button was tapped.
    if (dusterRect.containsPoint(p) && !holdingDuster && !busy && !dustingDone && dusterOut) {
        pickUp(duster, holdingDuster);
        duster->setScale(1.0f);
        duster->setRotation(0);
    }

    if (vacuumButtonRect.containsPoint(p) && !vacuumPending && !busy && dustingDone)
        takeOutTool(vacuumButton, machine, vacuumPending, [this] { machineReady(); });

    if (machineRect.containsPoint(p) && !holdingMachine && !busy && !vacuumingDone && dustingDone) {
        pickUp(machine, holdingMachine);
        machine->setScale(1.0f);
        machine->setRotation(0);
    }

    for (int k = 0; k < kShoes; ++k) {
        if (!shoePlaced[k] && shoeRects[k].containsPoint(p) && !holdingShoe && !busy &&
            !shoeStageDone && dustingDone) {
            selectedIndex = k;
            pickUp(shoes[k], holdingShoe);
            shoes[k]->setScale(1.0f);
            // A pick-up during the shoes' fade-in would stop it half-way.
            if (shoesShown)
                shoes[k]->setOpacity(255);
        }
    }
    return true;
}

void Scene_Decoration::onTouchMoved(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    if (touchTrailOn)
        touchTrail->setPosition(p);

    if (holdingTrash) {
        trash[selectedIndex]->setPosition(p + kTrashHold);
        // Thrown in as soon as the finger reaches the bin; no need to let go.
        if (dropZoneRect.containsPoint(p))
            dropTrash(selectedIndex);
    }
    if (holdingDuster) {
        duster->setPosition(p + kToolHold);
        // Bundles the dirt's arrays and particles in the form rub takes, so one routine handles
        // both the dust and the puddles.
        Patches dirtPatches{dirt, dirtRects, dirtOpacity, dirtCleared, dirtSpots, dustParticles};
        if (rub(p + kDusterRub, dirtPatches))
            dustingFinished();
    }
    if (holdingMachine) {
        machine->setPosition(p + kToolHold);
        Patches puddles{water, waterRects, waterOpacity, waterCleared, waterSpots, waterParticles};
        if (rub(p + kMachineRub, puddles))
            vacuumingFinished();
    }
    if (holdingShoe) {
        shoes[selectedIndex]->setPosition(p);
        // Only the shoe's own shelf spot takes it.
        if (shelfRects[selectedIndex].containsPoint(p))
            placeShoe(selectedIndex);
    }
}

void Scene_Decoration::onTouchEnded(const Touch& touch) {
    if (touchTrailOn) {
        touchTrail->stopSystem();
        touchTrailOn = false;
    }
    // A tap on a piece of trash throws it in, one on a shoe shelves it, as a carry would.
    if (holdingTrash && easy_carry::isCarryTap(touch)) {
        // The flag is still set here only if the finger never reached the bin, since dropTrash
        // clears it. A piece thrown in during the move is therefore not thrown in again on
        // release.
        dropTrash(selectedIndex);
        return;
    }
    if (holdingShoe && easy_carry::isCarryTap(touch)) {
        // The shoe no longer follows the finger, but busy stays set for the 0.4 s trip until
        // placeShoe clears it, so nothing else can be picked up meanwhile.
        holdingShoe = false;
        const int k = selectedIndex;
        shoes[k]->runAction(
            act::sequence(act::moveTo(0.4, shelfSpots[k]), act::call([this, k] { placeShoe(k); })));
        return;
    }
    // busy stays set until whatever was let go has travelled back.
    if (holdingTrash) {
        holdingTrash = false;
        Sprite* piece = trash[selectedIndex];
        piece->runAction(act::sequence(act::moveTo(0.5, trashSpots[selectedIndex]),
                                       act::call([this, piece] { itemBack(piece); })));
        piece->runAction(act::repeatForever(act::rotateBy(0.3, 360)));
    }
    if (holdingShoe) {
        holdingShoe = false;
        Sprite* shoe = shoes[selectedIndex];
        shoe->runAction(act::sequence(act::moveTo(0.5, shoeSpots[selectedIndex]),
                                      act::call([this, shoe] { itemBack(shoe); })));
    }
    if (holdingDuster) {
        holdingDuster = false;
        // Cuts off the rubbing sound, along with any other effect still playing.
        audio().stopAllEffects();
        duster->runAction(act::sequence(act::moveTo(0.3, kDusterRest),
                                        act::call([this] { toolBack(duster, dustParticles); })));
        duster->runAction(act::repeatForever(act::rotateBy(0.3, 360)));
    }
    if (holdingMachine) {
        holdingMachine = false;
        audio().stopAllEffects();
        machine->runAction(act::sequence(act::moveTo(0.3, kMachineRest),
                                         act::call([this] { toolBack(machine, waterParticles); })));
    }
}

void Scene_Decoration::itemBack(Sprite* item) {
    // Pulses between full and nine tenths size until the next pick-up stops it.
    item->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.3, 1.0f), act::scaleTo(0.3, 0.9f))));
    wobble(item);
    busy = false;
}

void Scene_Decoration::toolBack(Sprite* tool, ParticleSystem* particles) {
    wobble(tool);
    busy = false;
    // The particles stop when the tool arrives, not when it is let go, so they trail along on the
    // way back.
    particles->stopSystem();
}

// --- trash -------------------------------------------------------------------------------------

void Scene_Decoration::dropTrash(int index) {
    // Frees the piece from the finger at once, while busy stays set until binned. The whole drop
    // takes 0.7 s: 0.1 waiting, 0.3 to the bin's mouth and 0.3 falling in.
    holdingTrash = false;
    trash[index]->runAction(act::sequence(act::delay(0.1), act::moveTo(0.3, kAboveBin),
                                          act::call([this, index] { fallIn(index); })));
}

void Scene_Decoration::fallIn(int index) {
    trash[index]->runAction(
        act::sequence(act::moveTo(0.3, kInBin), act::call([this, index] { binned(index); })));
    // One full turn in the same 0.3 s as the fall, so the piece ends at the angle it started with.
    trash[index]->runAction(act::rotateBy(0.3, 360));
    audio().playEffect("m_trash.mp3");
}

void Scene_Decoration::binned(int index) {
    busy = false;
    // Must be set before the all_of test below, so that the last piece counts itself.
    trashBinned[index] = true;
    trash[index]->setVisible(false);
    award(3);
    MyClass::Sparking(sparkle, 5);
    if (std::all_of(trashBinned.begin(), trashBinned.end(), [](bool b) { return b; })) {
        for (Sprite* bin : {dustbinFront, dustbinBack})
            bin->runAction(act::sequence(act::delay(1.0), act::moveTo(0.3, kBinsGone),
                                         act::call([this] { binsGone(); })));
        // The dashed outline marks where the bins stand: it leaves with them.
        dropZone->runAction(act::sequence(act::delay(1.0), act::moveTo(0.3, kBinsGone)));
    }
}

// Reached 1.3 s after the last piece has landed. Until then trashStageDone is false with no trash
// left, and nextStep shows no hint.
void Scene_Decoration::binsGone() {
    busy = false;
    trashStageDone = true;
    // Both bins call this; the button comes in once.
    if (dusterButtonShown)
        return;
    dusterButtonShown = true;
    wobble(dusterButton);
    dusterButton->runAction(act::sequence(act::delay(1.0), act::moveTo(1.0, kDusterButtonIn)));
}

// --- dusting and vacuuming ------------------------------------------------------------------

void Scene_Decoration::dusterReady() {
    // From here on dusterOut takes over from the pending flag: it keeps the button closed and
    // opens the duster for picking up.
    dusterPending = false;
    dusterOut = true;
    busy = false;
    MyClass::Sparking(sparkle, 6);
    wobble(duster);
}

void Scene_Decoration::machineReady() {
    // Unlike the duster's, the pending flag is left set here. It keeps the vacuum button from
    // working again and tells nextStep to move on from the button to the rubbing.
    busy = false;
    MyClass::Sparking(sparkle, 6);
    wobble(machine);
}

// Fades each uncleared patch under q by one step and returns true only when this contact cleared
// the last one. It is called for every touch move, so a patch wears off with movement and not with
// time, and overlapping patches wear off together.
bool Scene_Decoration::rub(Vec2 q, Patches patches) {
    bool lastCleared = false;
    for (size_t k = 0; k < patches.sprites.size(); ++k) {
        // A cleared patch waits off-screen, where a tool dragged past the edge can still reach.
        if (patches.cleared[k] || !patches.rects[k].containsPoint(q))
            continue;
        patches.particles->resetSystem();
        // Dirt and water share the count, so the rubbing sound keeps its rhythm.
        rubCount += 2;
        if (rubCount % kRubSoundEvery == 0)
            audio().playEffect("m_towel.mp3");
        selectedIndex = static_cast<int>(k);
        patches.opacity[k] -= kRubStep;
        // Moved on every contact, so the sparkle already sits on the patch when it clears.
        sparkle->setPosition(patches.spots[k]);
        // The value fits the cast: a patch still in play was above 29 before the step, so it is at
        // least 20 after it.
        patches.sprites[k]->setOpacity(static_cast<uint8_t>(patches.opacity[k]));
        if (patches.opacity[k] > kClearBelow)
            continue;

        // Clears the rest that the last step left, such as 25, so that the stored value and the
        // picture agree on 0.
        patches.opacity[k] = 0;
        patches.sprites[k]->setOpacity(0);
        patches.cleared[k] = true;
        patches.sprites[k]->setPosition(kPatchGone);
        patches.rects[k] = patches.sprites[k]->getBoundingBox();
        award(10);
        // The cheer starts 0.5 s after the patch clears and the sparkle stops 1.0 s after that.
        // The chain runs on the sparkle itself, so it does not depend on the patch or the tool.
        sparkle->runAction(act::sequence(act::delay(0.5), act::call([this] { cheer(); }),
                                         act::delay(1.0),
                                         act::call([this] { sparkle->stopSystem(); })));
        if (std::all_of(patches.cleared.begin(), patches.cleared.end(), [](bool b) { return b; }))
            lastCleared = true;
    }
    return lastCleared;
}

void Scene_Decoration::dustingFinished() {
    dustParticles->stopSystem();
    dusterButton->setOpacity(130);
    busy = false;
    dustingDone = true;
    // This runs in the middle of a touch. With the flag cleared, onTouchEnded skips the trip back
    // to the rest point, which would compete with the move off-screen below.
    holdingDuster = false;
    duster->runAction(act::sequence(act::delay(1.5), act::moveTo(1.0, kToolGone),
                                    act::call([this] { dusterParked(); })));
}

void Scene_Decoration::dusterParked() {
    audio().stopAllEffects();
    if (vacuumButtonShown)
        return;
    vacuumButtonShown = true;
    wobble(vacuumButton);
    vacuumButton->runAction(act::sequence(act::delay(1.0), act::moveTo(1.0, kVacuumButtonIn)));
}

void Scene_Decoration::vacuumingFinished() {
    waterParticles->stopSystem();
    vacuumButton->setOpacity(130);
    busy = false;
    // As with the duster, this keeps the release of the finger from sending the machine back while
    // it is due to leave.
    holdingMachine = false;
    vacuumingDone = true;
    machine->runAction(act::sequence(act::delay(1.5), act::moveTo(1.0, kToolGone),
                                     act::call([this] { machineParked(); })));
}

void Scene_Decoration::machineParked() {
    audio().stopAllEffects();
    shoesShown = true;
    for (int k = 0; k < kShoes; ++k) {
        // A shoe may already stand on its shelf: its shade stays hidden under it.
        if (!shoePlaced[k])
            shelfShades[k]->setVisible(true);
        shoes[k]->runAction(act::fadeIn(1.0));
        audio().playEffect("m_btn.mp3");
    }
    // The counterpart of the test in placeShoe: whichever comes second, the last shoe or the
    // parked machine, makes the announcement, so it is made once.
    if (shoeStageDone)
        announceShopClean();
}

// --- shoes -------------------------------------------------------------------------------------

void Scene_Decoration::placeShoe(int index) {
    const Vec2 spot = shelfSpots[index];
    sparkle->setPosition(spot);
    // Set before the hop starts, so the shoe cannot be picked up again while it is still moving.
    // busy is cleared at the same time, so the next shoe may be taken during the hop.
    shoePlaced[index] = true;
    holdingShoe = false;
    busy = false;

    Sprite* shoe = shoes[index];
    shoe->runAction(act::scaleTo(1.0, 1.0f));
    // A little hop that lands exactly on the spot.
    shoe->runAction(act::sequence(act::moveTo(0.2, spot + Vec2{20, 0}), act::moveBy(0.1, {-30, 50}),
                                  act::moveBy(0.1, {10, -50}),
                                  act::call([this, index] { shoePlacedStep(index); })));
    // Turns during the second and third moves of the hop, which together also last 0.2 s. Those
    // offsets cancel: 20 - 30 + 10 across and 50 - 50 up.
    shoe->runAction(act::sequence(act::delay(0.2), act::rotateBy(0.2, 360)));

    if (std::all_of(shoePlaced.begin(), shoePlaced.end(), [](bool b) { return b; })) {
        shoeStageDone = true;
        // Shoes shelved while still hidden wait for the floor: the shop is clean only then.
        if (shoesShown)
            announceShopClean();
    }
}

void Scene_Decoration::announceShopClean() {
    // The last shoe's hop takes 0.4 s, so this wait lets its coins be awarded before the arrow
    // appears.
    runAction(act::sequence(act::delay(0.5), act::call([this] { shopClean(); })));
}

void Scene_Decoration::shoePlacedStep(int index) {
    MyClass::Sparking(sparkle, 5);
    shelfShades[index]->setVisible(false);
    award(20);
}

void Scene_Decoration::shopClean() {
    audio().playEffect("m_sparking.mp3");
    nextButton->setVisible(true);
}

// --- finishing ---------------------------------------------------------------------------------

void Scene_Decoration::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton)
        return;
    click();
    // Hidden at once, so a second tap cannot start another celebration during the 0.6 s wait.
    nextButton->setVisible(false);
    // Nothing more to pick up in this scene.
    busy = true;
    runAction(act::sequence(act::delay(0.6), act::call([this] { celebrate(); })));
    selectionLockValue = 1;
    // Stored now and not only in celebrate: the back key cancels the waiting celebration, and the
    // lock value is kept even then.
    settings().setInteger(keys::kSelectionLock, 1);
}

void Scene_Decoration::celebrate() {
    MyClass::levelComplete(completeBanner, celebration);
    settings().setInteger(keys::kSelectionLock, selectionLockValue);
}

void Scene_Decoration::levelComplete(MenuItemImage* sender) {
    click();
    // Home, play again and next leave the scene; the other two only send a message, so the banner
    // stays up behind them.
    if (sender == homeButton)
        leaveTo(Scene_Home::createScene());
    else if (sender == playAgainButton)
        leaveTo(Scene_Decoration::createScene());
    else if (sender == completeNextButton)
        leaveTo(Scene_Selection::createScene());
    else if (sender == rateUsButton)
        privateMessage("rateUs");
    else if (sender == moreGamesButton)
        privateMessage("moreGames");
}

void Scene_Decoration::leaveTo(std::unique_ptr<Scene> next) {
    // The caller has already built the next scene by this point, because it is passed in as an
    // argument.
    cleanup();
    director().replaceScene(std::move(next), Transition::fade(1.0));
}

// --- the hint ----------------------------------------------------------------------------------

std::optional<HintStep> Scene_Decoration::nextStep() const {
    // The tests follow the order of the stages and the first unfinished one answers; nullopt means
    // there is nothing to show for now. The banner must come before the busy test, because
    // MenuCloseCallback leaves busy set.
    if (completeBanner->isVisible()) {
        // The completion screen is ready once it has landed.
        if (completeBanner->getNumberOfRunningActions() > 0)
            return std::nullopt;
        return HintStep::tap(HintHand::spotOf(completeNextButton));
    }
    if (busy || backPressed || holdingTrash || holdingDuster || holdingMachine || holdingShoe)
        return std::nullopt;
    if (!trashStageDone) {
        for (int k = 0; k < kTrash; ++k)
            if (!trashBinned[k])
                return easy_carry::hint(trashSpots[k], dustbinPoint);
        return std::nullopt; // the bins are on their way out
    }
    // A tool button is ready once it has slid all the way in.
    if (!dustingDone && !dusterOut) {
        // Only x is compared, because the wobble keeps changing the button's height.
        if (dusterPending || dusterButton->getPositionX() != kDusterButtonIn.x)
            return std::nullopt;
        return HintStep::tap(kDusterButtonIn);
    }
    if (!dustingDone)
        return rubHint(duster, dirtSpots, dirtCleared, kDusterRub);
    if (!vacuumingDone && !vacuumPending) {
        if (vacuumButton->getPositionX() != kVacuumButtonIn.x)
            return std::nullopt;
        return HintStep::tap(kVacuumButtonIn);
    }
    if (!vacuumingDone)
        return rubHint(machine, waterSpots, waterCleared, kMachineRub);
    if (!shoeStageDone) {
        // The shoes count once they have been brought in, not while the machine parks.
        if (!shoesShown)
            return std::nullopt;
        for (int k = 0; k < kShoes; ++k)
            if (!shoePlaced[k])
                return easy_carry::hint(shoeSpots[k], shelfSpots[k]);
    }
    if (nextButton->isVisible())
        return HintStep::tap(HintHand::spotOf(nextButton));
    return std::nullopt;
}

// Lists every piece that can be carried now, not just the one the hint points at. Rubbing hints
// are drags as well, but neither branch below matches during those stages, so nothing is offered
// then.
void Scene_Decoration::focusChoices(std::vector<FocusChoice>& out) const {
    // Only while the scene waits for a carry, as the hint does.
    const std::optional<HintStep> step = nextStep();
    if (!step || step->kind != HintStep::Kind::Drag)
        return;
    auto offer = [&out](const Sprite* thing, Vec2 place) {
        // A bounding box is in its parent's coordinates, so the parent's transform turns it into
        // world coordinates.
        const Rect box =
            thing->getParent()->nodeToWorldTransform().applyToRect(thing->getBoundingBox());
        out.push_back({box, {place}, HintHand::spotOf(thing)});
    };
    if (!trashStageDone) {
        for (int k = 0; k < kTrash; ++k)
            if (!trashBinned[k])
                offer(trash[k], dustbinPoint);
    } else if (dustingDone && vacuumingDone && !shoeStageDone) {
        for (int k = 0; k < kShoes; ++k)
            if (!shoePlaced[k])
                offer(shoes[k], shelfSpots[k]);
    }
}

// Picks the uncleared patch closest to the tool; on a tie the earlier one stays, and with none
// left there is no hint. The offset is undone for the target: with kDusterRub, a patch at (500,
// 200) sends the finger to (500, 400), from where rub is called with (500, 200).
std::optional<HintStep> Scene_Decoration::rubHint(const Sprite* tool, std::span<const Vec2> spots,
                                                  std::span<const bool> cleared,
                                                  Vec2 rubOffset) const {
    const Vec2 from = tool->getPosition();
    std::optional<Vec2> nearest;
    for (size_t k = 0; k < spots.size(); ++k)
        if (!cleared[k] && (!nearest || (spots[k] - from).length() < (*nearest - from).length()))
            nearest = spots[k];
    if (!nearest)
        return std::nullopt;
    // The tool rubs below the finger: the finger goes that far above the patch.
    return HintStep::drag(from, *nearest - rubOffset);
}

void Scene_Decoration::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || backPressed)
        return;
    // Blocks new pick-ups while the way home is under way; the callback passed below clears it
    // again.
    busy = true;
    // The next arrow's celebration may still be waiting on this layer; the back key wins, so
    // its sound and interstitial never come over the way home.
    stopAllActions();
    fadeBackToHome(*this, &Scene_Home::createScene, backPressed, [this] { busy = false; });
}
