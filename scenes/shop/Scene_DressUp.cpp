/*
 * Runs the shoe design scene as a chain of timed steps, each action calling the next: the customer
 * walks in, a tap on the bubble sends the customer off, and the stool, foot, bar and buttons slide
 * in. After that the play loops: a category button opens its grid, and an item tap either fades
 * that part on or, for a locked item, puts up the buy panel. The shared busy flag holds touches
 * back while a panel is up or a part is fading, and the step that ends the wait has to clear it. A
 * timer folds in coins won elsewhere, and the hint hand and focus ring read the same flags as the
 * touch code.
 */
#include "scenes/shop/Scene_DressUp.h"

#include "app/PrivateMessage.h"
#include "effects/Animations.h"
#include "effects/BackToHome.h"
#include "effects/ButtonEffects.h"
#include "effects/CoinCounter.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Reward_Video.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/minigames/miniSelection.h"
#include "scenes/shop/Scene_Counter.h"
#include "state/Coins.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// The sole is set apart from the other categories: it is built before the foot so that the foot
// covers it, and it has its own voice table.
constexpr int kSole = 0;

// Per category: the part pictures and where the sparkle plays when a part is applied.
const std::array<const char*, Scene_DressUp::kCategories> kPartPrefixes = {
    "ssd_sole_", "ssd_upper_", "ssd_design_", "ssd_heel_", "ssd_decoration_"};
constexpr std::array<Vec2, Scene_DressUp::kCategories> kSparklePoints{
    {{348, 270}, {348, 320}, {348, 320}, {468, 270}, {298, 260}}};

// Indexed by item minus kFreeItems, so the first item after the free ones costs 50 and the fourth
// 100.
constexpr std::array<int, Scene_DressUp::kLockable> kPrices = {50, 60, 80, 100};

// The cheer voice ("m_random_" + n) for each draw: the sole has its own, longer table.
constexpr std::array<int, 10> kSoleVoices = {1, 2, 3, 4, 5, 6, 7, 8, 1, 8};
// Voice 8 stands twice, so it answers two of the nine remainders and is heard about twice as often
// as the others.
constexpr std::array<int, 9> kPartVoices = {1, 2, 3, 4, 5, 6, 7, 8, 8};

constexpr Vec2 kCustomerStart{-548, 300};
// A move from x -548 to 156 brings the customer in from the left; kCustomerGone lies on the same
// side, so the customer leaves the way they came.
constexpr Vec2 kCustomerAtBubble{156, 300};
constexpr Vec2 kCustomerGone{-2252, 300};
// The bubble's right edge stops short of the coin counter's plate (x 428 .. 668, y 548 .. 612),
// which it would otherwise run under; the customer stands to its lower left.
constexpr Vec2 kBubbleSpot{306, 500};
// The stool waits below the screen and the foot above it, so they come in from opposite sides and
// both stop at the screen centre.
constexpr Vec2 kStoolStart{548, -776};
constexpr Vec2 kFootStart{548, 1416};
constexpr Vec2 kBarStart{1048, 320};
// The category buttons wait this far right of their spots until they slide in.
constexpr Vec2 kOffToTheRight{500, 0};

// Items count from 0 in the code but from 1 in the file names: category 0, item 0 gives
// "ssd_sole_1.png".
std::string partPicture(int category, int item) {
    return kPartPrefixes[category] + std::to_string(item + 1) + ".png";
}

// Only for items from kFreeItems up, as free ones have no stored purchase. The key's number starts
// at 1, so item kFreeItems maps to 1.
std::string itemKey(int category, int item) {
    return keys::designItemKey(category, item - Scene_DressUp::kFreeItems + 1);
}

// Arrives at `to`, dips by `bump` and springs back.
ActionPtr slideWithBounce(Vec2 to, Vec2 bump) {
    // The second moveBy is the exact opposite of the first, so the sprite ends on `to` whatever
    // the bump. The whole slide takes 0.5 s, which the callers' delays build on.
    return act::sequence(act::moveTo(0.3, to), act::moveBy(0.1, bump),
                         act::moveBy(0.1, {-bump.x, -bump.y}));
}

// Grows to full size with a little wobble, then calls done.
ActionPtr popUp(std::function<void()> done) {
    // The wobble goes 1.0, 0.9, 1.0, and done runs after 0.6 s, when the scale is back at full
    // size. A bounding box taken in done is therefore the final one.
    return act::sequence(act::scaleTo(0.4, 1.0f), act::scaleTo(0.1, 0.9f), act::scaleTo(0.1, 1.0f),
                         act::call(std::move(done)));
}

} // namespace

// The item must be a lockable one: a free item would give a negative index. Callers check the
// range first.
int Scene_DressUp::priceOf(int item) {
    return kPrices[item - kFreeItems];
}

std::unique_ptr<Scene> Scene_DressUp::createScene() {
    return Scene::withLayer<Scene_DressUp>("Scene_DressUp");
}

// The order matters in places: the wallet is read before buildCoinCounter, which shows coinCount
// as its first value, and buildShop has to create the customer before the entrance action is run
// on it.
bool Scene_DressUp::init() {
    privateMessage("cacheSlot3");
    enableTouches();
    enableBackKey();

    buildBuyPanel();
    buildStorePanel();
    buildNextArrow();

    coinCount = readWallet();
    // Starts equal to the wallet, so coinCollect leaves the label alone until the balance really
    // changes.
    shownCoins = coinCount;
    schedule([this](float dt) { coinCollect(dt); }, 0.2f, "coinCollect");

    // A key that was never stored reads as 0, which the rest of the scene takes as locked.
    for (int k = 0; k < kCategories; ++k)
        for (int j = kFreeItems; j < kItems; ++j)
            purchaseValue[k][j - kFreeItems] = settings().getInteger(itemKey(k, j), 0);

    buildShop();
    buildButtons();
    buildCoinCounter();

    // The bubble starts to pop up 3 s after this action begins: 1 s of waiting, 1 s of walking and
    // 1 s of standing.
    customer->runAction(act::sequence(act::delay(1.0), act::moveTo(1.0, kCustomerAtBubble),
                                      act::delay(1.0), act::call([this] { popUpBubble(); })));
    // Named before the hint hand's, so the thing both name keeps the scene's own choice.
    KeyListener choices;
    choices.focusChoices = [this](std::vector<FocusChoice>& out) { focusChoices(out); };
    addKeyListener(std::move(choices));
    HintHand::attach(*this, [this] { return nextStep(); });
    return true;
}

// Both buttons share one handler, and buyCoin tells them apart by the sender pointer. The label's
// "0" is a placeholder that touchItem overwrites with the price before the panel is brought up.
void Scene_DressUp::buildBuyPanel() {
    buyPanel = addChild(Sprite::create("c_coin_bg.png"), 500);
    buyPanel->setPosition(points::kScreenCentre);
    buyPanel->setVisible(false);
    Menu* menu = buyPanel->addChild(Menu::create(), 1);
    auto onPress = [this](MenuItemImage* sender) { buyCoin(sender); };
    buyButton = menu->addItem(MenuItemImage::create("c_coin_buy.png", "c_coin_buy_p.png", onPress));
    buyButton->setPosition(118, 70);
    cancelButton =
        menu->addItem(MenuItemImage::create("c_coin_cancel.png", "c_coin_cancel.png", onPress));
    cancelButton->setPosition(248, 70);
    priceLabel = buyPanel->addChild(Label::create("0", priceFont, 32), 1);
    priceLabel->setTextColor({255, 255, 255, 255});
    priceLabel->setPosition(198, 196);
    priceLabel->setScale(1.3f);
}

// The index of a button decides what it does in playMiniStore: 0 opens the video, 1 the mini-games
// and 2 closes the panel. Reordering the pictures or spots means changing that handler too.
void Scene_DressUp::buildStorePanel() {
    storePanel = addChild(Sprite::create("c_store_bg.png"), 500);
    storePanel->setPosition(points::kScreenCentre);
    storePanel->setVisible(false);
    Menu* menu = storePanel->addChild(Menu::create(), 1);
    for (int n = 0; n < kStoreButtons; ++n) {
        const std::string name = "c_btn_store_" + std::to_string(n + 1);
        storeButtons[n] = menu->addItem(MenuItemImage::create(
            name + ".png", name + "_p.png", [this](MenuItemImage* s) { playMiniStore(s); }));
        storeButtons[n]->setPosition(storeButtonSpots[n]);
    }
}

// The arrow nudges from the start even while hidden, so applyStep only has to make it visible.
void Scene_DressUp::buildNextArrow() {
    nextMenu = addChild(Menu::create(), 55);
    nextButton = nextMenu->addItem(MenuItemImage::create(
        "c_btn_next.png", "c_btn_next_p.png", [this](MenuItemImage* s) { MenuCloseCallback(s); }));
    nextButton->setPosition(128, 520);
    nextButton->setVisible(false);
    nextButton->runAction(nudgeSideways());
}

void Scene_DressUp::buildShop() {
    customer = addChild(Sprite::create("sc_chr_1.png"), 1);
    customer->setPosition(kCustomerStart);
    MyClass::eyeOpenClose(customer, "sc_chr_1.png", "sc_chr_2.png");

    sideBar = addChild(Sprite::create("ssd_bar.png"), 6);
    sideBar->setPosition(kBarStart);
    barOverlay = addChild(Sprite::create("ssd_bar_1.png"), 6);
    barOverlay->setPosition(points::kScreenCentre);
    barOverlay->setVisible(false);

    // Shares z 0 with the stool, the sole and the foot, so it has to be added before them or it
    // would cover them.
    background = addChild(Sprite::create("ssd_bg.jpg"), 0);
    background->setPosition(points::kScreenCentre);
    stool = addChild(Sprite::create("ssd_stool.png"), 0);
    stool->setPosition(kStoolStart);

    partSprites[kSole] = addChild(Sprite::create(partPicture(kSole, 0)), 0);
    partSprites[kSole]->setPosition(points::kScreenCentre);
    partSprites[kSole]->setVisible(false);
    // Added after the sole, so it is drawn over it.
    foot = addChild(Sprite::create("ssd_foot.png"), 0);
    foot->setPosition(kFootStart);

    bubble = addChild(Sprite::create("c_thinking.png"), 2);
    bubble->setPosition(kBubbleSpot);
    // Scale 0 hides the bubble until popUpBubble grows it; the wish shoes below wait in the same
    // way.
    bubble->setScale(0.0f);
    for (int n = 0; n < kWishShoes; ++n) {
        wishShoes[n] = addChild(Sprite::create("ssd_shoes_" + std::to_string(n + 1) + ".png"), 7);
        wishShoes[n]->setPosition(kBubbleSpot);
        wishShoes[n]->setScale(0.0f);
        // The bobbing changes only the position, so it can run for good alongside the scale
        // actions that pop the shoe up and shrink it away.
        wishShoes[n]->runAction(act::repeatForever(act::sequence(
            act::moveTo(0.4, kBubbleSpot + Vec2{0, 10}), act::moveTo(0.4, kBubbleSpot))));
    }
    // Only this shoe is ever scaled up; the others keep bobbing at scale 0, unseen.
    wishIndex = engine::random().standard() % kWishShoes;

    // Upper, design and heel share z 1; the design, added later, lies over the upper.
    const std::array<int, kCategories> partZ = {0, 1, 1, 1, 2};
    // Starts at 1 because the sole was already made above, before the foot.
    for (int k = 1; k < kCategories; ++k) {
        partSprites[k] = addChild(Sprite::create(partPicture(k, 0)), partZ[k]);
        partSprites[k]->setPosition(points::kScreenCentre);
        partSprites[k]->setVisible(false);
    }
    // Added last among the z-1 parts, so the fading part shows over them but under the
    // decoration.
    preview = addChild(Sprite::create(partPicture(2, 0)), 1);
    preview->setPosition(points::kScreenCentre);
    // The picture given at creation is never seen: applyItem swaps in the chosen one before it
    // fades the sprite on.
    preview->setOpacity(0);
}

// Builds every button once and afterwards only shows or hides it. The grids of all categories lie
// on the same itemSpots, so no two may be visible together; openCategory sees to that by closing
// everything first. The price tags at z 20 lie over the items at z 8.
void Scene_DressUp::buildButtons() {
    for (int k = 0; k < kCategories; ++k) {
        categoryButtons[k] =
            addChild(Sprite::create("ssd_btn_" + std::to_string(k + 1) + ".png"), 7);
        categoryButtons[k]->setPosition(categorySpots[k] + kOffToTheRight);
    }
    for (int k = 0; k < kCategories; ++k)
        for (int j = 0; j < kItems; ++j) {
            Sprite* item = addChild(Sprite::create("ssd_btn_" + std::to_string(k + 1) + "_" +
                                                   std::to_string(j + 1) + ".png"),
                                    8);
            item->setPosition(itemSpots[j]);
            item->setVisible(false);
            itemButtons[k][j] = item;
        }
    for (int k = 0; k < kCategories; ++k)
        for (int j = kFreeItems; j < kItems; ++j) {
            // The tag picture depends on the item alone, just as the price does, so the same four
            // tags serve each category.
            const int number = j - kFreeItems + 1;
            Sprite* tag = addChild(Sprite::create("c_coin_" + std::to_string(number) + ".png"), 20);
            tag->setPosition(itemSpots[j]);
            tag->setVisible(false);
            priceTags[k][j - kFreeItems] = tag;
        }
}

void Scene_DressUp::buildCoinCounter() {
    const CoinCounter counter = addCoinCounter(*this, coinCount, counterFont, coinCounterSpot);
    flyingCoin = counter.flyingCoin;
    coinHeader = counter.plate;
    coinLabel = counter.label;

    sparkle = addChild(ParticleSystem::create("p_done.plist"), 50);
    sparkle->setPosition(968, 120);
    // Stopped straight after creation, so nothing plays until sparking resets it; the touch trail
    // below is held back likewise until the first touch.
    sparkle->stopSystem();
    touchTrail = addChild(ParticleSystem::create("p_touch.plist"), 50);
    touchTrail->setPosition(points::kScreenCentre);
    touchTrail->stopSystem();
}

// --- the customer and the set-up ------------------------------------------------------------

void Scene_DressUp::popUpBubble() {
    // Both pop-ups end by taking the rectangle; the second take changes nothing.
    bubble->runAction(popUp([this] { takeBubbleRect(); }));
    // Only the shoe drawn in buildShop grows with the bubble.
    wishShoes[wishIndex]->runAction(popUp([this] { takeBubbleRect(); }));
}

// Taken once, after the pop-up, because the box of a bubble at scale 0 would be empty. nextStep
// reads an empty rectangle as "not ready yet". It is not renewed when the bubble shrinks, so the
// flags in tapBubble have to keep later taps out.
void Scene_DressUp::takeBubbleRect() {
    bubbleRect = bubble->getBoundingBox();
}

void Scene_DressUp::tapBubble(Vec2 p) {
    if (!bubbleRect.containsPoint(p) || bubbleTapped || busy || designActive)
        return;
    audio().playEffect("m_click.mp3");
    bubbleTapped = true;
    // Keeps category and item touches out while the bubble shrinks and the customer leaves;
    // bringFootIn clears it again.
    busy = true;
    wishShoes[wishIndex]->runAction(act::scaleTo(0.4, 0.0f));
    bubble->runAction(act::sequence(act::scaleTo(0.4, 0.0f), act::call([this] { walkOff(); })));
}

// After the 1 s walk another second passes with the customer out of sight before the foot comes
// in.
void Scene_DressUp::walkOff() {
    customer->runAction(act::sequence(act::moveTo(1.0, kCustomerGone), act::delay(1.0),
                                      act::call([this] { bringFootIn(); })));
}

void Scene_DressUp::bringFootIn() {
    // bubbleTapped stays set until the design starts: a second tap on the (now empty) bubble
    // spot must not run the set-up again and slide in buttons that do not exist.
    busy = false;
    audio().playEffect("m_btn.mp3");
    stool->runAction(slideWithBounce(points::kScreenCentre, {0, -30}));
    // The 0.5 s wait matches the length of the stool's slide, so the foot starts as the stool
    // settles. bringBarIn follows 1 s after this method was called.
    foot->runAction(act::sequence(
        act::delay(0.5), act::call([] { audio().playEffect("m_btn.mp3"); }),
        slideWithBounce(points::kScreenCentre, {0, -30}), act::call([this] { bringBarIn(); })));
}

// Shows the sole and the upper as a starting shoe without marking them done, so the child still
// has to choose both. The timing then runs: bar at 1.0 s, the five category buttons from 1.3 s to
// 2.5 s at 0.3 s steps, and the design opens at 3.5 s.
void Scene_DressUp::bringBarIn() {
    barOverlay->setVisible(true);
    partSprites[kSole]->setVisible(true);
    partSprites[1]->setVisible(true);

    std::vector<ActionPtr> steps;
    steps.push_back(act::delay(1.0));
    steps.push_back(act::call([this] { slideInBar(); }));
    for (int k = 0; k < kCategories; ++k) {
        steps.push_back(act::delay(0.3));
        steps.push_back(act::call([this] { slideInNextCategory(); }));
    }
    steps.push_back(act::delay(1.0));
    steps.push_back(act::call([this] {
        // Both flags change in one call: designActive now bars the bubble in tapBubble, so
        // bubbleTapped can be let go without the set-up running twice.
        designActive = true;
        bubbleTapped = false;
    }));
    runAction(act::sequence(std::move(steps)));
}

void Scene_DressUp::slideInBar() {
    audio().playEffect("m_btn.mp3");
    sideBar->runAction(slideWithBounce(points::kScreenCentre, {-30, 0}));
}

void Scene_DressUp::slideInNextCategory() {
    if (slideIndex >= kCategories - 1)
        return;
    // Raised before use, so slideIndex names the last button slid in. Once it reaches kCategories
    // - 1 the check above turns further calls away, which keeps the array access in range.
    ++slideIndex;
    audio().playEffect("m_btn.mp3");
    categoryButtons[slideIndex]->runAction(slideWithBounce(categorySpots[slideIndex], {-30, 0}));
}

// --- touches --------------------------------------------------------------------------------

bool Scene_DressUp::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    touchTrail->setPosition(p);
    if (!touchTrailOn) {
        touchTrailOn = true;
        touchTrail->resetSystem();
    }

    // Every touch tries the bubble, the category buttons and the open grid in turn.
    tapBubble(p);
    // A tap that hits the bubble has set busy by now, so this call and the next find nothing to do
    // for the same touch.
    touchCategory(p);
    touchItem(p);
    return true;
}

void Scene_DressUp::onTouchMoved(const Touch& touch) {
    if (touchTrailOn)
        touchTrail->setPosition(touch.getLocation());
}

void Scene_DressUp::onTouchEnded(const Touch& /*touch*/) {
    if (touchTrailOn) {
        touchTrail->stopSystem();
        touchTrailOn = false;
    }
}

// The open category's own button is passed over, so a second tap on it does not close its grid.
void Scene_DressUp::touchCategory(Vec2 p) {
    for (int k = 0; k < kCategories; ++k) {
        // Measured at each touch rather than stored once, since the buttons move when they slide
        // in.
        categoryRects[k] = categoryButtons[k]->getBoundingBox();
        if (categoryRects[k].containsPoint(p) && !categoryOpen[k] && !busy) {
            audio().playEffect("m_click.mp3");
            currentCategory = k;
            openCategory(k);
            return;
        }
    }
}

// Closing first keeps at most one grid open. The price tags appear only where the stored value is
// 0, so a bought item comes up without one.
void Scene_DressUp::openCategory(int k) {
    closeGrid();
    categoryOpen[k] = true;
    for (int j = 0; j < kItems; ++j) {
        itemButtons[k][j]->setVisible(true);
        if (j >= kFreeItems && purchaseValue[k][j - kFreeItems] == 0)
            priceTags[k][j - kFreeItems]->setVisible(true);
    }
}

// Clears all categories, not just the current one, and leaves currentCategory alone. That index
// can therefore point to a closed grid, which is why touchItem and nextStep check categoryOpen as
// well.
void Scene_DressUp::closeGrid() {
    for (int m = 0; m < kCategories; ++m) {
        categoryOpen[m] = false;
        for (Sprite* item : itemButtons[m])
            item->setVisible(false);
        for (Sprite* tag : priceTags[m])
            tag->setVisible(false);
    }
}

// Handles at most one item per touch. A free or paid item goes straight to applyItem; a locked one
// puts up the buy panel instead.
void Scene_DressUp::touchItem(Vec2 p) {
    if (!categoryOpen[currentCategory] || gridResting)
        return;
    for (int j = 0; j < kItems; ++j) {
        itemRects[j] = itemButtons[currentCategory][j]->getBoundingBox();
        if (!itemRects[j].containsPoint(p) || busy)
            continue;
        audio().playEffect("m_click.mp3");
        tappedItem = j;
        // Stays set beyond this method: applyStep clears it after the fade, or buyCoin does when
        // the panel is answered.
        busy = true;
        // Only a stored 0 is locked: any other value counts as paid for.
        if (j >= kFreeItems && purchaseValue[currentCategory][j - kFreeItems] == 0) {
            priceLabel->setString(std::to_string(priceOf(j)));
            MyClass::buyCoins(buyPanel);
            return;
        }
        applyItem(j);
        return;
    }
}

// Fades the new picture in over the old part for 1 s; the real part changes only in applyStep, so
// there is no gap between the two.
void Scene_DressUp::applyItem(int j) {
    const int k = currentCategory;
    chosenItem[k] = j;
    // Back to 0 before the sprite is shown, as the last fade left it opaque and applyStep merely
    // hid it. Without this the new part would appear at once.
    preview->setOpacity(0);
    preview->setVisible(true);
    Animations::changetexture(preview, partPicture(k, j));
    preview->runAction(act::sequence(act::fadeIn(1.0), act::call([this] { applyStep(); })));
}

void Scene_DressUp::applyStep() {
    // Still the category the fade was started for, because touchCategory refuses to switch while
    // busy is set.
    const int k = currentCategory;
    preview->setVisible(false);
    Sprite* part = partSprites[k];
    part->setVisible(true);
    // Has to come before sparking, which plays the effect wherever the sparkle stands.
    sparkle->setPosition(kSparklePoints[k]);
    sparking();
    Animations::changetexture(part, partPicture(k, chosenItem[k]));
    // Choosing another item for a finished category just sets this again. The next arrow comes
    // with the last missing category, and parts can still be changed after that.
    partDone[k] = true;
    closeGrid();
    if (std::all_of(partDone.begin(), partDone.end(), [](bool done) { return done; }))
        nextButton->setVisible(true);
    busy = false;
}

// --- coins, panels and exits ----------------------------------------------------------------

void Scene_DressUp::coinCollect(float /*elapsed*/) {
    // Kept to tell a gain in this very call from any other change of the balance. A purchase
    // lowers coinCount between calls, so it never counts as winnings here.
    const int before = coinCount;
    absorbPendingCoins(coinCount);
    // Winnings back from the mini-games while the store panel still covers the counter: the
    // panel has done its work and goes, so that the child sees the coins arrive.
    if (coinCount > before && storePanel->isVisible()) {
        storePanel->stopAllActions();
        storePanel->setVisible(false);
        // buyCoin set this when it brought up the store panel; with the panel gone the grid must
        // take touches again.
        busy = false;
    }
    // Compared with what the counter shows, so a purchase's new balance shows here too.
    if (coinCount != shownCoins) {
        // With 120 coins and a purchase of 50, coinCount is 70 while shownCoins is still 120, so
        // the next tick rewrites the label to 70.
        shownCoins = coinCount;
        coinLabel->setString(std::to_string(coinCount));
    }
}

// A successful purchase only unlocks the item: the panel closes, the grid stays open, and the
// child taps the item again to put it on. If the coins do not suffice, the store panel is brought
// in.
void Scene_DressUp::buyCoin(MenuItemImage* sender) {
    audio().stopAllEffects();
    audio().playEffect("m_click.mp3");
    if (sender == buyButton) {
        busy = false;
        // Keeps priceOf and the purchase arrays within range for the calls that follow.
        if (tappedItem < kFreeItems || tappedItem >= kItems)
            return;
        if (!buyTappedItem()) {
            audio().playEffect("m_wrong.mp3");
            MyClass::miniGameBtn(storePanel, buyPanel);
            // Set again because the store panel now needs the touches held back; its close button
            // or incoming winnings release them.
            busy = true;
        }
    } else if (sender == cancelButton) {
        buyPanel->setVisible(false);
        busy = false;
    }
}

// Returns false when the purchase fails, leaving the lock, the tag and the panel as they were. On
// success it unlocks the item in memory as well, so the open grid is right without being rebuilt.
bool Scene_DressUp::buyTappedItem() {
    const int k = currentCategory;
    const int j = tappedItem;
    const int price = priceOf(j);
    const std::string key = itemKey(k, j);

    // Put at the item's spot before buyWithCoins is handed the sprite.
    flyingCoin->setPosition(itemSpots[j]);
    if (!buyWithCoins(coinCount, key, price, flyingCoin, coinLabel))
        return false;
    // Read back from the settings instead of being set by hand, so the scene holds the same value
    // that the next init will load.
    purchaseValue[k][j - kFreeItems] = settings().getInteger(key, 0);
    buyPanel->setVisible(false);
    priceTags[k][j - kFreeItems]->setVisible(false);
    audio().playEffect("m_coin.mp3");
    // For this short while touchItem and focusChoices ignore the grid, though category buttons
    // still answer.
    gridResting = true;
    runAction(act::sequence(act::delay(kGridRestAfterPurchase),
                            act::call([this] { gridResting = false; })));
    return true;
}

// The first two buttons push a scene on top of this one, so the panel stays open and busy stays
// set underneath. On return, coinCollect closes the panel if coins have come in; otherwise the
// third button does.
void Scene_DressUp::playMiniStore(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == storeButtons[0]) {
        director().pushScene(Reward_Video::createScene(), Transition::fade(1.0));
    } else if (sender == storeButtons[1]) {
        director().pushScene(miniSelection::createScene(), Transition::fade(1.0));
    } else if (sender == storeButtons[2]) {
        busy = false;
        storePanel->setVisible(false);
    }
}

void Scene_DressUp::sparking() {
    // Copied into the action below, so the voice belongs to the part just applied even if another
    // category is opened later.
    const int k = currentCategory;
    sparkle->runAction(
        act::sequence(act::call([this, k] {
                          sparkle->resetSystem();
                          audio().playEffect("m_sparking.mp3");
                          // One draw serves either table by remainder: a draw of 9 gives entry 9,
                          // voice 8, for the sole, but entry 0, voice 1, for the other parts.
                          const int r = engine::random().standard();
                          const int n = k == kSole ? kSoleVoices[r % kSoleVoices.size()]
                                                   : kPartVoices[r % kPartVoices.size()];
                          audio().playEffect("m_random_" + std::to_string(n) + ".mp3");
                      }),
                      act::delay(1.0), act::call([this] { sparkle->stopSystem(); })));
}

void Scene_DressUp::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton)
        return;
    audio().playEffect("m_click.mp3");
    // Hidden at once and busy left set, so neither the arrow nor the grid reacts during the fade
    // to the counter.
    nextButton->setVisible(false);
    busy = true;
    // Winnings still waiting go in now, so the counter opens with the whole wallet.
    coinCollect(0);
    director().replaceScene(Scene_Counter::createScene(), Transition::fade(1.0));
}

// The order of the checks counts. The panels come before the busy test because busy is set while
// they are up, and testing it first would silence their hints. After that follow the bubble, the
// next arrow, the open grid and the first unfinished category.
std::optional<HintStep> Scene_DressUp::nextStep() const {
    if (backPressed)
        return std::nullopt;
    if (storePanel->isVisible()) {
        // Once it has popped into place: its close button. The video brings no coins here (it
        // returns at once), so pointing at it would only send the child round in a circle.
        if (storePanel->getNumberOfRunningActions() > 0)
            return std::nullopt;
        return HintStep::tap(HintHand::spotOf(storeButtons[2]));
    }
    if (buyPanel->isVisible()) {
        // Once it has popped into place: buy when the coins are enough, else cancel (buy would
        // only say "not enough").
        if (buyPanel->getNumberOfRunningActions() > 0)
            return std::nullopt;
        // The range test comes first so that priceOf gets only lockable items. With 70 coins, an
        // item costing 60 points the hand to buy and one costing 80 to cancel.
        const bool affordable =
            tappedItem >= kFreeItems && tappedItem < kItems && coinCount >= priceOf(tappedItem);
        return HintStep::tap(HintHand::spotOf(affordable ? buyButton : cancelButton));
    }
    if (busy)
        return std::nullopt;
    if (!designActive) {
        // The bubble takes taps once it has popped up; after the tap the set-up runs.
        if (bubbleTapped || bubbleRect.isEmpty())
            return std::nullopt;
        return HintStep::tap(bubble->getPosition());
    }
    if (std::all_of(partDone.begin(), partDone.end(), [](bool done) { return done; })) {
        if (!nextButton->isVisible())
            return std::nullopt;
        return HintStep::tap(HintHand::spotOf(nextButton));
    }
    if (categoryOpen[currentCategory]) {
        // The item just bought, or else the first, which is always free.
        const int j = tappedItem;
        // tappedItem may date from another category, so ownership is checked against the one open
        // now. If that item is locked here, the hint falls back to item 0.
        const bool owned = j < kFreeItems || purchaseValue[currentCategory][j - kFreeItems] != 0;
        return HintStep::tap(itemSpots[owned ? j : 0]);
    }
    for (int k = 0; k < kCategories; ++k)
        if (!partDone[k])
            return HintStep::tap(categorySpots[k]);
    return std::nullopt;
}

// Offers only what a touch would act on, using the same conditions as touchCategory and touchItem;
// a change to those guards has to be made here too.
void Scene_DressUp::focusChoices(std::vector<FocusChoice>& out) const {
    // A panel up or a part fading on: the touches find nothing here either.
    if (!designActive || busy || backPressed || buyPanel->isVisible() || storePanel->isVisible())
        return;
    // The open category is left out, as touchCategory ignores its button.
    for (int k = 0; k < kCategories; ++k)
        if (!categoryOpen[k])
            out.push_back({categoryButtons[k]->getBoundingBox(), {}});
    if (categoryOpen[currentCategory] && !gridResting)
        for (const Sprite* item : itemButtons[currentCategory])
            out.push_back({item->getBoundingBox(), {}});
}

// backPressed turns a second press away and also quiets the hints and focus choices. busy holds
// the touches back, and the callback handed to fadeBackToHome releases them.
void Scene_DressUp::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back || backPressed)
        return;
    busy = true;
    fadeBackToHome(*this, &Scene_Home::createScene, backPressed, [this] { busy = false; });
}
