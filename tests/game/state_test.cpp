/*
 * Pins down the rules for the values the game keeps in its settings store: coins, served orders,
 * the daily bonus count and the range of each key. Tests that need the store build their own
 * TestDriver, put integers straight into its settings, call the rule and read the settings back,
 * some also checking the trace or the count of file writes. The scene's wallet copy is passed by
 * reference, so the wallet tests check copy and store together. The pure rules run on tables of
 * cases without a driver.
 */
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "game/GameTestSupport.h"
#include "state/Coins.h"
#include "state/DailyBonus.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"
#include "state/LevelProgress.h"

#include <gtest/gtest.h>

#include <climits>

using namespace gametest;

TEST(Wallet, AnAwardChangesTheCopyFliesTheCoinAndWritesTheWallet) {
    engine::TestDriver d;
    engine::Layer* layer = runEmptyLayer(d);
    auto* coin = layer->addChild(engine::Sprite::create("c_coin.png"));
    auto* label = layer->addChild(engine::Label::create("40", "f_MarkerFelt.ttf", 32));
    d.settings().setInteger("coin", 40);
    // Drops the setup write from the trace; otherwise the exact list expected below would also
    // hold coin=40.
    d.trace().clear();

    int copy = readWallet();
    EXPECT_EQ(copy, 40);
    EXPECT_EQ(awardCoins(copy, 20, coin, label), 60);
    EXPECT_EQ(copy, 60);
    EXPECT_EQ(settingWrites(d.trace()), std::vector<std::string>{"coin=60"});
    EXPECT_EQ(soundTimes(d.trace(), "m_coin.mp3").size(), 1u);
    EXPECT_TRUE(coin->isVisible());

    // Payments go through the same function with a negative amount: 60 - 50 leaves 10.
    awardCoins(copy, -50, coin, label); // a purchase
    EXPECT_EQ(copy, 10);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 10);
    // Store and copy are right at once, but the label is only checked after 0.6 s of game time.
    d.advance(0.6);
    EXPECT_EQ(label->getString(), "10");
}

TEST(Wallet, PendingMiniGameCoinsMoveIntoTheWalletInOneWrite) {
    engine::TestDriver d;
    d.settings().setIntegers({{"coin", 20}, {"COINS", 30}});
    // Counted after the setup write, so the difference below is the move alone. Emptying COINS and
    // raising coin in one file write means no saved file holds the winnings in both places or in
    // neither.
    const int writesBefore = d.settings().fileWrites();
    int copy = 20;
    EXPECT_TRUE(absorbPendingCoins(copy));
    EXPECT_EQ(copy, 50);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 50);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
    EXPECT_EQ(d.settings().fileWrites(), writesBefore + 1);

    // The return value tells the caller whether its copy changed; an empty COINS must not cost a
    // file write.
    EXPECT_FALSE(absorbPendingCoins(copy)); // nothing pending: no refresh, no write
    EXPECT_EQ(copy, 50);
    EXPECT_EQ(d.settings().fileWrites(), writesBefore + 1);
}

// The wallet may change under a scene that read it earlier (winnings moving in during a fade):
// every payment starts from what is stored at that moment, never from the scene's copy.
TEST(Wallet, EveryPaymentStartsFromTheStoredWalletNotAnOlderCopy) {
    engine::TestDriver d;
    engine::Layer* layer = runEmptyLayer(d);
    auto* coin = layer->addChild(engine::Sprite::create("c_coin.png"));
    auto* label = layer->addChild(engine::Label::create("49", "f_MarkerFelt.ttf", 32));
    d.settings().setInteger("coin", 49);
    int copy = readWallet();
    d.settings().setInteger("coin", 74); // changed meanwhile

    // 74 stored + 3 = 77. Paying from the stale copy of 49 would give 52 and lose the 25 coins
    // that arrived meanwhile.
    EXPECT_EQ(awardCoins(copy, 3, coin, label), 77);
    EXPECT_EQ(copy, 77);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 77);
    d.advance(0.6);
    EXPECT_EQ(label->getString(), "77");

    // The copy still says 77 here, so 100 can only come from the stored 90 + 10.
    d.settings().setIntegers({{"coin", 90}, {"COINS", 10}});
    EXPECT_TRUE(absorbPendingCoins(copy));
    EXPECT_EQ(copy, 100);
    EXPECT_EQ(d.settings().getInteger("coin", 0), 100);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
}

TEST(Wallet, APurchasePaysFromTheStoredWalletInTheSameWriteAsItsItem) {
    struct Case {
        int copy, stored, price;
        bool bought;
        int after;
    };
    // The stored amount decides, and the copy is brought in line even when the purchase is
    // refused: copy 100, stored 40, price 50 buys nothing and leaves the copy at 40. A price equal
    // to the wallet is affordable and leaves 0.
    const Case cases[] = {{100, 60, 50, true, 10},  // the copy is richer than the store
                          {100, 40, 50, false, 40}, // the store is short: nothing is paid
                          {10, 80, 80, true, 0},    // the copy is poorer than the store
                          {50, 50, 50, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copy " << c.copy << " stored " << c.stored);
        engine::TestDriver d;
        engine::Layer* layer = runEmptyLayer(d);
        auto* coin = layer->addChild(engine::Sprite::create("c_coin.png"));
        auto* label = layer->addChild(engine::Label::create("0", "f_MarkerFelt.ttf", 32));
        d.settings().setInteger("coin", c.stored);
        const int writes = d.settings().fileWrites();
        d.trace().clear();
        int copy = c.copy;
        EXPECT_EQ(buyWithCoins(copy, "heel2", c.price, coin, label), c.bought);
        EXPECT_EQ(copy, c.after);
        EXPECT_EQ(d.settings().getInteger("coin", 0), c.after);
        // The item's key holds the price paid rather than a plain flag, and stays 0 after a
        // refusal.
        EXPECT_EQ(d.settings().getInteger("heel2", 0), c.bought ? c.price : 0);
        EXPECT_EQ(d.settings().fileWrites(), writes + (c.bought ? 1 : 0));
        EXPECT_EQ(soundTimes(d.trace(), "m_coin.mp3").size(), c.bought ? 1u : 0u);
    }
}

TEST(LevelProgress, OpenLevelsFollowTheOrdersServed) {
    // One level more than the orders served, held between 1 and 10: 3 opens 4, while 10 and 25
    // both open 10 and a negative count still opens the first.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {3, 4}, {9, 10}, {10, 10}, {25, 10}};
    for (auto [lock, open] : cases)
        EXPECT_EQ(openLevels(lock), open) << "lock " << lock;
}

TEST(LevelProgress, AFullCycleIsShownOnceThenStartsAgain) {
    engine::TestDriver d;
    d.settings().setInteger("lock", 10);
    // This read has a side effect: at 10 it returns the full count but stores 0, so a caller must
    // keep the result, as a second read would find the cycle restarted.
    EXPECT_EQ(readLevelLockForSelection(), 10);
    EXPECT_EQ(d.settings().getInteger("lock", 0), 0);

    // Below a full cycle the read must leave the store alone, hence the empty list of setting
    // events.
    d.settings().setInteger("lock", 3);
    d.trace().clear();
    EXPECT_EQ(readLevelLockForSelection(), 3);
    EXPECT_TRUE(d.trace().all("setting").empty());
}

TEST(LevelProgress, ServedOrdersCountUpAndWrapAfterTen) {
    engine::TestDriver d;
    struct Case {
        int before;
        int after;
        bool wrapped;
    };
    // The tenth order stores 10 without reporting a wrap; the order after it goes to 0 and returns
    // true. A count above ten, such as 14, wraps the same way.
    const Case cases[] = {{0, 1, false}, {9, 10, false}, {10, 0, true}, {14, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        d.settings().setInteger("lock", c.before);
        EXPECT_EQ(countServedOrder(), c.wrapped);
        EXPECT_EQ(d.settings().getInteger("lock", 0), c.after);
    }
}

TEST(DailyBonusRule, DueWhenTheCountMeetsTheEntryOfTheBonusesCollected) {
    struct Case {
        int dbcount, arrval;
        bool due;
    };
    // The count must equal the entry exactly: with one bonus collected, 3 is due but 2 is not. An
    // ARRVAL of -1 or 7 is never due here, whatever the count.
    const Case cases[] = {{0, 0, true},  {1, 0, false}, {3, 1, true},  {2, 1, false},
                          {0, 1, false}, {4, 2, true},  {8, 6, true},  {7, 6, false},
                          {8, 7, false}, {0, 7, false}, {0, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isBonusDue(c.dbcount, c.arrval), c.due)
            << "DBCOUNT " << c.dbcount << " ARRVAL " << c.arrval;
}

TEST(DailyBonusRule, ALaunchCountsUpToTheDueValueAndNoFurther) {
    struct Case {
        int arrval, before, after;
    };
    // Since being due needs an exact match, counting past the entry would lose an uncollected
    // bonus: with ARRVAL 1 the count goes 2 to 3 and then stays at 3. With ARRVAL 7 or 12 nothing
    // is left to count towards, so the value is unchanged.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {1, 2, 3}, {1, 3, 3}, {2, 3, 4},
                          {6, 7, 8}, {6, 8, 8}, {7, 0, 0}, {7, 8, 8}, {12, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ARRVAL " << c.arrval << " DBCOUNT " << c.before);
        engine::TestDriver d;
        d.settings().setIntegers({{"ARRVAL", c.arrval}, {"DBCOUNT", c.before}});
        countLaunchTowardsBonus();
        EXPECT_EQ(d.settings().getInteger("DBCOUNT", 0), c.after);
    }
}

// Days count from 0, so the seventh is 6. INT_MAX checks that the limit holds without overflowing
// on the added one.
TEST(DailyBonusRule, TheLadderStopsAtItsSeventhDay) {
    EXPECT_EQ(dayAfterCollect(0), 1);
    EXPECT_EQ(dayAfterCollect(5), 6);
    EXPECT_EQ(dayAfterCollect(6), 6);
    EXPECT_EQ(dayAfterCollect(INT_MAX), 6);
}

// Categories count from 0 and items from 1. These strings are the saved names, so changing a
// prefix would orphan items already bought.
TEST(Keys, DesignItemKeysFollowTheirStoredPrefixes) {
    EXPECT_EQ(keys::designItemKey(0, 1), "dress1");
    EXPECT_EQ(keys::designItemKey(1, 4), "sole4");
    EXPECT_EQ(keys::designItemKey(4, 2), "decoration2");
}

// Sums near the int limits must neither overflow nor leave the key's range.
TEST(KeyRanges, SumsStayInsideEachKeysRange) {
    struct Case {
        const char* key;
        int stored, delta, expected;
    };
    // A stored value may already be out of range, so the result is held to the key's limits even
    // for a delta of 0 or a sum that would overflow int. A key without a range of its own still
    // stops at INT_MAX and INT_MIN.
    const Case cases[] = {
        {"coin", 999999990, 20, 999999999},
        {"coin", INT_MAX, 1, 999999999},
        {"coin", 30, -50, 0},
        {"coin", INT_MIN, -1, 0},
        {"coin", 999999999, 0, 999999999},
        {"COINS", 999999000, 5000, 999999999},
        {"COINS", INT_MAX, INT_MAX, 999999999},
        {"DAY", 6, 1, 6},
        {"DAY", INT_MAX, 1, 6},
        {"lock", 10, 1, 11},
        {"lock", INT_MAX, 1, 11},
        {"ARRVAL", INT_MAX, 1, INT_MAX},
        {"not a game key", INT_MAX, 1, INT_MAX},
        {"not a game key", INT_MIN, -1, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addWithinRange(c.key, c.stored, c.delta), c.expected)
            << c.key << " " << c.stored << " + " << c.delta;
}

// A store written from outside (by hand, or with --set) with values at the int limits: once
// the game has started every key is back in its range, and the awards that follow stay there.
TEST(KeyRanges, TheGamesStoreClampsValuesFromOutside) {
    engine::TestDriver d;
    d.settings().setIntegers(
        {{"coin", INT_MAX}, {"COINS", INT_MIN}, {"DAY", INT_MAX}, {"lock", INT_MAX}});
    applyKeyRanges(d.settings());
    EXPECT_EQ(d.settings().getInteger("coin"), 999999999);
    EXPECT_EQ(d.settings().getInteger("COINS"), 0);
    EXPECT_EQ(d.settings().getInteger("DAY"), 6);
    EXPECT_EQ(d.settings().getInteger("lock"), 11);

    // The ranges also hold for values set after applyKeyRanges, not just for those it found in the
    // store.
    d.settings().setInteger("coin", -5);
    EXPECT_EQ(d.settings().getInteger("coin"), 0);
    d.settings().setInteger("COINS", INT_MAX);
    // COINS reads as 999999999 by now, so the plain sum would be 1999999997: it fits an int but
    // exceeds the wallet's cap.
    int copy = 999999998;
    d.settings().setInteger("coin", copy);
    absorbPendingCoins(copy);
    EXPECT_EQ(copy, 999999999);
    // The clamp left lock at 11, which is past a full cycle, so this order wraps it to 0.
    EXPECT_TRUE(countServedOrder());
    EXPECT_EQ(d.settings().getInteger("lock"), 0);
}

TEST(Wallet, AnAwardAtTheCapKeepsTheWalletFull) {
    engine::TestDriver d;
    engine::Layer* layer = runEmptyLayer(d);
    auto* coin = layer->addChild(engine::Sprite::create("c_coin.png"));
    auto* label = layer->addChild(engine::Label::create("0", "f_MarkerFelt.ttf", 32));
    d.settings().setInteger("coin", INT_MAX); // a store from before the cap
    int copy = readWallet();
    EXPECT_EQ(awardCoins(copy, 20, coin, label), 999999999);
    EXPECT_EQ(d.settings().getInteger("coin"), 999999999);
    // The payment starts from the capped amount: 999999999 - 50 = 999999949.
    EXPECT_EQ(awardCoins(copy, -50, coin, label), 999999949);
}
