/*
 * Shows the ladder of daily rewards, ticks the days already collected and pays the current one
 * when the button is pressed. init() loads the balance and day count that menuCloseCallback()
 * later pays from, before it queues the change to Scene_Selection. The collected flag allows one
 * payment per visit and leaving allows one exit by the back key; either of them ends the hint.
 */
#include "scenes/front/Scene_DailyBonus.h"

#include "effects/ButtonEffects.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Selection.h"
#include "state/Coins.h"
#include "state/DailyBonus.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <algorithm>

using namespace engine;

std::unique_ptr<Scene> Scene_DailyBonus::createScene() {
    return Scene::withLayer<Scene_DailyBonus>("Scene_DailyBonus");
}

bool Scene_DailyBonus::init() {
    // Touches stop here so nothing under the ladder hears them.
    enableTouches();
    enableBackKey();

    // Read once: the label and the later awardCoins() call both start from this figure.
    coinBalance = readWallet();
    addChild(Sprite::create("c_coin_menu.png"), 20)->setPosition(coinHeaderPosition);
    flyingCoin = addChild(Sprite::create("c_coin.png"), 50);
    flyingCoin->setPosition(points::kScreenCentre);

    balanceLabel = addChild(Label::create(std::to_string(coinBalance), fontFile, 32), 55);
    balanceLabel->setPosition(coinHeaderPosition + Vec2{25, 0});
    balanceLabel->setTextColor({0, 0, 0, 255});

    auto menu = Menu::create();
    collectButton = menu->addItem(
        MenuItemImage::create("c_btn_collect.png", "c_btn_collect_p.png",
                              [this](MenuItemImage* sender) { menuCloseCallback(sender); }));
    collectButton->setPosition(948, 100);
    collectButton->runAction(nudgeSideways());
    addChild(std::move(menu), 21);

    addChild(Sprite::create("sdb_bg.jpg"), 0)->setPosition(points::kScreenCentre);
    addChild(Sprite::create("sdb_name.png"), 0)->setPosition(points::kScreenCentre);

    for (int i = 0; i < kDays; ++i) {
        const auto slot = static_cast<size_t>(i);
        // With i as the z order, later days are drawn over earlier ones where they overlap.
        daySprites[slot] = addChild(Sprite::create("sdb_day_" + std::to_string(i + 1) + ".png"), i);
        daySprites[slot]->setPosition(dayPositions[slot] + Vec2{0, -40});
        tickSprites[slot] = addChild(Sprite::create("sdb_tick.png"), i);
        tickSprites[slot]->setPosition(dayPositions[slot]);
        tickSprites[slot]->setVisible(false);
    }

    dayCount = settings().getInteger(keys::kDay, 0);
    // A count of 3 ticks slots 0 to 2 and leaves slot 3 as the day to be paid. The minimum keeps
    // an oversized stored count inside the array, and a negative one ticks nothing.
    for (int i = 0; i < std::min(dayCount, kDays); ++i)
        tickSprites[static_cast<size_t>(i)]->setVisible(true);
    HintHand::attach(*this, [this] { return nextStep(); });
    return true;
}

void Scene_DailyBonus::menuCloseCallback(MenuItemImage* sender) {
    if (sender != collectButton || collected)
        return;
    // Set before paying, because the button stays on screen during the second before the scene
    // changes, and another press must not pay again.
    collected = true;
    audio().playEffect("m_click.mp3");

    // "DAY" is never written outside 0..6; a stray value pays the nearest day.
    const auto day = static_cast<size_t>(std::clamp(dayCount, 0, kDays - 1));
    flyingCoin->setPosition(dayPositions[day]);
    // The bonus marked as taken and its coins in one write: a crash keeps both or neither.
    const int arrval = settings().getInteger(keys::kArrval, 0);
    awardCoins(coinBalance, dayRewards[day], flyingCoin, balanceLabel,
               {{keys::kDbcount, 0},
                {keys::kArrval, addWithinRange(keys::kArrval, arrval, 1)},
                {keys::kDay, dayAfterCollect(dayCount)}});
    tickSprites[day]->setVisible(true);

    // The wait runs as an action of this layer, so stopAllActions() in onKeyReleased() can still
    // call the change off.
    runAction(act::sequence(act::delay(1.0), act::call([] {
                                director().replaceScene(Scene_Selection::createScene(),
                                                        Transition::fade(1.0));
                            })));
}

// Given to HintHand as a callback in init(). It points at the collect button until that is pressed
// or the player goes back.
std::optional<HintStep> Scene_DailyBonus::nextStep() const {
    if (collected || leaving)
        return std::nullopt;
    return HintStep::tap(HintHand::spotOf(collectButton));
}

void Scene_DailyBonus::onKeyReleased(KeyCode key) {
    // collected is not tested: going back after collecting is allowed, since the coins were
    // already handed to awardCoins().
    if (key != KeyCode::Back || leaving)
        return;
    leaving = true;
    // After collecting, the change to the selection is still waiting; the back key wins.
    stopAllActions();
    audio().stopAllEffects();
    audio().playEffect("m_click.mp3");
    director().replaceScene(Scene_Home::createScene(), Transition::fade(1.0));
}
