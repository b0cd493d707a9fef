// The duster and the vacuum machine: bringing them in, rubbing patches away, taking them off.

#include "tests/shop/decoration_gestures.h"

#include "engine/core/Engine.h"

using engine::Vec2;

class ShopDusting : public ShopCleaning {
protected:
    void SetUp() override {
        ShopCleaning::SetUp();
        binAllTrash();
    }
};

TEST_F(ShopDusting, TheDusterButtonBringsTheDusterOutAfterAPause) {
    Scene_Decoration* s = shop();
    EXPECT_EQ(s->dusterButton->getPosition().x, 968);
    d.tap(s->dusterButton->getPosition());
    EXPECT_TRUE(s->dusterPending);
    EXPECT_TRUE(s->busy);
    EXPECT_TRUE(s->duster->isVisible());
    EXPECT_EQ(s->dusterButton->getRotation(), 0);

    // Not ready yet: the duster cannot be taken.
    d.step(20);
    d.down(s->duster->getPosition());
    EXPECT_FALSE(s->holdingDuster);
    d.up(s->duster->getPosition());

    d.advanceTo(d.time() + 0.1);
    EXPECT_TRUE(s->dusterOut);
    EXPECT_FALSE(s->busy);
    d.down(s->duster->getPosition());
    EXPECT_TRUE(s->holdingDuster);
    EXPECT_EQ(s->duster->getRotation(), 0);
}

TEST_F(ShopDusting, APatchFadesByTenAContactAndGoesAtThe23rd) {
    Scene_Decoration* s = shop();
    bringIn(s->dusterButton);
    d.down(s->duster->getPosition());
    scrub(s->dirtSpots[1], kDusterReach, 22);
    EXPECT_EQ(s->dirtOpacity[1], 35);
    EXPECT_EQ(s->dirt[1]->getOpacity(), 35);
    EXPECT_FALSE(s->dirtCleared[1]);
    EXPECT_EQ(coinWrites().size(), 4u);
    EXPECT_EQ(s->duster->getPosition().y, s->dirtSpots[1].y + 80); // the cloth is on the patch

    scrub(s->dirtSpots[1], kDusterReach, 1);
    EXPECT_TRUE(s->dirtCleared[1]);
    EXPECT_EQ(s->dirtOpacity[1], 0);
    EXPECT_EQ(s->dirt[1]->getPosition(), Vec2(1448, 320));
    EXPECT_EQ(coinWrites().back(), 22);
    EXPECT_EQ(s->selectedIndex, 1);

    // Rubbing where it was does nothing more.
    scrub(s->dirtSpots[1], kDusterReach, 5);
    EXPECT_EQ(coinWrites().back(), 22);
    EXPECT_FALSE(s->dustingDone);
}

TEST_F(ShopDusting, TheFingerItselfDoesNotRub) {
    Scene_Decoration* s = shop();
    bringIn(s->dusterButton);
    d.down(s->duster->getPosition());
    scrub(s->dirtSpots[0], {0, 0}, 10); // finger on the patch: the cloth is 200 below
    EXPECT_EQ(s->dirtOpacity[0], 255);
    EXPECT_EQ(s->rubCount, 0);
}

TEST_F(ShopDusting, LetGoTheDusterFliesBackSpinningAndBlocksUntilHome) {
    Scene_Decoration* s = shop();
    bringIn(s->dusterButton);
    d.down(s->duster->getPosition());
    scrub(s->dirtSpots[0], kDusterReach, 3);
    d.up({500, 500});
    EXPECT_FALSE(s->holdingDuster);
    EXPECT_TRUE(s->busy);
    EXPECT_GE(d.trace().count("effects_stop"), 1);

    d.step(10);
    d.down(s->duster->getPosition()); // on its way back: blocked
    EXPECT_FALSE(s->holdingDuster);
    d.up(s->duster->getPosition());

    d.advance(0.2);
    EXPECT_FALSE(s->busy);
    EXPECT_NEAR(s->duster->getPositionX(), 768, 0.01);
    EXPECT_EQ(s->dirtOpacity[0], 225); // the rubbing so far is kept
    d.down(s->duster->getPosition());
    EXPECT_TRUE(s->holdingDuster);
}

TEST_F(ShopDusting, TheRubSoundComesEveryFifthContactAcrossDirtAndWater) {
    Scene_Decoration* s = shop();
    bringIn(s->dusterButton);
    d.down(s->duster->getPosition());
    scrub(s->dirtSpots[0], kDusterReach, 4);
    EXPECT_EQ(sounds("m_towel.mp3"), 0);
    scrub(s->dirtSpots[0], kDusterReach, 1);
    EXPECT_EQ(sounds("m_towel.mp3"), 1);
    scrub(s->dirtSpots[0], kDusterReach, 5);
    EXPECT_EQ(sounds("m_towel.mp3"), 2);
    d.up(s->dirtSpots[0] + kDusterReach);
    d.advance(0.5);

    // The rest of the dirt: 92 contacts in all, rubCount 184.
    rubAll(s->duster, s->dirtSpots.data(), Scene_Decoration::kDirt, kDusterReach);
    EXPECT_EQ(s->rubCount, 184);
    EXPECT_EQ(sounds("m_towel.mp3"), 18);
    d.advance(5.0);

    // The count carries on with the water: the third puddle contact makes 190.
    bringIn(s->vacuumButton);
    d.down(s->machine->getPosition());
    scrub(s->waterSpots[0], kMachineReach, 2);
    EXPECT_EQ(sounds("m_towel.mp3"), 18);
    scrub(s->waterSpots[0], kMachineReach, 1);
    EXPECT_EQ(sounds("m_towel.mp3"), 19);
    EXPECT_EQ(s->waterOpacity[0], 225);
    EXPECT_EQ(s->machine->getPosition().y, s->waterSpots[0].y + 100);
}

TEST_F(ShopDusting, TheLastPuddleSendsTheMachineOffAndBringsTheShoes) {
    Scene_Decoration* s = shop();
    dustAll();
    bringIn(s->vacuumButton);
    EXPECT_TRUE(s->machine->isVisible());
    d.down(s->machine->getPosition());
    for (int k = 0; k < Scene_Decoration::kWater; ++k)
        scrub(s->waterSpots[k], kMachineReach, 23);
    EXPECT_TRUE(s->vacuumingDone);
    EXPECT_FALSE(s->holdingMachine);
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(coinWrites().back(), 82);

    const double cleared = d.time();
    d.advanceTo(cleared + 2.45);
    EXPECT_EQ(sounds("m_btn.mp3"), 0);
    d.advanceTo(cleared + 2.55);
    EXPECT_EQ(s->machine->getPosition(), Vec2(1548, 320));
    EXPECT_EQ(sounds("m_btn.mp3"), 5);
    d.up(s->waterSpots[2] + kMachineReach); // the machine has gone: lifting changes nothing
    EXPECT_EQ(s->machine->getPosition(), Vec2(1548, 320));
}

// A cleared patch waits off-screen; a tool dragged past the edge of the play area reaches it
// there and must not rub or pay for it again.
TEST_F(ShopDusting, AClearedPatchOrPuddlePaysOnceWhereverTheToolGoes) {
    Scene_Decoration* s = shop();
    const Vec2 parked{1448, 320};

    bringIn(s->dusterButton);
    d.down(s->duster->getPosition());
    scrub(s->dirtSpots[0], kDusterReach, 23);
    ASSERT_TRUE(s->dirtCleared[0]);
    ASSERT_EQ(coinWrites().back(), 22);
    const int rubs = s->rubCount;
    scrub(parked, kDusterReach, 30);
    EXPECT_EQ(coinWrites().back(), 22);
    EXPECT_EQ(coinWrites().size(), 5u);
    EXPECT_EQ(s->rubCount, rubs);
    EXPECT_EQ(s->dirtOpacity[0], 0);

    // The rest of the dirt, then the same off-screen rubbing with the machine.
    for (int k = 1; k < Scene_Decoration::kDirt; ++k)
        scrub(s->dirtSpots[k], kDusterReach, 23);
    d.up(s->dirtSpots[3] + kDusterReach);
    d.advance(5.0);
    ASSERT_EQ(coinWrites().back(), 52);
    bringIn(s->vacuumButton);
    d.down(s->machine->getPosition());
    scrub(s->waterSpots[1], kMachineReach, 23);
    ASSERT_TRUE(s->waterCleared[1]);
    scrub(parked, kMachineReach, 30);
    EXPECT_EQ(coinWrites().back(), 62);
    EXPECT_FALSE(s->vacuumingDone);
}
