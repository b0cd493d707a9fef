// Picking up, dropping and sending back the trash and the shoes; one thing at a time.

#include "tests/shop/decoration_gestures.h"

#include "engine/core/Engine.h"

using engine::Vec2;

TEST_F(ShopCleaning, TrashGoesInAsSoonAsTheFingerReachesTheBin) {
    Scene_Decoration* s = shop();
    d.down(s->trash[0]->getPosition());
    EXPECT_TRUE(s->holdingTrash);
    EXPECT_TRUE(s->busy);
    EXPECT_EQ(sounds("m_click.mp3"), 1);

    d.move({700, 200});
    d.step();
    EXPECT_EQ(s->trash[0]->getPosition(), Vec2(700, 220)); // carried just above the finger
    EXPECT_TRUE(s->touchTrailOn);
    EXPECT_EQ(s->touchTrail->getPosition(), Vec2(700, 200));
    d.move({900, 150}); // inside the drop zone; the finger stays down
    EXPECT_FALSE(s->holdingTrash);
    EXPECT_TRUE(s->busy);

    d.advance(0.75);
    EXPECT_TRUE(s->trashBinned[0]);
    EXPECT_FALSE(s->trash[0]->isVisible());
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(sounds("m_trash.mp3"), 1);
    EXPECT_EQ(coinWrites(), std::vector<int>{3});
    d.up({900, 150});
    EXPECT_EQ(s->trash[0]->getPosition(), Vec2(968, 110)); // lifting later changes nothing
    EXPECT_FALSE(s->touchTrailOn);
    EXPECT_FALSE(s->touchTrail->isActive());
}

TEST_F(ShopCleaning, EveryAwardsCoinFliesFromTheCentreToTheCounter) {
    Scene_Decoration* s = shop();
    for (int k = 0; k < 2; ++k) {
        d.down(s->trash[k]->getPosition());
        d.move(kBin);
        d.up(kBin);
        d.advance(0.7); // binned: the coin sets off
        EXPECT_TRUE(s->flyingCoin->isVisible()) << "award " << k + 1;
        EXPECT_LT(s->flyingCoin->getPositionY(), 500) << "award " << k + 1;
        d.advance(0.6);
        EXPECT_FALSE(s->flyingCoin->isVisible());
        EXPECT_EQ(s->coinLabel->getString(), std::to_string(3 * (k + 1)));
    }
}

TEST_F(ShopCleaning, TheLastPieceSendsTheBinsOffAndBringsTheDusterButton) {
    Scene_Decoration* s = shop();
    for (int k = 0; k < 3; ++k)
        binTrash(k);
    d.down(s->trash[3]->getPosition());
    d.move(kBin);
    d.up(kBin);
    const double thrown = d.time();
    d.advanceTo(thrown + 0.7); // waits 0.1 s, rises 0.3 s, falls 0.3 s
    EXPECT_TRUE(s->trashBinned[3]);
    EXPECT_FALSE(s->trashStageDone);

    d.advanceTo(thrown + 0.7 + 1.0);
    EXPECT_EQ(s->dustbinFront->getPosition(), kBin); // the bins wait a second
    d.advanceTo(thrown + 0.7 + 1.3);
    EXPECT_EQ(s->dustbinFront->getPosition(), Vec2(1348, 120));
    EXPECT_EQ(s->dustbinBack->getPosition(), Vec2(1348, 120));
    // The dashed outline of the place to throw trash goes with them, off the floor.
    EXPECT_EQ(s->dropZone->getPosition(), Vec2(1348, 120));
    EXPECT_TRUE(s->trashStageDone);
    EXPECT_TRUE(s->dusterButtonShown);

    d.advanceTo(thrown + 0.7 + 2.3);
    EXPECT_EQ(s->dusterButton->getPositionX(), 1368); // wobbling in place for a second
    d.advanceTo(thrown + 0.7 + 3.3);
    EXPECT_EQ(s->dusterButton->getPositionX(), 968);
    EXPECT_EQ(s->vacuumButton->getPositionX(), 1368);
}

TEST_F(ShopCleaning, TrashDroppedOutsideTheBinSpinsBackHomeAndPulses) {
    Scene_Decoration* s = shop();
    dragTo(s->trash[1]->getPosition(), {600, 400});
    EXPECT_FALSE(s->holdingTrash);
    EXPECT_TRUE(s->busy); // until it is home

    d.advance(0.3);
    float spinning = s->trash[1]->getRotation();
    d.step(3);
    EXPECT_NE(s->trash[1]->getRotation(), spinning);

    d.advance(0.3);
    EXPECT_FALSE(s->busy);
    EXPECT_FALSE(s->trashBinned[1]);
    EXPECT_TRUE(coinWrites().empty());
    // Home again, bobbing, breathing and still spinning.
    EXPECT_NEAR(s->trash[1]->getPositionX(), s->trashSpots[1].x, 0.01);
    EXPECT_NEAR(s->trash[1]->getPositionY(), s->trashSpots[1].y, 10.01);
    float scale = s->trash[1]->getScale();
    d.advance(0.2);
    EXPECT_NE(s->trash[1]->getScale(), scale);

    // It can be picked up again and binned after all.
    binTrash(1);
    EXPECT_TRUE(s->trashBinned[1]);
}

TEST_F(ShopCleaning, NothingElseCanBePickedUpWhileAPieceTravelsBack) {
    Scene_Decoration* s = shop();
    dragTo(s->trash[0]->getPosition(), {400, 400});
    const int clicks = sounds("m_click.mp3");

    d.drag(s->trash[3]->getPosition(), kBin, 0.3); // still travelling back: blocked
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    EXPECT_FALSE(s->holdingTrash);
    d.advance(1.0);
    EXPECT_FALSE(s->trashBinned[3]);
    EXPECT_EQ(s->selectedIndex, 0);

    binTrash(3);
    EXPECT_TRUE(s->trashBinned[3]);
}

TEST_F(ShopCleaning, OneTouchPicksUpOneThing) {
    Scene_Decoration* s = shop();
    d.down(s->trash[2]->getPosition());
    d.step();
    // A second finger while the first one holds a piece picks up nothing.
    engine::director().touchBegan(99, s->trash[3]->getPosition());
    EXPECT_EQ(s->selectedIndex, 2);
    EXPECT_EQ(sounds("m_click.mp3"), 1);
}

class ShopShoes : public ShopCleaning {
protected:
    // Shoes can be handled once the dusting is done, before the vacuuming brings them in.
    void SetUp() override {
        ShopCleaning::SetUp();
        binAllTrash();
        dustAll();
    }
};

TEST_F(ShopShoes, AShoeOnAnotherShoesSpotGoesBackHome) {
    Scene_Decoration* s = shop();
    dragTo(s->shoeSpots[0], s->shelfSpots[1]);
    EXPECT_FALSE(s->shoePlaced[0]);
    EXPECT_TRUE(s->busy);
    d.advance(0.55);
    EXPECT_EQ(s->shoes[0]->getPositionX(), s->shoeSpots[0].x);
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(coinWrites().size(), 8u); // only the trash and the dirt so far

    // Its own spot takes it, as soon as the finger gets there.
    d.down(s->shoeSpots[0]);
    d.move(s->shelfSpots[0] + Vec2{5, 5});
    EXPECT_TRUE(s->shoePlaced[0]);
    EXPECT_FALSE(s->holdingShoe);
    EXPECT_FALSE(s->busy);
    d.advance(0.45);
    d.up(s->shelfSpots[0]);
    EXPECT_EQ(s->shoes[0]->getPosition(), s->shelfSpots[0]);
    EXPECT_EQ(coinWrites().back(), 72);
}

TEST_F(ShopShoes, ShoesAndTheMachineArePickableBeforeTheyAreShown) {
    Scene_Decoration* s = shop();
    EXPECT_EQ(s->shoes[4]->getOpacity(), 0);
    dragTo(s->shoeSpots[4] + Vec2{30, 0}, s->shelfSpots[4]);
    EXPECT_TRUE(s->shoePlaced[4]);
    d.advance(0.5);

    // The machine is still hidden, its button not yet touched.
    EXPECT_FALSE(s->machine->isVisible());
    d.down(s->machine->getPosition());
    EXPECT_TRUE(s->holdingMachine);
    d.up(s->machine->getPosition());
}

TEST_F(ShopShoes, AShoeShelvedEarlyKeepsItsShadeHiddenAndLateOnesFadeInFully) {
    Scene_Decoration* s = shop();
    // Below shoe 1, which overlaps shoe 3's home spot and would be picked first.
    dragTo(s->shoeSpots[2] + Vec2{27, -20}, s->shelfSpots[2]);
    d.advance(0.5);
    EXPECT_TRUE(s->shoePlaced[2]);

    bringIn(s->vacuumButton);
    rubAll(s->machine, s->waterSpots.data(), Scene_Decoration::kWater, kMachineReach);
    d.advance(2.6); // the machine has parked: shades shown, shoes fading in
    EXPECT_FALSE(s->shelfShades[2]->isVisible());
    EXPECT_TRUE(s->shelfShades[0]->isVisible());

    // Picked up half-way through its fade-in, shoe 1 still ends up fully visible.
    d.down(s->shoeSpots[0]);
    EXPECT_TRUE(s->holdingShoe);
    d.up(s->shoeSpots[0]);
    d.advance(1.5);
    EXPECT_EQ(s->shoes[0]->getOpacity(), 255);
    EXPECT_EQ(s->shoes[2]->getOpacity(), 255);
}

TEST_F(ShopShoes, ShoesShelvedBeforeTheVacuumingWaitForTheFloorToBeClean) {
    Scene_Decoration* s = shop();
    shelveAllShoes();
    EXPECT_TRUE(s->shoeStageDone);
    EXPECT_EQ(coinWrites().back(), 152);
    d.advance(2.0);
    EXPECT_FALSE(s->nextButton->isVisible()); // the puddles are still there

    bringIn(s->vacuumButton);
    rubAll(s->machine, s->waterSpots.data(), Scene_Decoration::kWater, kMachineReach);
    d.advance(2.6); // the machine has parked
    EXPECT_FALSE(s->nextButton->isVisible());
    d.advance(0.5);
    EXPECT_TRUE(s->nextButton->isVisible());
    EXPECT_EQ(coinWrites().back(), 182);
}

// The game going to the background while a piece is held (the finger let go while the window is
// away never reaches the game): the piece goes back as on a release outside the bin, also when a
// tap would carry it, and it can be carried as ever once the game is back.
TEST_F(ShopCleaning, APieceHeldWhenTheGameGoesAwayGoesBack) {
    struct Case {
        const char* name;
        bool easyCarry;
        Vec2 heldAt; // from the piece
    };
    for (const Case& c : {Case{"dragged part-way", false, {300, 80}},
                          Case{"held still with carrying by tap", true, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        d.settings().setInteger("parent_easy_carry", c.easyCarry ? 1 : 0);
        SetUp(); // a fresh shop
        d.trace().clear();
        Scene_Decoration* s = shop();
        const Vec2 home = s->trash[1]->getPosition();
        d.down(home);
        d.move(home + c.heldAt);
        d.step();
        ASSERT_TRUE(s->holdingTrash);
        d.director().cancelAllTouches();
        d.advance(1.0);
        EXPECT_FALSE(s->holdingTrash);
        EXPECT_FALSE(s->trashBinned[1]);
        // Back on its spot (where it bobs a few points).
        EXPECT_NEAR(s->trash[1]->getPosition().x, s->trashSpots[1].x, 1);
        EXPECT_NEAR(s->trash[1]->getPosition().y, s->trashSpots[1].y, 8);
        EXPECT_TRUE(coinWrites().empty());
        EXPECT_FALSE(s->busy);
        binTrash(1);
        d.advance(0.75);
        EXPECT_TRUE(s->trashBinned[1]);
    }
}
