// A whole clean of the shop, played the way a child plays it, stage by stage.

#include "tests/shop/decoration_gestures.h"

#include "engine/core/Engine.h"

using engine::Vec2;

namespace {

// Takes any range of bools; an empty one counts as all set.
bool allOf(const auto& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

} // namespace

TEST_F(ShopCleaning, StartsInTheTrashStageWithEverythingInPlace) {
    Scene_Decoration* s = shop();
    EXPECT_EQ(s->coinLabel->getString(), "0");
    EXPECT_EQ(d.trace().count("message", "text", "cacheSlot3"), 1);
    for (int k = 0; k < Scene_Decoration::kShoes; ++k) {
        // The shoes are hidden by opacity, not by visibility, and already stand on their spots;
        // they turn opaque once the vacuuming is done.
        EXPECT_EQ(s->shoes[k]->getOpacity(), 0) << "shoe " << k + 1;
        EXPECT_EQ(s->shoes[k]->getPosition(), s->shoeSpots[k]);
        EXPECT_FALSE(s->shelfShades[k]->isVisible());
    }
    EXPECT_FALSE(s->duster->isVisible());
    EXPECT_FALSE(s->machine->isVisible());
    // Both tool buttons wait at the same place, x 1368. Each moves to x 968 when its stage opens,
    // the duster's after the trash and the vacuum's after the dusting.
    EXPECT_EQ(s->dusterButton->getPosition(), Vec2(1368, 120));
    EXPECT_EQ(s->vacuumButton->getPosition(), Vec2(1368, 120));
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_FALSE(s->completeBanner->isVisible());
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(ShopCleaning, ReadsTheWalletAtCreation) {
    // Has to come before createScene(), since the wallet is read when the scene is made. The shop
    // from the fixture's own start is replaced by the second run.
    d.settings().setInteger("coin", 40);
    d.run(Scene_Decoration::createScene());
    d.step();
    EXPECT_EQ(shop()->coinCount, 40);
    EXPECT_EQ(shop()->coinLabel->getString(), "40");
}

TEST_F(ShopCleaning, LaterStagesStayShutUntilTheirTurn) {
    Scene_Decoration* s = shop();
    // Scrubbing a dirt patch with the finger, or dragging a shoe, does nothing yet.
    d.drag(s->dirtSpots[0] + Vec2{-20, 0}, s->dirtSpots[0] + Vec2{20, 0}, 0.4);
    dragTo(s->shoeSpots[0], s->shelfSpots[0]);
    d.step(30);
    // Full opacity means that the scrubbing took nothing off the patch.
    EXPECT_EQ(s->dirtOpacity[0], 255);
    EXPECT_FALSE(s->shoePlaced[0]);
    EXPECT_FALSE(s->busy);

    // The duster is not out before its button has been touched.
    binAllTrash();
    // The trash is binned, so the dusting stage is open, yet a drag from where the duster stands
    // must not pick it up until its button has been tapped.
    d.drag(s->duster->getPosition(), s->dirtSpots[0] + kDusterReach, 0.4);
    EXPECT_FALSE(s->holdingDuster);
    EXPECT_EQ(s->dirtOpacity[0], 255);
}

TEST_F(ShopCleaning, AFullCleanEarns182CoinsStageByStageAndUnlocksDesign) {
    Scene_Decoration* s = shop();

    binAllTrash();
    EXPECT_TRUE(allOf(s->trashBinned));
    EXPECT_TRUE(s->trashStageDone);
    EXPECT_EQ(s->dustbinFront->getPosition(), Vec2(1348, 120));
    EXPECT_EQ(s->dusterButton->getPosition().x, 968);
    // Four pieces at 3 coins each, written one at a time and not as one sum at the end of the
    // stage.
    EXPECT_EQ(coinWrites(), (std::vector<int>{3, 6, 9, 12}));

    dustAll();
    EXPECT_TRUE(s->dustingDone);
    EXPECT_FALSE(s->vacuumingDone);
    // A used tool's button stays on the screen, dimmed from 255 to 130.
    EXPECT_EQ(s->dusterButton->getOpacity(), 130);
    EXPECT_EQ(s->duster->getPosition(), Vec2(1548, 320));
    EXPECT_EQ(s->vacuumButton->getPosition().x, 968);

    vacuumAll();
    EXPECT_TRUE(s->vacuumingDone);
    EXPECT_EQ(s->vacuumButton->getOpacity(), 130);
    for (int k = 0; k < Scene_Decoration::kShoes; ++k) {
        EXPECT_EQ(s->shoes[k]->getOpacity(), 255) << "shoe " << k + 1;
        EXPECT_TRUE(s->shelfShades[k]->isVisible());
    }
    EXPECT_EQ(sounds("m_btn.mp3"), 5);

    // The last shoe is left out of the loop so that its release can be timed exactly.
    for (int k = 0; k < Scene_Decoration::kShoes - 1; ++k)
        dragTo(s->shoeSpots[k], s->shelfSpots[k]);
    d.down(s->shoeSpots[4]);
    // No step lies between press, move and release, so the shoe must count as placed even when the
    // whole gesture falls within one frame.
    d.move(s->shelfSpots[4]); // a quick flick straight onto its spot
    const double lastShoe = d.time();
    d.up(s->shelfSpots[4]);
    EXPECT_TRUE(s->shoeStageDone);
    // The checks at 0.45 s and 0.55 s bracket the half-second delay of the arrow; both are
    // measured from the release, so the time spent on earlier stages does not matter.
    d.advanceTo(lastShoe + 0.45);
    EXPECT_FALSE(s->nextButton->isVisible()); // it comes half a second after the last shoe
    d.advanceTo(lastShoe + 0.55);
    EXPECT_TRUE(s->nextButton->isVisible());
    d.advance(0.5);
    for (int k = 0; k < Scene_Decoration::kShoes; ++k) {
        EXPECT_EQ(s->shoes[k]->getPosition(), s->shelfSpots[k]) << "shoe " << k + 1;
        EXPECT_FALSE(s->shelfShades[k]->isVisible());
    }
    EXPECT_TRUE(s->nextButton->isVisible());

    // Trash, dirt, water and shoes, in that order, each award written as it came.
    EXPECT_EQ(coinWrites(),
              (std::vector<int>{3, 6, 9, 12, 22, 32, 42, 52, 62, 72, 82, 102, 122, 142, 162, 182}));
    // 4 pieces of trash at 3, 7 patches of dirt and water at 10 and 5 shoes at 20: 12 + 70 + 100 =
    // 182.
    EXPECT_EQ(d.settings().getInteger("coin"), 182);
    EXPECT_EQ(s->coinLabel->getString(), "182");
    // Placing the last shoe does not unlock anything yet; that waits for the tap on the arrow.
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 0);

    d.tap(s->nextButton->getPosition());
    // Read with no time advanced since the tap: the unlock is saved at once, which is why leaving
    // during the celebration cannot lose it.
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 1);
    EXPECT_FALSE(s->nextButton->isVisible());
    EXPECT_TRUE(s->busy);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

TEST_F(ShopCleaning, TheNextButtonStartsTheCelebrationAndTheBannerDropsIn) {
    cleanWholeShop();
    Scene_Decoration* s = shop();
    const double tapped = d.time();
    d.tap(s->nextButton->getPosition());

    // Silent at 0.55 s and played once by 0.65 s, which pins the start of the celebration to about
    // 0.6 s after the tap.
    d.advanceTo(tapped + 0.55);
    EXPECT_EQ(sounds("m_scene_done.mp3"), 0);
    d.advanceTo(tapped + 0.65);
    EXPECT_EQ(sounds("m_scene_done.mp3"), 1);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot3"), 1);
    EXPECT_TRUE(s->celebration->isActive());

    // 5.0 s after the tap in all, by which time the banner must have come to rest at its final
    // position.
    d.advanceTo(tapped + 0.6 + 3.0 + 1.4);
    EXPECT_TRUE(s->completeBanner->isVisible());
    EXPECT_EQ(s->completeBanner->getPosition(), Vec2(548, 320));
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 1);
    // The shop underneath stays locked while the banner is up.
    EXPECT_TRUE(s->busy);
}
