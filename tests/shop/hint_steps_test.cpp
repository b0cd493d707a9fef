// The hint hand's choice of step in the shop scenes: following the hints alone leads through
// each scene, in the order a child needs, and the states in between point where they should.

#include "game/hint_follower.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/front/Scene_Selection.h"
#include "shop/counter_fixture.h"
#include "shop/decoration_gestures.h"
#include "shop/dressup_fixture.h"
#include "state/Keys.h"
#include "state/Points.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::Vec2;
using gametest::followHints;

namespace {

bool near(Vec2 a, Vec2 b, float within = 0.5f) {
    return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
}

// The steps as names, a run of the same name kept once, and how often each name came.
struct Route {
    std::vector<std::string> order;
    std::map<std::string, int> counts;

    void add(const std::string& name) {
        if (order.empty() || order.back() != name)
            order.push_back(name);
        ++counts[name];
    }
};

} // namespace

TEST_F(ShopCleaning, FollowingTheHintsCleansTheShopAndLeavesThroughTheCompletionScreen) {
    // What the hints may point at, taken while the scene is there.
    const Scene_Decoration* s = shop();
    const auto dirt = s->dirtSpots;
    const auto water = s->waterSpots;
    const auto shelves = s->shelfSpots;
    const Vec2 bin = s->dustbinPoint;
    const Vec2 dusterButton{968, 340}, vacuumButton{968, 170}, next{978, 520};
    const Vec2 completionNext = points::kBannerNext; // the banner lands on the whole screen

    Route route;
    std::vector<HintStep> rubs;
    for (const HintStep& h : followHints<Scene_Decoration>(d, "Scene_Decoration")) {
        auto onto = [&](const auto& spots, Vec2 offset) {
            for (Vec2 spot : spots)
                if (near(h.to, spot + offset))
                    return true;
            return false;
        };
        const bool tap = h.kind == HintStep::Kind::Tap;
        if (!tap && near(h.to, bin))
            route.add("trash to the bin");
        else if (tap && near(h.from, dusterButton))
            route.add("duster button");
        else if (!tap && onto(dirt, kDusterReach))
            route.add("dust"), rubs.push_back(h);
        else if (tap && near(h.from, vacuumButton))
            route.add("vacuum button");
        else if (!tap && onto(water, kMachineReach))
            route.add("vacuum");
        else if (!tap && onto(shelves, Vec2{}))
            route.add("shoe to its shelf");
        else if (tap && near(h.from, next, 11))
            route.add("next");
        else if (tap && near(h.from, completionNext))
            route.add("completion's next");
        else
            route.add("elsewhere");
    }
    const std::vector<std::string> expected = {
        "trash to the bin", "duster button",     "dust", "vacuum button",
        "vacuum",           "shoe to its shelf", "next", "completion's next"};
    EXPECT_EQ(route.order, expected);
    EXPECT_EQ(route.counts["trash to the bin"], Scene_Decoration::kTrash);
    EXPECT_EQ(route.counts["shoe to its shelf"], Scene_Decoration::kShoes);
    EXPECT_LE(route.counts["dust"], Scene_Decoration::kDirt);
    EXPECT_EQ(gametest::replacements(d.trace()), std::vector<std::string>{"Scene_Selection"});
    EXPECT_EQ(d.settings().getInteger(keys::kSelectionLock, 0), 1);

    // The duster is first carried, from where it stands, to the patch nearest to it.
    ASSERT_FALSE(rubs.empty());
    EXPECT_TRUE(near(rubs[0].to, Vec2{848, 270} + kDusterReach));
    EXPECT_TRUE(near(rubs[0].from, {768, 230}, 11));
}

TEST_F(ShopCleaning, NoHintWhileAPieceIsHeldOrOnItsWay) {
    Scene_Decoration* s = shop();
    ASSERT_TRUE(s->nextStep());
    d.down(s->trashSpots[0]);
    d.step();
    EXPECT_FALSE(s->nextStep()); // held
    d.move({600, 400});
    d.step();
    d.up({600, 400});
    d.step();
    EXPECT_FALSE(s->nextStep()); // travelling home
    d.advance(0.6);
    ASSERT_TRUE(s->nextStep());
    EXPECT_TRUE(near(s->nextStep()->from, s->trashSpots[0]));

    // The last piece binned: nothing while the bins leave and the duster button slides in.
    for (int k = 0; k < Scene_Decoration::kTrash; ++k)
        binTrash(k);
    EXPECT_FALSE(s->nextStep());
    d.advance(3.5);
    ASSERT_TRUE(s->nextStep());
    EXPECT_EQ(s->nextStep()->kind, HintStep::Kind::Tap);
}

TEST_F(ShoeDesign, FollowingTheHintsDesignsAShoeAndGoesOnToTheCounter) {
    start();
    const Vec2 bubble = s->bubble->getPosition(), firstItem = s->itemSpots[0], next{128, 520};
    const auto categories = s->categorySpots;
    Route route;
    for (const HintStep& h : followHints<Scene_DressUp>(d, "Scene_DressUp")) {
        std::string name = "elsewhere";
        if (near(h.from, bubble))
            name = "bubble";
        for (size_t k = 0; k < categories.size(); ++k)
            if (near(h.from, categories[k]))
                name = "category " + std::to_string(k + 1);
        if (near(h.from, firstItem))
            name = "item";
        if (near(h.from, next, 11))
            name = "next arrow";
        route.add(name);
    }
    const std::vector<std::string> expected = {"bubble", "category 1", "item", "category 2",
                                               "item",   "category 3", "item", "category 4",
                                               "item",   "category 5", "item", "next arrow"};
    EXPECT_EQ(route.order, expected);
    EXPECT_EQ(gametest::replacements(d.trace()), std::vector<std::string>{"Scene_Counter"});
}

TEST_F(ShoeDesign, TheBuyAndStorePanelsPointAtTheWayOn) {
    d.settings().setInteger(keys::kCoin, 50);
    startDesigning();
    d.advance(0.3); // the wallet read
    openBuyPanel(0, 2);
    ASSERT_TRUE(s->nextStep());
    EXPECT_TRUE(near(s->nextStep()->from, HintHand::spotOf(s->buyButton))) << "50 is enough";

    // Bought: the hand points at the item to put it on.
    press(s->buyButton);
    d.step();
    ASSERT_FALSE(s->buyPanel->isVisible());
    ASSERT_TRUE(s->nextStep());
    EXPECT_EQ(s->nextStep()->from, s->itemSpots[2]);

    // Short of coins: buy would only say so; the hand points at cancel.
    d.advance(Scene_DressUp::kGridRestAfterPurchase);
    openBuyPanel(0, 3);
    ASSERT_TRUE(s->nextStep());
    EXPECT_TRUE(near(s->nextStep()->from, HintHand::spotOf(s->cancelButton)));

    // Buying anyway brings the store panel: once it is in, the hand points at its close button.
    press(s->buyButton);
    d.step();
    EXPECT_FALSE(s->nextStep()) << "the store panel is still coming in";
    d.advance(kPanelIn + 0.05);
    ASSERT_TRUE(s->storePanel->isVisible());
    ASSERT_TRUE(s->nextStep());
    EXPECT_TRUE(near(s->nextStep()->from, HintHand::spotOf(s->storeButtons[2])));
    press(s->storeButtons[2]);
    EXPECT_FALSE(s->storePanel->isVisible());
}

TEST_F(CheckoutCounter, FollowingTheHintsChecksOutAndGoesBackToTheLevels) {
    const Vec2 light = fingerOnLight(), cardMachine = counter()->cardMachine->getPosition();
    Route route;
    for (const HintStep& h : followHints<Scene_Counter>(d, "Scene_Counter")) {
        if (h.kind == HintStep::Kind::Drag && near(h.to, light))
            route.add("bag to the scanner");
        else if (h.kind == HintStep::Kind::Drag && near(h.to, cardMachine))
            route.add("note to the card machine");
        else if (h.kind == HintStep::Kind::Tap && near(h.from, {1010, 560}, 11))
            route.add("next arrow");
        else
            route.add("elsewhere");
    }
    const std::vector<std::string> expected = {"bag to the scanner", "note to the card machine",
                                               "next arrow"};
    EXPECT_EQ(route.order, expected);
    EXPECT_EQ(route.counts["note to the card machine"], Scene_Counter::kNotes);
    d.advance(1.5);
    EXPECT_EQ(gametest::replacements(d.trace()), std::vector<std::string>{"Scene_Level_Selection"});
}

TEST_F(CheckoutCounter, NoHintUntilTheBagHasSlidInNorWhileTheReceiptPrints) {
    Scene_Counter* s = counter();
    d.advanceTo(3.9);
    EXPECT_FALSE(s->nextStep());
    arrive();
    ASSERT_TRUE(s->nextStep());
    carryBagToLight();
    for (int f = 0; f < 60 * 5 && !s->notesShown; ++f) {
        EXPECT_FALSE(s->nextStep());
        d.step();
    }
    EXPECT_TRUE(s->nextStep());
}
