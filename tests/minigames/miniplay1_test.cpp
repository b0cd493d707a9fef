// The odd-tile grid: the first grid, flipping tiles, grids finished either way, the larger
// grids from the twelfth on, the count at time-up and the shared tile table.

#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "game/GameTestSupport.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

constexpr double kPlaying = 4.0; // the countdown is over at 3.5 s

class OddTiles : public ::testing::Test {
protected:
    // Draws of the first grid: theme, pair, then the raw draws of the width and height (with
    // any redraws) and the three odd tiles.
    void open(std::initializer_list<int> draws) {
        d.engine().random().scriptStandard(draws);
        d.run(miniPlay1::createScene());
        game = d.layer<miniPlay1>();
    }
    // Fish, first pair, two by two, the odd tile at record 0.
    void openSmall() { open({0, 0, 2, 2, 0, 0, 0}); }
    void play() { d.advanceTo(kPlaying); }

    TileRecord& tile(int i, int j) { return miniPlay1::d[j + i * game->gridUp]; }
    Vec2 at(int i, int j) { return tile(i, j).tileSprite->getPosition(); }
    int oddTiles() {
        int n = 0;
        for (int k = 0; k < game->gridTiles(); ++k)
            n += !miniPlay1::d[k].showsCommon;
        return n;
    }
    int taps() {
        return d.trace().count("sound", "file", "miniGame/mg_m_tap_1.mp3") +
               d.trace().count("sound", "file", "miniGame/mg_m_tap_2.mp3");
    }
    // The draws of a finishing tap: its tap sound, then a first-pair grid of the given size
    // whose odd tiles are the given records (the self-seeding draw picks how many).
    void scriptNextGrid(int across, int up, int oddRaw, std::initializer_list<int> records) {
        std::vector<int> draws{0, 0, across, up};
        draws.insert(draws.end(), records.begin(), records.end());
        for (int v : draws)
            d.engine().random().scriptStandard({v});
        d.engine().random().scriptSelfSeeded({oddRaw});
    }
    // Finishes the current grid by tapping its only odd tile (record odd) and lets the next,
    // two by two with its odd tile at record 0, pop in.
    void finishSmallGrid(int odd) {
        scriptNextGrid(2, 2, 0, {0});
        const TileRecord& r = miniPlay1::d[odd];
        ASSERT_FALSE(r.showsCommon);
        d.tap(r.tileSprite->getPosition());
        d.advance(0.6);
    }

    engine::TestDriver d;
    miniPlay1* game = nullptr;
};

} // namespace

TEST_F(OddTiles, TheFirstGridStandsReadyDuringTheCountdown) {
    // Bears, third pair; width drawn 0 then 3, height 1 then 1 then 2; odd tiles 4, 1, 4.
    open({2, 2, 0, 1, 3, 1, 2, 4, 1, 4});
    EXPECT_EQ(game->theme, "bear");
    EXPECT_EQ(game->themeIndex, 2);
    EXPECT_EQ(game->variant, 2);
    EXPECT_EQ(game->gridAcross, 3);
    EXPECT_EQ(game->gridUp, 2);
    EXPECT_EQ(oddTiles(), 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            const TileRecord& r = tile(i, j);
            EXPECT_EQ(at(i, j), (Vec2{458.0f + 130 * i, 180.0f + 117 * j}));
            EXPECT_TRUE(r.tileSprite->isVisible());
            EXPECT_FLOAT_EQ(r.tileSprite->getScale(), 0.9f);
            const bool odd = j + i * 2 == 4 || j + i * 2 == 1;
            EXPECT_EQ(r.showsCommon, !odd);
            EXPECT_EQ(r.shownPicture, odd ? "miniGame/mg_p1_bear_6" : "miniGame/mg_p1_bear_5");
            EXPECT_EQ(r.otherPicture, odd ? "miniGame/mg_p1_bear_5" : "miniGame/mg_p1_bear_6");
            EXPECT_EQ(r.tileSprite->getTexture()->name, r.shownPicture + ".png");
        }
    for (int k = 6; k < miniPlay1::kTiles; ++k)
        EXPECT_FALSE(miniPlay1::d[k].tileSprite->isVisible()) << k;
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(OddTiles, TapsCountOnlyOnceTheCountdownIsOver) {
    openSmall();
    d.advanceTo(2.0);
    d.tap(at(0, 0));
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(tile(0, 0).showsCommon);
    play();
    d.engine().random().scriptStandard({1});
    d.tap({100, 400});
    EXPECT_EQ(d.trace().count("sound", "file", "miniGame/mg_m_tap_2.mp3"), 1);
    EXPECT_EQ(oddTiles(), 1);
}

TEST_F(OddTiles, TappingATileTwiceTurnsItBackWithoutFinishingTheGrid) {
    openSmall();
    play();
    d.tap(at(1, 1));
    EXPECT_FALSE(tile(1, 1).showsCommon);
    EXPECT_EQ(tile(1, 1).tileSprite->getTexture()->name, "miniGame/mg_p1_fish_2.png");
    EXPECT_EQ(oddTiles(), 2);
    d.advance(0.1);
    EXPECT_NEAR(tile(1, 1).tileSprite->getScale(), 1.2, 0.02);
    d.advance(0.2);
    d.tap(at(1, 1));
    EXPECT_TRUE(tile(1, 1).showsCommon);
    EXPECT_EQ(tile(1, 1).tileSprite->getTexture()->name, "miniGame/mg_p1_fish_1.png");
    EXPECT_EQ(oddTiles(), 1);
    EXPECT_EQ(game->gameCoins, 0);
    EXPECT_EQ(taps(), 2);
}

TEST_F(OddTiles, TurningTheOddTileBackFinishesTheGridForACoin) {
    openSmall();
    play();
    // The next grid: second pair, three by two, two odd tiles (records 5 and 0).
    d.engine().random().scriptStandard({0, 1, 3, 2, 5, 0});
    d.engine().random().scriptSelfSeeded({0});
    d.tap(at(0, 0));
    EXPECT_EQ(game->gameCoins, 1);
    EXPECT_EQ(game->variant, 1);
    ASSERT_EQ(game->gridAcross, 3);
    ASSERT_EQ(game->gridUp, 2);
    EXPECT_EQ(oddTiles(), 2);
    EXPECT_FALSE(tile(2, 1).showsCommon);
    EXPECT_FALSE(tile(0, 0).showsCommon);
    EXPECT_EQ(tile(1, 0).shownPicture, "miniGame/mg_p1_fish_3");
    EXPECT_EQ(tile(0, 0).shownPicture, "miniGame/mg_p1_fish_4");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(at(i, j), (Vec2{408.0f + 130 * i, 180.0f + 117 * j}));
            EXPECT_TRUE(tile(i, j).tileSprite->isVisible());
            EXPECT_EQ(tile(i, j).tileSprite->getScale(), 0.0f);
        }
    EXPECT_EQ(d.trace().count("sound", "file", "m_coin.mp3"), 1);
    d.advance(0.6);
    EXPECT_FLOAT_EQ(tile(1, 0).tileSprite->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(tile(2, 1).tileSprite->getScale(), 1.0f);
    EXPECT_EQ(game->coinCounter->getString(), "1");
    EXPECT_TRUE(d.trace().all("setting").empty());
}

TEST_F(OddTiles, TurningEveryCommonTileToTheOddOneFinishesTheGridToo) {
    openSmall();
    play();
    d.tap(at(0, 1));
    d.tap(at(1, 0));
    EXPECT_EQ(game->gameCoins, 0);
    EXPECT_EQ(oddTiles(), 3);
    scriptNextGrid(2, 2, 0, {2});
    d.tap(at(1, 1));
    EXPECT_EQ(game->gameCoins, 1);
    EXPECT_EQ(oddTiles(), 1);
    EXPECT_FALSE(miniPlay1::d[2].showsCommon);
}

TEST_F(OddTiles, TheTwelfthGridIsThreeOrFourTilesEachWay) {
    openSmall();
    play();
    for (int grid = 1; grid <= 10; ++grid) {
        finishSmallGrid(0);
        ASSERT_EQ(game->gameCoins, grid);
        ASSERT_EQ(game->gridTiles(), 4);
    }
    // The eleventh finished grid: the raw draws 4 and 4 would be redrawn for a small grid.
    d.engine().random().scriptStandard({0, 0, 4, 4, 0, 1, 2, 3});
    d.engine().random().scriptSelfSeeded({0});
    d.tap(at(0, 0));
    EXPECT_EQ(game->gameCoins, 11);
    ASSERT_EQ(game->gridAcross, 4);
    ASSERT_EQ(game->gridUp, 4);
    EXPECT_EQ(oddTiles(), 4);
    EXPECT_EQ(at(0, 0), (Vec2{358, 120}));
    EXPECT_EQ(at(3, 3), (Vec2{358 + 390, 120 + 351}));
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(miniPlay1::d[k].tileSprite->isVisible()) << k;
}

namespace {

struct OddCountCase {
    int size;
    int across, up;
    int low, high;
};

void PrintTo(const OddCountCase& c, std::ostream* os) {
    *os << "size " << c.size << ", " << c.across << " x " << c.up;
}

class OddTileCount : public OddTiles, public ::testing::WithParamInterface<OddCountCase> {};

} // namespace

// The self-seeding draw picks how many odd draws a new grid gets, within bounds that grow with
// the grid; distinct draws show the count.
TEST_P(OddTileCount, StaysWithinTheBoundsOfTheGridsSize) {
    const OddCountCase& c = GetParam();
    openSmall();
    play();
    for (const auto& [raw, expected] :
         {std::pair{c.high - c.low, c.high}, {c.high - c.low + 1, c.low}}) {
        std::vector<int> draws{0, c.across, c.up};
        for (int k = 0; k < expected; ++k)
            draws.push_back(k);
        for (int v : draws)
            d.engine().random().scriptStandard({v});
        d.engine().random().scriptSelfSeeded({raw});
        game->MakeGrid(c.size);
        ASSERT_EQ(game->gridTiles(), c.across * c.up);
        EXPECT_EQ(oddTiles(), expected) << "raw draw " << raw;
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, OddTileCount,
                         ::testing::Values(OddCountCase{4, 2, 2, 1, 2}, OddCountCase{4, 3, 2, 2, 3},
                                           OddCountCase{4, 3, 3, 3, 5}, OddCountCase{5, 3, 3, 3, 6},
                                           OddCountCase{5, 4, 3, 3, 8},
                                           OddCountCase{5, 4, 4, 4, 11}));

TEST_F(OddTiles, TimeUpShowsARandomCountPlusTwicePerCoinAndRefusesTaps) {
    openSmall();
    play();
    finishSmallGrid(0);
    finishSmallGrid(0);
    d.advanceTo(62.9);
    d.engine().random().scriptStandard({17});
    d.advanceTo(63.1);
    EXPECT_EQ(game->finalCount, 7 + 2 * 2);
    EXPECT_EQ(game->countLabel->getString(), "11");
    EXPECT_EQ(game->coinsLabel->getString(), "2");
    EXPECT_EQ(d.settings().getInteger("COINS"), 2);
    const int before = taps();
    d.tap(at(0, 0));
    EXPECT_EQ(taps(), before);
    EXPECT_FALSE(tile(0, 0).showsCommon);
    EXPECT_TRUE(tile(0, 0).tileSprite->isVisible());
}

TEST_F(OddTiles, TheTileTableNeverOutlivesTheSceneThatFilledIt) {
    openSmall();
    play();
    d.tap({998, 590});
    d.advance(1.2);
    ASSERT_NE(d.layer<miniSelection>(), nullptr);
    EXPECT_EQ(miniPlay1::tableOwner, nullptr);
    for (const TileRecord& r : miniPlay1::d)
        EXPECT_EQ(r.tileSprite, nullptr);
}

TEST_F(OddTiles, AReplayTakesTheTableOverAndTheOldSceneLeavesItAlone) {
    openSmall();
    d.advanceTo(63.9);
    d.engine().random().scriptStandard({1, 1, 3, 3, 2, 2, 2});
    d.tap({548, 140});
    d.advance(1.5);
    miniPlay1* again = d.layer<miniPlay1>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, game);
    EXPECT_EQ(miniPlay1::tableOwner, again);
    EXPECT_EQ(again->theme, "khumbi");
    for (const TileRecord& r : miniPlay1::d) {
        ASSERT_NE(r.tileSprite, nullptr);
        EXPECT_EQ(r.tileSprite->getParent(), again);
    }
}
