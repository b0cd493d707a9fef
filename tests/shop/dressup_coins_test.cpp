// Coins in the shoe design scene: buying locked items, the store panel when the coins are
// short, the winnings of the mini-games arriving in the wallet, and the cheer after a part.

#include "tests/shop/dressup_fixture.h"

#include "scenes/front/Reward_Video.h"

#include <algorithm>
#include <string>

using namespace gametest;

namespace {

// Settings written since the trace position `from`, as "key=value".
std::vector<std::string> writesSince(const engine::Trace& trace, size_t from) {
    // Pass events().size() taken just before an action to get only what that action set, in order.
    // Sets that leave a value unchanged are listed too, so this shows calls to the settings and
    // not saves to the file.
    std::vector<std::string> out;
    const auto& events = trace.events();
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].event == "setting")
            out.push_back(events[i].text("key") + "=" + std::to_string(events[i].integer("value")));
    return out;
}

// Searches the whole trace and ignores the value, so false means the key has not been set at all
// since the trace began.
bool wroteKey(const engine::Trace& trace, const std::string& key) {
    for (const auto& e : trace.all("setting"))
        if (e.text("key") == key)
            return true;
    return false;
}

} // namespace

TEST_F(ShoeDesign, ShortOfCoinsTheStorePanelComesInAndNothingIsPaid) {
    // One coin under the price of 50, the closest case in which the purchase must be refused.
    d.settings().setInteger("coin", 49);
    startDesigning();
    openBuyPanel(0, 2);
    EXPECT_EQ(s->priceLabel->getString(), "50");
    EXPECT_TRUE(s->busy);

    press(s->buyButton);
    EXPECT_EQ(d.trace().count("effects_stop"), 1);
    EXPECT_EQ(sounds("m_wrong.mp3"), 1);
    // The scene stays busy while one panel replaces the other, so no tap reaches the grid in
    // between.
    EXPECT_TRUE(s->busy);
    d.advance(kPanelIn + 0.05);
    EXPECT_TRUE(s->storePanel->isVisible());
    EXPECT_FLOAT_EQ(s->storePanel->getScale(), 1.0f);
    EXPECT_EQ(s->storePanel->getPositionY(), 320);
    EXPECT_FALSE(s->buyPanel->isVisible());

    EXPECT_EQ(s->coinCount, 49);
    EXPECT_EQ(d.settings().getInteger("coin"), 49);
    EXPECT_EQ(s->coinLabel->getString(), "49");
    EXPECT_FALSE(wroteKey(d.trace(), "dress1"));
    // Items 0 and 1 are free and have no purchase slot, so item 2 is slot 0.
    EXPECT_EQ(s->purchaseValue[0][0], 0);

    // The open panel keeps the categories and items still.
    openCategory(2);
    // If this touch got through, tappedItem would become 1 and a preview would follow. It must
    // still be the 2 left by openBuyPanel, and waiting out kPreview shows that no delayed preview
    // was started either.
    touchItem(1);
    EXPECT_TRUE(s->categoryOpen[0]);
    EXPECT_FALSE(s->categoryOpen[2]);
    EXPECT_EQ(s->tappedItem, 2);
    d.advance(kPreview);
    EXPECT_EQ(s->preview->getOpacity(), 0);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// One locked item and where its purchase is saved. The number in the key is the item index minus
// one, so item 3 of category 1 is "sole2". The value saved under the key is the price paid and not
// a plain flag.
struct Purchase {
    int category;
    int item;
    const char* key;
    int price;
};

class Buying : public ShoeDesign, public ::testing::WithParamInterface<Purchase> {};

// Exactly the price in the wallet: the item is bought, the wallet empties, and the item then
// applies like a free one.
TEST_P(Buying, ExactlyThePriceBuysTheItem) {
    const Purchase& c = GetParam();
    d.settings().setInteger("coin", c.price);
    startDesigning();
    openBuyPanel(c.category, c.item);
    EXPECT_EQ(s->priceLabel->getString(), std::to_string(c.price));

    const int writes = d.settings().fileWrites();
    const size_t traced = d.trace().events().size();
    press(s->buyButton);
    // Wallet and item in one write, the wallet first.
    EXPECT_EQ(d.settings().fileWrites(), writes + 1);
    EXPECT_EQ(
        writesSince(d.trace(), traced),
        (std::vector<std::string>{"coin=0", std::string(c.key) + "=" + std::to_string(c.price)}));
    EXPECT_EQ(s->coinCount, 0);
    EXPECT_EQ(d.settings().getInteger(c.key), c.price);
    EXPECT_EQ(s->purchaseValue[c.category][c.item - 2], c.price);
    EXPECT_FALSE(s->buyPanel->isVisible());
    EXPECT_FALSE(s->priceTags[c.category][c.item - 2]->isVisible());
    EXPECT_TRUE(s->categoryOpen[c.category]);
    EXPECT_FALSE(s->busy);
    EXPECT_TRUE(s->gridResting);
    EXPECT_EQ(sounds("m_coin.mp3"), 3); // the panel rising, the flying coin, the purchase
    EXPECT_TRUE(s->flyingCoin->isVisible());
    EXPECT_EQ(s->flyingCoin->getPosition().x, s->itemSpots[c.item].x);
    EXPECT_EQ(s->flyingCoin->getPosition().y, s->itemSpots[c.item].y);

    d.advance(0.6);
    EXPECT_EQ(s->coinLabel->getString(), "0");
    EXPECT_FALSE(s->flyingCoin->isVisible());
    d.advance(0.5); // 1.1 s after buying, the grid takes taps again

    touchItem(c.item);
    EXPECT_FALSE(s->buyPanel->isVisible());
    d.advance(kPreview + 0.05);
    EXPECT_EQ(s->chosenItem[c.category], c.item);
    EXPECT_TRUE(s->partDone[c.category]);
    EXPECT_EQ(d.settings().getInteger("coin"), 0);
    EXPECT_EQ(d.settings().getInteger(c.key), c.price);
}

// The key doubles as the test's name, so each row needs a different one, made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Items, Buying,
                         ::testing::Values(Purchase{0, 2, "dress1", 50},
                                           Purchase{1, 3, "sole2", 60}, Purchase{3, 4, "heel3", 80},
                                           Purchase{4, 5, "decoration4", 100}),
                         [](const auto& info) { return std::string(info.param.key); });

// A child who taps buy and goes on tapping the same spot: the buy button lies over a card of
// the grid, which must not take those taps and open (and then buy) an item never picked. The
// grid rests for a second after a purchase: taps within it do nothing, and one a little after
// it is the child's again. Each case is a rhythm of taps, in seconds after the purchase.
class TappingBuyAgain : public ShoeDesign,
                        public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(TappingBuyAgain, BuysNothingMoreAndTheGridTakesTapsAgainAfterASecond) {
    d.settings().setInteger("coin", 282);
    startDesigning();
    openBuyPanel(4, 5);
    // Where the buy button lies over the star card (item 3) of the grid beneath.
    const engine::Rect button = s->buyButton->getBoundingBox();
    const engine::Vec2 low = s->buyPanel->convertToWorldSpace(button.origin);
    const engine::Vec2 high = s->buyPanel->convertToWorldSpace({button.maxX(), button.maxY()});
    const engine::Rect card = s->itemButtons[4][3]->getBoundingBox();
    const engine::Vec2 buy{(std::max(low.x, card.minX()) + std::min(high.x, card.maxX())) / 2,
                           (std::max(low.y, card.minY()) + std::min(high.y, card.maxY())) / 2};
    ASSERT_TRUE(card.containsPoint(buy));
    ASSERT_TRUE(buy.x > low.x && buy.x < high.x && buy.y > low.y && buy.y < high.y);
    d.tap(buy);
    const double bought = d.time();
    ASSERT_EQ(d.settings().getInteger("decoration4"), 100);
    for (double after : GetParam()) {
        d.advanceTo(bought + after);
        d.tap(buy);
        EXPECT_FALSE(s->buyPanel->isVisible()) << "tapped " << after << " s after buying";
        EXPECT_FALSE(s->busy) << "tapped " << after << " s after buying";
    }
    d.advanceTo(bought + 1.1);
    EXPECT_EQ(d.settings().getInteger("coin"), 182);
    std::vector<std::string> items;
    for (const std::string& w : settingWrites(d.trace()))
        if (w.rfind("coin=", 0) != 0 && w.rfind("COINS=", 0) != 0)
            items.push_back(w);
    EXPECT_EQ(items, std::vector<std::string>{"decoration4=100"});
    // 1.1 s after buying, the grid is the child's again: a free card tapped is put on.
    touchItem(5);
    d.advance(kPreview + 0.05);
    EXPECT_EQ(s->chosenItem[4], 5);
}

INSTANTIATE_TEST_SUITE_P(Rhythms, TappingBuyAgain,
                         ::testing::Values(std::vector<double>{0.2, 0.5, 0.9},
                                           std::vector<double>{0.4, 0.8},
                                           std::vector<double>{0.95}),
                         [](const auto& info) { return "taps" + std::to_string(info.index); });

TEST_F(ShoeDesign, BoughtItemStaysBoughtInTheNextVisit) {
    d.settings().setInteger("coin", 70);
    startDesigning();
    openBuyPanel(2, 3);
    press(s->buyButton);
    EXPECT_EQ(d.settings().getInteger("coin"), 10);

    // A second driver on the same settings directory stands for a later visit: it knows of the
    // purchase only through what the first one saved.
    engine::TestDriver later({}, d.settingsDir());
    later.run(Scene_DressUp::createScene());
    auto* again = later.layer<Scene_DressUp>();
    EXPECT_EQ(again->coinCount, 10);
    EXPECT_EQ(again->purchaseValue[2][1], 60);
}

TEST_F(ShoeDesign, CancelClosesTheBuyPanelWithoutPaying) {
    // Far more than the price, so it is the cancel and not a lack of coins that prevents the
    // payment.
    d.settings().setInteger("coin", 500);
    startDesigning();
    openBuyPanel(1, 5);
    press(s->cancelButton);
    EXPECT_FALSE(s->buyPanel->isVisible());
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(d.settings().getInteger("coin"), 500);
    EXPECT_FALSE(wroteKey(d.trace(), "sole4"));
    EXPECT_TRUE(s->priceTags[1][3]->isVisible());

    // No wait is needed before this touch: the grid rests after a purchase, not after a cancel.
    touchItem(0);
    d.advance(kPreview + 0.05);
    EXPECT_TRUE(s->partDone[1]);
}

TEST_F(ShoeDesign, WinningsMoveIntoTheWalletWithoutNeedlessWrites) {
    d.settings().setInteger("coin", 10);
    start();
    // Lets the saves made at the start pass before the baselines are taken.
    d.advance(0.5);
    const int writes = d.settings().fileWrites();
    const size_t quiet = d.trace().events().size();
    d.advance(2.0); // ten collections with nothing to move
    EXPECT_EQ(d.settings().fileWrites(), writes);
    // Each collection still sets both keys, the wallet first.
    const std::vector<std::string> unchanged = writesSince(d.trace(), quiet);
    // A collection comes every 0.2 s, so 2 s hold ten, with two sets each.
    ASSERT_EQ(unchanged.size(), 20u);
    for (size_t i = 0; i < unchanged.size(); i += 2) {
        EXPECT_EQ(unchanged[i], "coin=10");
        EXPECT_EQ(unchanged[i + 1], "COINS=0");
    }
    EXPECT_EQ(s->coinLabel->getString(), "10");

    d.settings().setInteger("COINS", 30); // a mini-game's time-up
    // Taken after the test's own set of "COINS", so the first two events that follow belong to the
    // collection.
    const size_t traced = d.trace().events().size();
    d.advance(0.2);
    EXPECT_EQ(d.settings().getInteger("coin"), 40);
    EXPECT_EQ(d.settings().getInteger("COINS"), 0);
    EXPECT_EQ(s->coinCount, 40);
    EXPECT_EQ(s->shownCoins, 40);
    EXPECT_EQ(s->coinLabel->getString(), "40");
    EXPECT_EQ(d.settings().fileWrites(), writes + 2); // the game's write and one of ours
    const std::vector<std::string> written = writesSince(d.trace(), traced);
    // At least two, because a further collection may fall within the wait; the assert also guards
    // the indexing below.
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0], "coin=40");
    EXPECT_EQ(written[1], "COINS=0");
}

class StorePanel : public ShoeDesign {
protected:
    // Short of coins for the 50-coin upper, so the store panel is up.
    void SetUp() override {
        d.settings().setInteger("coin", 49);
        startDesigning();
        openBuyPanel(1, 2);
        press(s->buyButton);
        d.advance(kPanelIn + 0.05);
        // A fatal failure in SetUp keeps the test body from running, so no test here starts
        // without the panel.
        ASSERT_TRUE(s->storePanel->isVisible());
    }
};

TEST_F(StorePanel, RewardedVideoComesBackWithEverythingAsItWas) {
    const int clicks = sounds("m_click.mp3");
    const size_t traced = d.trace().events().size();
    const double pressed = d.time();
    press(s->storeButtons[0]);
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    EXPECT_EQ(d.scene()->name(), "Reward_Video");
    d.advance(0.5 + kTick);

    EXPECT_EQ(d.director().stackDepth(), 1u);
    EXPECT_EQ(d.scene()->name(), "Scene_DressUp");
    EXPECT_FALSE(d.director().inTransition());
    const auto pops = times(d.trace(), "scene", "op", "pop");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_NEAR(pops[0] - pressed, 0.5, kTick + 1e-6);

    // The same layer as before: the video was pushed over the design scene, which was kept and not
    // built anew.
    EXPECT_EQ(d.layer<Scene_DressUp>(), s);
    EXPECT_TRUE(s->storePanel->isVisible());
    EXPECT_TRUE(s->busy);
    EXPECT_TRUE(s->categoryOpen[1]);
    EXPECT_EQ(s->coinCount, 49);
    EXPECT_EQ(s->coinLabel->getString(), "49");
    // Collections may run around the video, but with nothing won they can only repeat the old
    // values.
    for (const std::string& w : writesSince(d.trace(), traced))
        EXPECT_TRUE(w == "coin=49" || w == "COINS=0") << w;
}

TEST_F(StorePanel, MiniGameWinningsReachTheCounterSoonAfterTheHubCloses) {
    press(s->storeButtons[1]);
    d.advance(1.1);
    EXPECT_EQ(d.scene()->name(), "miniSelection");

    d.settings().setInteger("COINS", 25); // won while the design scene waits underneath
    d.advance(1.0);
    EXPECT_EQ(d.settings().getInteger("coin"), 49);
    EXPECT_EQ(s->coinLabel->getString(), "49");

    d.director().popScene();
    d.advance(0.2);
    EXPECT_EQ(d.scene()->name(), "Scene_DressUp");
    EXPECT_EQ(d.settings().getInteger("coin"), 74);
    EXPECT_EQ(d.settings().getInteger("COINS"), 0);
    EXPECT_EQ(s->coinLabel->getString(), "74");
    // The store panel, which covered the counter, has made way for the coins.
    EXPECT_FALSE(s->storePanel->isVisible());
    EXPECT_FALSE(s->busy);

    // Now rich enough: buy the upper.
    touchItem(2);
    d.advance(kPanelIn + 0.05);
    press(s->buyButton);
    EXPECT_EQ(d.settings().getInteger("coin"), 24);
    EXPECT_EQ(d.settings().getInteger("sole1"), 50);
}

TEST_F(StorePanel, CloseButtonHandsTheDesignBack) {
    press(s->storeButtons[2]);
    EXPECT_FALSE(s->storePanel->isVisible());
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(d.director().stackDepth(), 1u);
    // Item 1 is free, so the touch goes straight to the preview although the wallet is short.
    touchItem(1);
    d.advance(kPreview + 0.05);
    EXPECT_EQ(s->chosenItem[1], 1);
}

// A raw random draw and the number of the voice file it must lead to. Category 0 takes the draw
// modulo 10, the others modulo 9: draw 13 in category 0 becomes 3 and plays voice 4, while draw 17
// in category 4 becomes 8 and plays voice 8.
struct Cheer {
    int category;
    int draw;
    int voice;
};

class CheerVoice : public ShoeDesign, public ::testing::WithParamInterface<Cheer> {};

TEST_P(CheerVoice, FollowsThePartsTable) {
    const Cheer& c = GetParam();
    startDesigning();
    // Scripted after the scene has opened, so that no draw made during the opening can use it up.
    d.engine().random().scriptStandard({c.draw});
    applyItem(c.category, 0);
    d.step();
    std::vector<std::string> voices;
    // Only the voices are gathered, as other sounds play too. Comparing the whole list also fails
    // when a second voice is played.
    for (const auto& e : d.trace().all("sound"))
        if (e.text("file").rfind("m_random_", 0) == 0)
            voices.push_back(e.text("file"));
    EXPECT_EQ(voices, std::vector<std::string>{"m_random_" + std::to_string(c.voice) + ".mp3"});
    EXPECT_EQ(sounds("m_sparking.mp3"), 1);
    EXPECT_TRUE(s->sparkle->isActive());
    d.advance(1.0);
    EXPECT_FALSE(s->sparkle->isActive());
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// The sole draws modulo 10 with voices 1 and 8 twice each; the other parts modulo 9 with voice
// 8 twice.
INSTANTIATE_TEST_SUITE_P(Draws, CheerVoice,
                         ::testing::Values(Cheer{0, 0, 1}, Cheer{0, 7, 8}, Cheer{0, 8, 1},
                                           Cheer{0, 9, 8}, Cheer{0, 13, 4}, Cheer{1, 7, 8},
                                           Cheer{1, 8, 8}, Cheer{1, 9, 1}, Cheer{2, 3, 4},
                                           Cheer{3, 4, 5}, Cheer{4, 17, 8}),
                         [](const auto& info) {
                             // Category and draw together form the test's name, so no pair may
                             // appear twice in the table.
                             return "part" + std::to_string(info.param.category) + "_draw" +
                                    std::to_string(info.param.draw);
                         });
