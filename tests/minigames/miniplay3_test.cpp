// Tool sorting: the boxes and the column at creation, a correct and a wrong swipe, the lock
// between sorts, the coin on every second sort, the upper boxes at the sixth, and a whole game.

#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay3.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using gametest::kTick;

namespace {

constexpr Vec2 kSelector{548, 180};
constexpr Vec2 kLeft{318, 320};
constexpr Vec2 kRight{778, 320};
constexpr Vec2 kTopHome{998, 590};

// Box tools 3, 5, 0 (after a second 3 is drawn again) and 7; the column's box indices from
// slot 1 up: left, right, left, left, right, right, left, right, then boxes 3 and 4.
const std::initializer_list<int> kBoxesAndColumn = {3, 5, 3, 0, 7, 0, 1, 0, 0, 1, 1, 0, 1, 2, 3};

class ToolSorting : public ::testing::Test {
protected:
    void open() {
        d.engine().random().scriptStandard(kBoxesAndColumn);
        d.run(miniPlay3::createScene());
        game = d.layer<miniPlay3>();
    }
    void play() { d.advanceTo(3.6); }
    static Vec2 zoneFor(int box) { return box == 0 || box == 2 ? kLeft : kRight; }
    static Vec2 otherZone(int box) { return box == 0 || box == 2 ? kRight : kLeft; }
    // Touches the selector and swipes the current tool into its own zone; the finger stays
    // down.
    void swipeRight() {
        d.down(kSelector);
        d.move(zoneFor(game->currentTool()->getTag()));
    }
    // A correct sort from touch to lift, with the next tool drawn as box index next.
    void sortOnce(int next = 0) {
        d.engine().random().scriptStandard({next});
        const Vec2 zone = zoneFor(game->currentTool()->getTag());
        swipeRight();
        d.up(zone);
        d.advance(0.35);
        ASSERT_FALSE(game->swipeLocked);
    }
    int fails() { return d.trace().count("sound", "file", "miniGame/mg_m_fail.mp3"); }

    engine::TestDriver d;
    miniPlay3* game = nullptr;
};

} // namespace

TEST_F(ToolSorting, TwoOfFourDifferentBoxesShowAndTheColumnStandsInTheMiddle) {
    open();
    EXPECT_EQ(game->boxTools, (std::array<int, 4>{3, 5, 0, 7}));
    const std::vector<std::string> boxPictures = {"3", "5", "0", "7"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(game->boxes[k]->getTexture()->name,
                  "miniGame/mg_p3_box_tool_" + boxPictures[k] + ".png");
        EXPECT_EQ(game->boxes[k]->getPosition(), miniPlay3::kBoxSpots[k]);
        EXPECT_FLOAT_EQ(game->boxes[k]->getScale(), k < 2 ? 1.0f : 0.0f) << k;
    }
    const std::array<int, 10> tags = {0, 1, 0, 0, 1, 1, 0, 1, 2, 3};
    for (int s = 0; s < 10; ++s) {
        const engine::Sprite* tool = game->tools[s];
        EXPECT_EQ(tool->getTag(), tags[s]) << s;
        EXPECT_EQ(tool->getTexture()->name, miniPlay3::toolPicture(game->boxTools[tags[s]]));
        EXPECT_EQ(tool->getPosition(), miniPlay3::kSlotSpots[s]);
        EXPECT_EQ(tool->getLocalZOrder(), 5);
    }
    EXPECT_EQ(game->leftZone->getOpacity(), 0);
    EXPECT_EQ(game->rightZone->getOpacity(), 0);
    EXPECT_EQ(game->selector->getPosition(), kSelector);

    // The decoration: grass standing at the bottom edge, leaves hanging from the top; all but
    // the first blade sway.
    EXPECT_EQ(game->grass[0]->getNumberOfRunningActions(), 0u);
    for (int k = 1; k < 13; ++k)
        EXPECT_EQ(game->grass[k]->getNumberOfRunningActions(), 1u) << k;
    EXPECT_EQ(game->grass[8]->getPosition(), (Vec2{498, -5}));
    EXPECT_EQ(game->grass[8]->getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_EQ(game->leaves[3]->getPosition(), (Vec2{928, 640}));
    EXPECT_EQ(game->leaves[3]->getAnchorPoint(), (Vec2{0.5f, 1}));
    EXPECT_EQ(game->leaves[3]->getLocalZOrder(), 6);
    d.advance(1.2);
    EXPECT_NEAR(game->leaves[3]->getRotation(), 1.0f, 1e-3);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(ToolSorting, NothingIsTakenBeforeTheCountdownEndsOrOffTheSelector) {
    open();
    d.advanceTo(3.0);
    d.down(kSelector);
    d.move(kLeft);
    d.up(kLeft);
    play();
    d.down({548, 320}); // the slot-2 tool, not the selector
    d.move(kLeft);
    d.up(kLeft);
    d.advance(0.5);
    EXPECT_EQ(game->points, 0);
    EXPECT_EQ(game->dragging, 0);
    EXPECT_EQ(game->currentTool(), game->tools[0]);
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_click.mp3"), 0);
}

TEST_F(ToolSorting, ACorrectSwipeThrowsTheToolIntoItsBoxAndTheColumnMovesDown) {
    open();
    play();
    d.engine().random().scriptStandard({3});
    d.down(kSelector);
    EXPECT_EQ(game->dragging, 1);
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_click.mp3"), 1);
    d.move({440, 250}); // on the way: not in a zone yet
    EXPECT_FLOAT_EQ(game->tools[0]->getScale(), 1.1f);
    EXPECT_FALSE(game->swipeLocked);
    d.move({400, 260});
    EXPECT_TRUE(game->swipeLocked);
    d.step();
    EXPECT_EQ(game->points, 2);
    EXPECT_EQ(game->gameCoins, 0);
    d.step(3);
    // Flying down to box 1 and turning.
    EXPECT_LT(game->tools[0]->getPositionX(), 548);
    EXPECT_LT(game->tools[0]->getPositionY(), 180);
    EXPECT_NE(game->tools[0]->getRotation(), 0.0f);
    EXPECT_GT(game->boxes[0]->getScale(), 1.0f);

    d.advance(0.35);
    EXPECT_EQ(game->columnOrder, (std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(game->currentTool(), game->tools[1]);
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(game->tools[s + 1]->getPosition(), miniPlay3::kSlotSpots[s]) << s;
    // The thrown tool is back above the screen as a new tool for box 4.
    EXPECT_GT(game->tools[0]->getPositionY(), 2000);
    EXPECT_EQ(game->tools[0]->getTag(), 3);
    EXPECT_EQ(game->tools[0]->getTexture()->name, "miniGame/mg_p3_tool_7.png");
    EXPECT_FLOAT_EQ(game->boxes[0]->getScale(), 1.0f);
    // The finger is still down, but one touch sorts once.
    d.move(kRight);
    d.move(kLeft);
    d.step();
    EXPECT_EQ(game->points, 2);
    d.up(kLeft);
    EXPECT_EQ(fails(), 0);
}

TEST_F(ToolSorting, AWrongSwipeBlinksTheToolWhereItStandsAndScoresNothing) {
    open();
    play();
    d.down(kSelector);
    d.move(kRight); // tool 1 belongs to box 1, on the left
    EXPECT_TRUE(game->swipeLocked);
    EXPECT_EQ(fails(), 1);
    bool hidden = false;
    for (int i = 0; i < 12; ++i) {
        d.step();
        hidden = hidden || !game->tools[0]->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(game->tools[0]->isVisible());
    EXPECT_FALSE(game->swipeLocked);
    EXPECT_EQ(game->dragging, 0);
    EXPECT_EQ(game->points, 0);
    EXPECT_EQ(game->currentTool(), game->tools[0]);
    EXPECT_EQ(game->tools[0]->getPosition(), kSelector);
    d.up(kRight);
    EXPECT_FLOAT_EQ(game->tools[0]->getScale(), 1.0f);

    // A new touch sorts it the right way.
    d.down(kSelector);
    d.move(kLeft);
    d.step();
    EXPECT_EQ(game->points, 2);
    EXPECT_EQ(fails(), 1);
}

struct LockCase {
    const char* name;
    int sortsBefore; // the first tool goes left, the second right
    double lockedFor;
};

class SortLock : public ToolSorting, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SortLock, TheNextSwipeWaitsLongerAfterALeftSortThanAfterARightOne) {
    open();
    play();
    for (int i = 0; i < GetParam().sortsBefore; ++i)
        sortOnce();
    const double swiped = d.time();
    swipeRight();
    d.step();
    ASSERT_EQ(game->points, 2 * (GetParam().sortsBefore + 1));
    while (game->swipeLocked)
        d.step();
    EXPECT_NEAR(d.time() - swiped, GetParam().lockedFor, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Side, SortLock,
                         ::testing::Values(LockCase{"Left", 0, 0.2},
                                           LockCase{"Right", 1, 0.1 + kTick}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolSorting, LiftingAfterTheAdvanceRescalesTheNewToolAndTheThrownOneIsBackToSize) {
    open();
    play();
    swipeRight();
    d.advance(0.15);
    EXPECT_EQ(game->currentTool(), game->tools[1]);
    d.up(kLeft);
    EXPECT_FLOAT_EQ(game->tools[1]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(game->tools[0]->getScale(), 1.0f);
}

TEST_F(ToolSorting, EverySecondSortEarnsACoinAndTheSixthBringsTheUpperBoxes) {
    open();
    play();
    const std::array<int, 6> coins = {0, 1, 1, 2, 2, 3};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_FLOAT_EQ(game->boxes[2]->getScale(), 0.0f);
        sortOnce();
        EXPECT_EQ(game->points, 2 * (n + 1));
        EXPECT_EQ(game->gameCoins, coins[n]);
    }
    EXPECT_EQ(d.trace().count("sound", "file", "m_coin.mp3"), 3);
    d.advance(0.2);
    EXPECT_EQ(game->coinCounter->getString(), "3");
    EXPECT_FLOAT_EQ(game->boxes[2]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(game->boxes[3]->getScale(), 1.0f);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
}

TEST_F(ToolSorting, ToolsForTheUpperBoxesAreSortedByTheirSide) {
    open();
    play();
    // Slots 9 and 10 hold tools for boxes 3 and 4: they reach the bottom after eight sorts.
    for (int n = 0; n < 8; ++n)
        sortOnce(n % 4);
    EXPECT_EQ(game->currentTool(), game->tools[8]);
    EXPECT_EQ(game->currentTool()->getTag(), 2);
    d.down(kSelector);
    d.move(kLeft);
    d.step();
    EXPECT_EQ(game->points, 18);
    // Into the spot of box 3, up on the left.
    d.advance(0.05);
    EXPECT_LT(game->tools[8]->getPositionX(), 548);
    EXPECT_GT(game->tools[8]->getPositionY(), 180);
    d.up(kLeft);
    d.advance(0.4);
    EXPECT_EQ(game->currentTool()->getTag(), 3);
    d.down(kSelector);
    d.move(kLeft);
    EXPECT_EQ(fails(), 1);
}

TEST_F(ToolSorting, AWholeGameEndsTheDragAndPaysItsCoins) {
    d.settings().setInteger("COINS", 4);
    open();
    play();
    for (int n = 0; n < 4; ++n)
        sortOnce();
    d.advanceTo(62.9);
    d.down(kSelector);
    EXPECT_EQ(game->dragging, 1);
    d.advanceTo(63.0);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->dragging, 0);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 6);
    EXPECT_EQ(game->countLabel->getString(), "8");
    EXPECT_EQ(game->coinsLabel->getString(), "2");
    d.move(zoneFor(game->currentTool()->getTag()));
    d.up(kLeft);
    d.down(kSelector);
    d.step();
    EXPECT_EQ(game->points, 8);
    EXPECT_EQ(game->dragging, 0);
}

TEST_F(ToolSorting, TheTopHomeButtonLeavesTheGameRunningThroughTheFade) {
    open();
    play();
    d.advanceTo(62.5);
    d.tap(kTopHome);
    EXPECT_TRUE(game->isScheduled("timer"));
    EXPECT_EQ(game->grass[1]->getNumberOfRunningActions(), 1u);
    d.advance(0.6);
    EXPECT_EQ(game->grass[1]->getNumberOfRunningActions(), 1u);
    d.advance(1.0);
    EXPECT_EQ(gametest::replacements(d.trace()), (std::vector<std::string>{"miniSelection"}));
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
    EXPECT_EQ(gametest::messageTimes(d.trace(), "showSlot2").size(), 0u);
}

TEST_F(ToolSorting, OpenedFromTheHubItsCoinsWaitThereAfterTheGame) {
    d.run(miniSelection::createScene());
    d.advance(2.5);
    d.engine().random().scriptStandard(kBoxesAndColumn);
    d.tap(d.layer<miniSelection>()->gameButtonSpots[2]);
    d.advance(1.6);
    game = d.layer<miniPlay3>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->boxTools, (std::array<int, 4>{3, 5, 0, 7}));
    d.advance(3.5);
    ASSERT_TRUE(game->running);
    sortOnce();
    sortOnce();
    d.advance(60);
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 1);
    EXPECT_EQ(game->countLabel->getString(), "4");
    d.tap({388, 130});
    d.advance(1.3);
    miniSelection* hub = d.layer<miniSelection>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->coinCounter->getString(), "1");
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// The throw runs a tick after the swipe, and the frame's timer runs before it: a sort swiped
// on the very last tick completes after time-up and must pay and show nothing, so the header,
// the panel and "COINS" agree.
TEST_F(ToolSorting, ASortSwipedOnTheLastTickPaysAndShowsNothing) {
    open();
    play();
    sortOnce(); // 2 points: the next sort would earn a coin
    d.advanceTo(61.5);
    while (game->secondsLeft > 1)
        d.step();
    // The timer comes once a second: time is up on the 60th tick from here.
    d.step(59);
    ASSERT_TRUE(game->running);
    d.engine().random().scriptStandard({0});
    swipeRight();
    d.step();
    ASSERT_FALSE(game->running);
    d.advance(1.0);
    EXPECT_EQ(game->points, 2);
    EXPECT_EQ(game->gameCoins, 0);
    EXPECT_EQ(game->coinCounter->getString(), "0");
    EXPECT_EQ(game->coinsLabel->getString(), "0");
    EXPECT_EQ(game->countLabel->getString(), "2");
    EXPECT_EQ(d.settings().getInteger("COINS", 0), 0);
    EXPECT_EQ(game->currentTool()->getPosition(), miniPlay3::kSlotSpots[0]); // not thrown
}
