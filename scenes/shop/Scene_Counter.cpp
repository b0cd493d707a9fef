#include "scenes/shop/Scene_Counter.h"

#include "app/PrivateMessage.h"
#include "effects/BackToHome.h"
#include "effects/ButtonEffects.h"
#include "effects/CoinCounter.h"
#include "effects/EasyCarry.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "state/Coins.h"
#include "state/LevelProgress.h"
#include "state/Points.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr int kCoinsPerPayment = 3;
constexpr float kPulseTime = 0.3f;

} // namespace

std::unique_ptr<Scene> Scene_Counter::createScene() {
    return Scene::withLayer<Scene_Counter>("Scene_Counter");
}

bool Scene_Counter::init() {
    enableTouches();
    enableBackKey();

    nextMenu = addChild(Menu::create(), 25);
    nextButton = nextMenu->addItem(
        MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                              [this](MenuItemImage* sender) { MenuCloseCallback(sender); }));
    nextButton->setPosition(1010, 560);
    nextButton->setVisible(false);
    nextButton->runAction(nudgeSideways());

    coinCount = readWallet();

    background = addChild(Sprite::create("sc_bg.jpg"), -1);
    background->setPosition(points::kScreenCentre);

    customer = addChild(Sprite::create("sc_chr_1.png"), 0);
    customer->setPosition(1644, 300);
    MyClass::eyeOpenClose(customer, "sc_chr_1.png", "sc_chr_2.png");

    counterTop = addChild(Sprite::create("sc_bar.png"), 33);
    counterTop->setPosition(points::kScreenCentre);
    scanner = addChild(Sprite::create("sc_scanner.png"), 34);
    scanner->setPosition(628, 250);
    scannerLight = addChild(Sprite::create("sc_light.png"), 35);
    scannerLight->setPosition(628, 250);
    scannerLight->setVisible(false);
    cardMachine = addChild(Sprite::create("sc_machine.png"), 35);
    cardMachine->setPosition(908, 260);
    drawer = addChild(Sprite::create("sc_drawer.png"), 34);
    drawer->setPosition(908, 260);
    bag = addChild(Sprite::create("sc_bag.png"), 35);
    bag->setPosition(-152, 220);
    receipt = addChild(Sprite::create("sc_slip.png"), 35);
    receipt->setPosition(888, 352);
    receipt->setScale(1.0f, 0.0f);

    // A touch tries the notes first to last, so the first is drawn on top of the pile (added
    // last): the note a finger picks up is the one it sees there.
    for (int k = kNotes - 1; k >= 0; --k) {
        // In front of the scanner they overlap, and of the card machine they are carried to.
        notes[k] = addChild(Sprite::create("sc_money_" + std::to_string(k + 1) + ".png"), 36);
        notes[k]->setPosition(noteSpots[k]);
        notes[k]->setVisible(false);
    }

    // The customer walks up to the counter, then the bag slides in.
    customer->runAction(
        act::sequence(act::delay(1.0), act::moveTo(1.0, {548, 300}), act::call([this] {
                          bag->runAction(act::sequence(act::delay(1.0), act::moveTo(1.0, kBagRest),
                                                       act::delay(0.3)));
                      })));

    sparkle = addChild(ParticleSystem::create("p_done.plist"), 50);
    sparkle->setPosition(698, 240);
    sparkle->stopSystem();
    const CoinCounter counter = addCoinCounter(*this, coinCount, counterFont, coinCounterSpot);
    flyingCoin = counter.flyingCoin;
    coinHeader = counter.plate;
    coinLabel = counter.label;
    HintHand::attach(*this, [this] { return nextStep(); });
    return true;
}

void Scene_Counter::takeRects() {
    bagRect = bag->getBoundingBox();
    lightRect = scannerLight->getBoundingBox();
    machineRect = cardMachine->getBoundingBox();
    for (int k = 0; k < kNotes; ++k)
        noteRects[k] = notes[k]->getBoundingBox();
}

bool Scene_Counter::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    takeRects();

    if (bagRect.containsPoint(p) && !draggingBag && !busy && !bagScanned) {
        audio().playEffect("m_click.mp3");
        scannerLight->setVisible(true);
        draggingBag = true;
        busy = true;
        bag->stopAllActions();
        bag->setRotation(0);
    }

    for (int k = 0; k < kNotes; ++k) {
        if (!notePaid[k] && noteRects[k].containsPoint(p) && notesShown && !allPaid && !busy &&
            !draggingNote) {
            audio().playEffect("m_click.mp3");
            currentNote = k;
            draggingNote = true;
            busy = true;
            notes[k]->setScale(1.0f);
            notes[k]->stopAllActions();
        }
    }
    return true;
}

void Scene_Counter::onTouchMoved(const Touch& touch) {
    const Vec2 p = touch.getLocation();

    if (draggingBag) {
        bag->setPosition(p + Vec2{0, 20});
        // The top of the carried bag has reached the light, or the bag is dropped on it: the
        // picture is drawn above the finger, so a child aims the picture, not the finger.
        if (lightRect.containsPoint(p + Vec2{0, 100}) ||
            bag->getBoundingBox().intersectsRect(lightRect))
            scanBag();
    }

    if (draggingNote) {
        Sprite* note = notes[currentNote];
        note->setPosition(p);
        if (machineRect.containsPoint(p)) {
            draggingNote = false;
            noteReachedMachine(currentNote);
        }
    }
}

void Scene_Counter::scanBag() {
    draggingBag = false;
    audio().playEffect("m_scanner.mp3");
    bag->runAction(act::sequence(act::moveTo(1.0, {548, 270}), act::call([this] {
                                     scannerLight->setVisible(false);
                                     awardCoins(coinCount, kCoinsPerPayment, flyingCoin, coinLabel);
                                 }),
                                 act::moveTo(1.0, kBagRest), act::call([this] { bagDone(); })));
}

void Scene_Counter::bagDone() {
    busy = false;
    bagScanned = true;
    audio().playEffect("m_machine.mp3");
    runAction(act::sequence(act::delay(1.0), act::call([this] { printReceipt(); })));
}

void Scene_Counter::printReceipt() {
    audio().playEffect("m_popUp.mp3");
    receipt->runAction(
        act::sequence(act::delay(1.0), act::scaleTo(1.0, 1.0f, 1.0f), act::call([this] {
                          for (Sprite* note : notes) {
                              note->setVisible(true);
                              MyClass::ScaleTo(note, kPulseTime);
                          }
                          notesShown = true;
                      })));
}

void Scene_Counter::noteReachedMachine(int k) {
    Sprite* note = notes[k];
    sparkle->setPosition(sparkleSpots[k]);
    note->setVisible(false);
    notePaid[k] = true;
    // Paid on the next tick, from the note's own actions.
    note->runAction(act::call([this] { payNote(); }));
}

void Scene_Counter::payNote() {
    MyClass::Sparking(sparkle, 5);
    awardCoins(coinCount, kCoinsPerPayment, flyingCoin, coinLabel);
    busy = false;
    if (std::all_of(notePaid.begin(), notePaid.end(), [](bool paid) { return paid; })) {
        allPaid = true;
        draggingNote = false;
        runAction(
            act::sequence(act::delay(0.5), act::call([this] { nextButton->setVisible(true); })));
    }
}

void Scene_Counter::onTouchEnded(const Touch& touch) {
    // A tap on the bag scans it, one on a note pays it, as a carry would.
    if (draggingBag && easy_carry::isCarryTap(touch)) {
        scanBag();
        return;
    }
    if (draggingNote && easy_carry::isCarryTap(touch)) {
        draggingNote = false;
        const int k = currentNote;
        notes[k]->runAction(act::sequence(act::moveTo(0.4, cardMachine->getPosition()),
                                          act::call([this, k] { noteReachedMachine(k); })));
        return;
    }
    if (draggingNote) {
        // Let go off the machine: the note goes back to its place and pulses again.
        draggingNote = false;
        Sprite* note = notes[currentNote];
        note->runAction(
            act::sequence(act::moveTo(0.5, noteSpots[currentNote]), act::call([this, note] {
                              MyClass::ScaleTo(note, kPulseTime);
                              busy = false;
                          })));
    }
    if (draggingBag) {
        // Let go before it reached the light. The light stays on until the bag is scanned.
        draggingBag = false;
        bag->runAction(act::sequence(act::moveTo(0.5, kBagReturn), act::call([this] {
                                         MyClass::ScaleTo(bag, kPulseTime);
                                         busy = false;
                                     })));
    }
}

void Scene_Counter::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton)
        return;
    audio().playEffect("m_click.mp3");
    nextButton->setVisible(false);
    privateMessage("showSlot3");

    if (countServedOrder()) {
        // Ten orders served: the cycle starts again from the home scene.
        director().replaceScene(Scene_Home::createScene(), Transition::fade(1.0));
        return;
    }
    runAction(act::sequence(act::delay(1.0), act::call([] {
                                director().replaceScene(Scene_Level_Selection::createScene(),
                                                        Transition::fade(1.0));
                            })));
}

std::optional<HintStep> Scene_Counter::nextStep() const {
    if (busy || draggingBag || draggingNote || backPressed)
        return std::nullopt;
    if (!bagScanned) {
        // Once the bag has slid in; it scans when its top, 100 above the finger, meets the light.
        if (bag->getPositionX() != kBagRest.x)
            return std::nullopt;
        return easy_carry::hint(bag->getPosition(), scannerLight->getPosition() - Vec2{0, 100});
    }
    if (!notesShown)
        return std::nullopt; // the receipt is printing
    for (int k = 0; k < kNotes; ++k)
        if (!notePaid[k])
            return easy_carry::hint(noteSpots[k], cardMachine->getPosition());
    if (!nextButton->isVisible())
        return std::nullopt;
    return HintStep::tap(HintHand::spotOf(nextButton));
}

void Scene_Counter::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || backPressed)
        return;
    // The next arrow's change to the level selection may still be waiting on this layer; the
    // back key wins, so the child is not sent on after reaching home.
    stopAllActions();
    audio().playEffect("m_click.mp3");
    fadeBackToHome(*this, &Scene_Home::createScene, backPressed);
}
