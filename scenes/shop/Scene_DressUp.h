#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The shoe design activity. A customer walks in with a wished-for shoe in a thought bubble;
// after the bubble tap the stool, the foot, the side bar and the five part categories (sole,
// upper, design, heel, decoration) come in. The child opens a category, picks one of its six
// items and watches the part fade onto the shoe. Items 3 to 6 of each category cost coins
// (buy panel) or send the child to the store panel (rewarded video, mini-games). Once all five
// parts have been chosen the next arrow leads to the checkout counter.
class Scene_DressUp : public engine::Layer {
public:
    static constexpr int kCategories = 5;
    static constexpr int kItems = 6;
    // Items 0 and 1 of each category are free; items 2..5 are bought.
    static constexpr int kFreeItems = 2;
    static constexpr int kLockable = kItems - kFreeItems;
    static constexpr int kStoreButtons = 3;
    static constexpr int kWishShoes = 10;
    // After a purchase the grid under the panel rests this long: the same spot tapped again
    // (the buy button lies over a card) must not pick the card beneath.
    static constexpr double kGridRestAfterPurchase = 1.0;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // Every 0.2 s: moves the mini-game winnings ("COINS") into the wallet.
    void coinCollect(float elapsed);
    // The buy panel's buy and cancel buttons.
    void buyCoin(engine::MenuItemImage* sender);
    // The store panel's three buttons: rewarded video, mini-games, close.
    void playMiniStore(engine::MenuItemImage* sender);
    // Sparkles and a cheer for the part of the current category.
    void sparking();
    // The next arrow.
    void MenuCloseCallback(engine::MenuItemImage* sender);
    // What the hint hand shows while nothing moves: the customer's bubble, a category not
    // yet chosen, an item of the open one, the buy button of an open buy panel (its cancel
    // button when the coins are short), the store panel's close button, the next arrow.
    std::optional<HintStep> nextStep() const;
    // What a child with keys or a switch can choose, as a finger can: every category but the
    // open one, and every item of the open one (the hint points at only one of each).
    void focusChoices(std::vector<engine::FocusChoice>& out) const;

    // Price of lockable item j (2..5), in coins.
    static int priceOf(int item);

    // --- fixed tables ---------------------------------------------------------------------------
    std::array<engine::Vec2, kCategories> categorySpots{
        {{988, 520}, {988, 420}, {988, 320}, {988, 220}, {988, 120}}};
    std::array<engine::Vec2, kItems> itemSpots{
        {{548, 420}, {698, 420}, {848, 420}, {548, 220}, {698, 220}, {848, 220}}};
    // In the store panel's own coordinates.
    std::array<engine::Vec2, kStoreButtons> storeButtonSpots{{{548, 440}, {548, 240}, {838, 580}}};
    engine::Vec2 coinCounterSpot{548, 580};
    std::string counterFont = "f_DalelandsUncialCondensed.otf";
    std::string priceFont = "f_MarkerFelt.ttf";

    // --- nodes (owned by the scene graph) -----------------------------------------------------
    engine::Sprite* buyPanel = nullptr;
    engine::MenuItemImage* buyButton = nullptr;
    engine::MenuItemImage* cancelButton = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* storePanel = nullptr;
    std::array<engine::MenuItemImage*, kStoreButtons> storeButtons{};
    engine::Menu* nextMenu = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::Sprite* customer = nullptr;
    engine::Sprite* sideBar = nullptr;
    engine::Sprite* barOverlay = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* stool = nullptr;
    engine::Sprite* foot = nullptr;
    engine::Sprite* bubble = nullptr;
    std::array<engine::Sprite*, kWishShoes> wishShoes{};
    // Sole, upper, design, heel, decoration, by category.
    std::array<engine::Sprite*, kCategories> partSprites{};
    // The chosen part fades in here before the part sprite takes it.
    engine::Sprite* preview = nullptr;
    std::array<engine::Sprite*, kCategories> categoryButtons{};
    std::array<std::array<engine::Sprite*, kItems>, kCategories> itemButtons{};
    // Tags of the lockable items 2..5, indexed by item − 2.
    std::array<std::array<engine::Sprite*, kLockable>, kCategories> priceTags{};
    engine::Sprite* flyingCoin = nullptr;
    engine::Sprite* coinHeader = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::ParticleSystem* touchTrail = nullptr;

    // --- hit rectangles -------------------------------------------------------------------------
    // Empty until the bubble has popped up.
    engine::Rect bubbleRect;
    std::array<engine::Rect, kCategories> categoryRects{};
    std::array<engine::Rect, kItems> itemRects{};

    // --- scene state ----------------------------------------------------------------------------
    int coinCount = 0;
    int shownCoins = 0;
    // Stored value of each lockable item's key: 0 locked, otherwise the price paid.
    std::array<std::array<int, kLockable>, kCategories> purchaseValue{};
    int wishIndex = 0;
    bool busy = false;
    bool bubbleTapped = false;
    bool designActive = false;
    int slideIndex = -1;
    int currentCategory = 0;
    std::array<bool, kCategories> categoryOpen{};
    int tappedItem = 0;
    std::array<int, kCategories> chosenItem{};
    std::array<bool, kCategories> partDone{};
    bool touchTrailOn = false;
    bool backPressed = false;
    // True for a moment after a purchase: the grid takes no taps.
    bool gridResting = false;

private:
    void buildBuyPanel();
    void buildStorePanel();
    void buildNextArrow();
    void buildShop();
    void buildButtons();
    void buildCoinCounter();

    void popUpBubble();
    void takeBubbleRect();
    void tapBubble(engine::Vec2 p);
    void walkOff();
    void bringFootIn();
    void bringBarIn();
    void slideInBar();
    void slideInNextCategory();

    void touchCategory(engine::Vec2 p);
    void touchItem(engine::Vec2 p);
    void openCategory(int k);
    void closeGrid();
    void applyItem(int j);
    void applyStep();
    // False, with nothing paid, when the wallet is short of the price.
    bool buyTappedItem();
};
