// The soak's coin bookkeeping check must see the faults it is there for: a table of short
// traces, each a launch's settings as the game would write them, good and bad.
#include "game/soak_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Replays short tables of scene changes and settings writes through a CoinLedger and compares
// whether it found a fault with what each row expects. A row starts from stored values, and each
// step may send a scene event, a setting event or both, the scene first so that the write is
// judged on the new screen. The launch is then ended, which brings out half-finished batches. A
// separate test covers missing files.
struct Step {
    std::string scene; // a scene event first when not empty
    std::string key;
    int value = 0;
    // Steps that leave this out share 1.0 and so count as one batch. The ledger compares times
    // exactly: the second write at 1.2 in TransferCutInTwoWrites is enough for a fault.
    double t = 1.0;
};

struct Case {
    const char* name;
    // What is in storage before the first step; the ledger reads a key that is not here as 0.
    std::map<std::string, int> stored;
    std::vector<Step> steps;
    bool faulty;
};

// The value is widened to int64_t so that the field holds the integer type the ledger asks for
// with integer().
engine::TraceEvent setting(const Step& s) {
    return {s.t, "setting", {{"key", s.key}, {"value", int64_t{s.value}}}};
}

class CoinLedgerCases : public testing::TestWithParam<Case> {};

TEST_P(CoinLedgerCases, FindsExactlyTheBadBookkeeping) {
    const Case& c = GetParam();
    // runningScene stays unset, so the ledger skips comparing a rise of "COINS" with the winnings
    // held by the game's frame. Only the scene name and the number of time-up writes are judged.
    CoinLedger ledger(c.stored);
    for (const Step& s : c.steps) {
        // Any op but "pop" starts a new visit, even under the same name, and clears its award and
        // time-up counts. TheNextCleanPaysAgain and TheReplayPaysAgain depend on this; an empty
        // scene continues the current visit.
        if (!s.scene.empty())
            ledger.onEvent({s.t, "scene", {{"op", std::string("replace")}, {"name", s.scene}}});
        // A step may only change the scene. BonusAfterTheSceneChangedAway does so to make the
        // bonus scene the previous one, whose awards the ledger still accepts.
        if (!s.key.empty())
            ledger.onEvent(setting(s));
    }
    // Must come before the check: a payment still waiting for its second half becomes a fault only
    // here, as in PurchaseWithoutTheItem.
    ledger.endLaunch();
    EXPECT_EQ(!ledger.faults().empty(), c.faulty)
        << (ledger.faults().empty() ? "no fault" : ledger.faults().front());
}

// Coin values are wallet totals, so each award is the difference from the step before. AWholeClean
// adds 4 x 3, 7 x 10 and 5 x 20, which is 182, the most one visit may pay; the last row reaches
// 182 in another order and then adds 10 more. In AnAwardOnAnOlderWallet the wallet goes 49 + 25 =
// 74, then 49 + 3 = 52: the ledger sees -22, which is neither an award nor a price.
INSTANTIATE_TEST_SUITE_P(
    Traces, CoinLedgerCases,
    testing::Values(
        Case{"CleaningAwards", {}, {{"Scene_Decoration", "coin", 3}, {"", "coin", 13}}, false},
        Case{"AWholeClean",
             {},
             {{"Scene_Decoration", "coin", 3},
              {"", "coin", 6},
              {"", "coin", 9},
              {"", "coin", 12},
              {"", "coin", 22},
              {"", "coin", 32},
              {"", "coin", 42},
              {"", "coin", 52},
              {"", "coin", 62},
              {"", "coin", 72},
              {"", "coin", 82},
              {"", "coin", 102},
              {"", "coin", 122},
              {"", "coin", 142},
              {"", "coin", 162},
              {"", "coin", 182}},
             false},
        Case{"ASixthShoePaid",
             {},
             {{"Scene_Decoration", "coin", 20},
              {"", "coin", 40},
              {"", "coin", 60},
              {"", "coin", 80},
              {"", "coin", 100},
              {"", "coin", 120}},
             true},
        Case{"TheNextCleanPaysAgain",
             {},
             {{"Scene_Decoration", "coin", 20},
              {"", "coin", 40},
              {"", "coin", 60},
              {"", "coin", 80},
              {"", "coin", 100},
              {"Scene_Decoration", "coin", 120}},
             false},
        Case{"TheBonusPaidTwice", {}, {{"Scene_DailyBonus", "coin", 100}, {"", "coin", 200}}, true},
        Case{"AwardOfTheWrongSize", {}, {{"Scene_Decoration", "coin", 4}}, true},
        Case{"AwardInASceneThatGivesNone", {}, {{"Scene_Home", "coin", 3}}, true},
        Case{"BonusAfterTheSceneChangedAway",
             {},
             {{"Scene_DailyBonus", "", 0}, {"Scene_Selection", "coin", 100}},
             false},
        Case{"Transfer",
             {{"coin", 10}, {"COINS", 7}},
             {{"Scene_DressUp", "coin", 17}, {"", "COINS", 0}},
             false},
        Case{"TransferThatKeepsTheWinnings",
             {{"coin", 10}, {"COINS", 7}},
             {{"Scene_DressUp", "coin", 17}, {"", "COINS", 7}},
             true},
        Case{"TransferOfDoubleTheWinnings",
             {{"coin", 10}, {"COINS", 7}},
             {{"Scene_DressUp", "coin", 24}, {"", "COINS", 0}},
             true},
        Case{"WinningsDroppedWithoutTransfer",
             {{"COINS", 7}},
             {{"Scene_DressUp", "COINS", 0}},
             true},
        Case{"TransferCutInTwoWrites",
             {{"coin", 10}, {"COINS", 7}},
             {{"Scene_DressUp", "coin", 17, 1.0}, {"", "COINS", 0, 1.2}},
             true},
        Case{
            "Purchase", {{"coin", 100}}, {{"Scene_DressUp", "coin", 40}, {"", "sole2", 60}}, false},
        Case{"PurchaseOfAnItemAlreadyBought",
             {{"coin", 100}, {"sole2", 60}},
             {{"Scene_DressUp", "coin", 40}, {"", "sole2", 60}},
             true},
        Case{"PurchaseAtTheWrongPrice",
             {{"coin", 100}},
             {{"Scene_DressUp", "coin", 40}, {"", "sole2", 80}},
             true},
        Case{"PurchaseWithoutTheItem", {{"coin", 100}}, {{"Scene_DressUp", "coin", 40}}, true},
        Case{"ItemUnlockedForFree", {}, {{"Scene_DressUp", "heel3", 50}}, true},
        Case{"WalletBelowZero", {{"coin", 30}}, {{"Scene_DressUp", "coin", -20}}, true},
        Case{"MiniGameWinnings", {}, {{"miniPlay2", "COINS", 9}}, false},
        Case{
            "WinningsPaidTwiceInOneGame", {}, {{"miniPlay2", "COINS", 9}, {"", "COINS", 18}}, true},
        Case{"NothingWonButPaidTwice", {}, {{"miniPlay3", "COINS", 0}, {"", "COINS", 0}}, true},
        Case{"TheReplayPaysAgain",
             {},
             {{"miniPlay2", "COINS", 9}, {"miniPlay2", "COINS", 18}},
             false},
        Case{"WinningsOutsideTheGames", {}, {{"miniSelection", "COINS", 9}}, true},
        Case{"NothingToMoveIn",
             {{"coin", 5}},
             {{"Scene_DressUp", "coin", 5}, {"", "COINS", 0}},
             false},
        Case{"UnchangedWinningsWrittenAnywhere", {}, {{"Scene_Home", "COINS", 0}}, false},
        Case{"AWalletWriteThatPaysNothing", {{"coin", 5}}, {{"Scene_Home", "coin", 5}}, true},
        // The counter's copy was read before 25 coins of winnings moved in.
        Case{"AnAwardOnAnOlderWallet",
             {{"coin", 49}, {"COINS", 25}},
             {{"Scene_DressUp", "coin", 74}, {"", "COINS", 0}, {"Scene_Counter", "coin", 52, 2.0}},
             true},
        // An award on a copy that is one award behind leaves the wallet where it was.
        Case{"AnAwardLostOnACopyOneAwardBehind",
             {{"coin", 40}},
             {{"Scene_Counter", "coin", 43}, {"", "coin", 43, 2.0}},
             true},
        Case{"ACleaningVisitPayingMoreThanAWholeClean",
             {},
             {{"Scene_Decoration", "coin", 20},
              {"", "coin", 40},
              {"", "coin", 60},
              {"", "coin", 80},
              {"", "coin", 100},
              {"", "coin", 110},
              {"", "coin", 120},
              {"", "coin", 130},
              {"", "coin", 140},
              {"", "coin", 150},
              {"", "coin", 160},
              {"", "coin", 170},
              {"", "coin", 173},
              {"", "coin", 176},
              {"", "coin", 179},
              {"", "coin", 182},
              {"", "coin", 192}},
             true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A missing file is a fault by itself, with no coins involved. The size is asserted, not just
// expected, so that faults()[0] is not read from an empty list.
TEST(CoinLedger, AMissingFileIsAFault) {
    CoinLedger ledger({});
    ledger.onEvent({0.5, "missing", {{"file", std::string("sh_bg.jpg")}}});
    ASSERT_EQ(ledger.faults().size(), 1u);
    EXPECT_NE(ledger.faults()[0].find("sh_bg.jpg"), std::string::npos);
}

} // namespace
