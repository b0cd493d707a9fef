// The shoe design scene's opening: what stands where when it is created, the customer's
// arrival and bubble, the bubble tap and the set-up that follows, and the touch trail.

#include "tests/shop/dressup_fixture.h"

#include <algorithm>

using namespace gametest;
using engine::Vec2;

namespace {

// Positions at the end of a glide are float results, so points compare within a hundredth of a
// unit on each axis instead of for equality.
bool samePoint(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

} // namespace

// Pins the scene as createScene() leaves it, with no time advanced. Pieces that glide in later
// wait 1096 units from their resting place: the stool at 320 - 1096 = -776, the foot at 320 + 1096
// = 1416. The side bar waits 500 to the right, at 548 + 500 = 1048.
TEST_F(ShoeDesign, CreationPlacesEveryPieceAtItsSpot) {
    // Set before start(), because the scene takes its coin count from the settings while it is
    // being created.
    d.settings().setInteger("coin", 37);
    start();
    struct Piece {
        const char* what;
        engine::Node* node;
        Vec2 at;
        int z;
        bool visible;
    };
    // Built after start(): the entries copy pointers out of s, which stays null until the scene
    // runs.
    const std::vector<Piece> pieces = {
        {"buy panel", s->buyPanel, {548, 320}, 500, false},
        {"store panel", s->storePanel, {548, 320}, 500, false},
        {"next arrow", s->nextButton, {128, 520}, 0, false},
        {"customer", s->customer, {-548, 300}, 1, true},
        {"side bar", s->sideBar, {1048, 320}, 6, true},
        {"bar overlay", s->barOverlay, {548, 320}, 6, false},
        {"background", s->background, {548, 320}, 0, true},
        {"stool", s->stool, {548, -776}, 0, true},
        {"sole", s->partSprites[0], {548, 320}, 0, false},
        {"foot", s->foot, {548, 1416}, 0, true},
        {"bubble", s->bubble, {306, 500}, 2, true},
        {"upper", s->partSprites[1], {548, 320}, 1, false},
        {"design", s->partSprites[2], {548, 320}, 1, false},
        {"heel", s->partSprites[3], {548, 320}, 1, false},
        {"decoration", s->partSprites[4], {548, 320}, 2, false},
        {"preview", s->preview, {548, 320}, 1, true},
        {"flying coin", s->flyingCoin, {548, 320}, 51, false},
        {"coin header", s->coinHeader, {548, 580}, 50, true},
        {"coin counter", s->coinLabel, {573, 578}, 55, true},
        {"sparkle", s->sparkle, {968, 120}, 50, true},
        {"touch trail", s->touchTrail, {548, 320}, 50, true},
    };
    // EXPECT rather than ASSERT, so one misplaced piece does not hide the others; the trace names
    // the piece that failed.
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(samePoint(p.node->getPosition(), p.at));
        EXPECT_EQ(p.node->getLocalZOrder(), p.z);
        EXPECT_EQ(p.node->isVisible(), p.visible);
    }
    EXPECT_EQ(s->nextMenu->getLocalZOrder(), 55);
    // The preview counts as visible in the table above, yet cannot be seen, because its opacity
    // starts at zero.
    EXPECT_EQ(s->preview->getOpacity(), 0);
    EXPECT_EQ(s->bubble->getScale(), 0.0f);
    EXPECT_EQ(s->coinLabel->getString(), "37");
    EXPECT_EQ(s->coinCount, 37);
    EXPECT_EQ(s->shownCoins, 37);
    EXPECT_FALSE(s->sparkle->isActive());
    EXPECT_FALSE(s->touchTrail->isActive());
    // -1 stands for no category slid in yet; after the last of the five has come in, the index
    // rests at 4.
    EXPECT_EQ(s->slideIndex, -1);
    EXPECT_EQ(d.trace().count("message", "text", "cacheSlot3"), 1);
    EXPECT_TRUE(s->isScheduled("coinCollect"));

    for (int k = 0; k < Scene_DressUp::kCategories; ++k) {
        SCOPED_TRACE(k);
        // The buttons wait as far to the right as the side bar does, 500 units from their final
        // spots.
        EXPECT_TRUE(
            samePoint(s->categoryButtons[k]->getPosition(), s->categorySpots[k] + Vec2{500, 0}));
        EXPECT_EQ(s->categoryButtons[k]->getLocalZOrder(), 7);
        for (int j = 0; j < Scene_DressUp::kItems; ++j) {
            // Picture names count from one while the arrays count from zero: category 0, item 0
            // shows ssd_btn_1_1.png.
            EXPECT_EQ(pictureOf(s->itemButtons[k][j]),
                      "ssd_btn_" + std::to_string(k + 1) + "_" + std::to_string(j + 1) + ".png");
            EXPECT_TRUE(samePoint(s->itemButtons[k][j]->getPosition(), s->itemSpots[j]));
            EXPECT_EQ(s->itemButtons[k][j]->getLocalZOrder(), 8);
            EXPECT_FALSE(s->itemButtons[k][j]->isVisible());
        }
        // The first two items carry no price tag, so tag t lies on item t + 2: tag 0 shows
        // c_coin_1.png on itemSpots[2].
        for (int t = 0; t < Scene_DressUp::kLockable; ++t) {
            EXPECT_EQ(pictureOf(s->priceTags[k][t]), "c_coin_" + std::to_string(t + 1) + ".png");
            EXPECT_TRUE(samePoint(s->priceTags[k][t]->getPosition(), s->itemSpots[t + 2]));
            EXPECT_EQ(s->priceTags[k][t]->getLocalZOrder(), 20);
            EXPECT_FALSE(s->priceTags[k][t]->isVisible());
        }
    }
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// Siblings of equal z draw in child order, so the place in getChildren() decides what covers what.
// Adding the pieces in another order would put the sole over the foot with every z value
// unchanged.
TEST_F(ShoeDesign, PiecesOfOneDepthDrawInTheOrderTheyWereMade) {
    start();
    const std::vector<engine::Node*> order = s->getChildren();
    auto drawnAt = [&](engine::Node* n) { return std::find(order.begin(), order.end(), n); };
    EXPECT_LT(drawnAt(s->background), drawnAt(s->stool));
    EXPECT_LT(drawnAt(s->partSprites[0]), drawnAt(s->foot));           // the foot over the sole
    EXPECT_LT(drawnAt(s->partSprites[1]), drawnAt(s->partSprites[2])); // design over upper
    EXPECT_LT(drawnAt(s->partSprites[3]), drawnAt(s->preview));        // preview over the z-1 parts
    EXPECT_LT(drawnAt(s->preview), drawnAt(s->partSprites[4]));        // but under the decoration
    EXPECT_EQ(s->preview->getTexture()->name, "ssd_design_1.png");
}

// Walks along the opening's clock: the customer stands still until 1.0 s, has arrived one tick
// after 2.0 s, and the bubble grows from 3.0 s to 3.6 s. advanceTo() takes scene time, not a
// duration, so the checks must run in ascending order.
TEST_F(ShoeDesign, CustomerArrivesAndTheBubblePopsUpOnTime) {
    start();
    d.advanceTo(1.0);
    EXPECT_TRUE(samePoint(s->customer->getPosition(), {-548, 300}));
    d.step();
    EXPECT_GT(s->customer->getPositionX(), -548);
    d.advanceTo(2.0 + kTick);
    EXPECT_TRUE(samePoint(s->customer->getPosition(), {156, 300}));
    d.advanceTo(3.0);
    EXPECT_EQ(s->bubble->getScale(), 0.0f);
    d.step();
    EXPECT_GT(s->bubble->getScale(), 0.0f);
    d.advanceTo(kBubbleUp - kTick);
    // The touch rectangle stays empty while the bubble grows and is filled in when it reaches full
    // size, one tick later.
    EXPECT_EQ(s->bubbleRect.size.width, 0.0f);
    d.advanceTo(kBubbleUp);
    EXPECT_FLOAT_EQ(s->bubble->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(s->wishShoes[s->wishIndex]->getScale(), 1.0f);
    const engine::Rect box = s->bubble->getBoundingBox();
    EXPECT_EQ(s->bubbleRect.origin.x, box.origin.x);
    EXPECT_EQ(s->bubbleRect.size.width, box.size.width);
    EXPECT_GT(box.size.width, 0.0f);
    // The bubble and the wish in it stand clear of the coin counter, on top of which the coins
    // arrive.
    EXPECT_FALSE(box.intersectsRect(s->coinHeader->getBoundingBox()));
    // Sampled over sixty ticks, so that a wish that moves after popping up is covered too, not
    // just its place at one instant.
    for (int i = 0; i < 60; ++i, d.step())
        EXPECT_FALSE(s->wishShoes[s->wishIndex]->getBoundingBox().intersectsRect(
            s->coinHeader->getBoundingBox()));
}

TEST_F(ShoeDesign, TouchOnTheBubbleBeforeItHasPoppedUpDoesNothing) {
    start();
    // One tap falls before the bubble starts to grow, the other at 3.5 s, in the middle of its
    // growth.
    for (double t : {2.5, kBubbleUp - 0.1}) {
        d.advanceTo(t);
        d.tap(s->bubble->getPosition());
    }
    // Long enough for a wrongly accepted tap to show: the bubble would have shrunk away within 0.4
    // s and the customer would have left.
    d.advance(3.0);
    EXPECT_EQ(sounds("m_click.mp3"), 0);
    EXPECT_FALSE(s->bubbleTapped);
    EXPECT_FLOAT_EQ(s->bubble->getScale(), 1.0f);
    EXPECT_TRUE(samePoint(s->customer->getPosition(), {156, 300}));
}

TEST_F(ShoeDesign, BubbleTapSendsTheCustomerAwayAndBringsInTheDesignToTheTick) {
    start();
    d.advanceTo(kBubbleUp + 0.1);
    // Read before the tap, so that the offsets below count from the moment the finger comes down.
    const double tapped = d.time();
    d.tap(s->bubble->getPosition());
    EXPECT_EQ(sounds("m_click.mp3"), 1);
    EXPECT_TRUE(s->bubbleTapped);
    EXPECT_TRUE(s->busy);

    d.advance(0.4 + kTick);
    EXPECT_EQ(s->bubble->getScale(), 0.0f);
    EXPECT_EQ(s->wishShoes[s->wishIndex]->getScale(), 0.0f);

    // Checked on both sides of the boundary: one tick early the design is still off, at 6.9 s it
    // is on.
    d.advanceTo(tapped + kSetUp - kTick);
    EXPECT_FALSE(s->designActive);
    d.advanceTo(tapped + kSetUp);
    EXPECT_TRUE(s->designActive);

    // Stool, foot, bar, then the five categories one by one.
    const std::vector<double> expected = {2.4, 2.9, 4.4, 4.7, 5.0, 5.3, 5.6, 5.9};
    const std::vector<double> slides = soundTimes(d.trace(), "m_btn.mp3");
    ASSERT_EQ(slides.size(), expected.size());
    // Half a tick of tolerance absorbs rounding but still fails a slide that starts one tick early
    // or late.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(slides[i] - tapped, expected[i], kTick / 2) << "slide " << i;

    EXPECT_TRUE(samePoint(s->customer->getPosition(), {-2252, 300}));
    for (engine::Node* n :
         {static_cast<engine::Node*>(s->stool), static_cast<engine::Node*>(s->foot),
          static_cast<engine::Node*>(s->sideBar)})
        EXPECT_TRUE(samePoint(n->getPosition(), {548, 320}));
    for (int k = 0; k < Scene_DressUp::kCategories; ++k)
        EXPECT_TRUE(samePoint(s->categoryButtons[k]->getPosition(), s->categorySpots[k])) << k;
    EXPECT_EQ(s->slideIndex, 4);
    // The foot wears the plain shoe.
    EXPECT_TRUE(s->barOverlay->isVisible());
    EXPECT_TRUE(s->partSprites[0]->isVisible());
    EXPECT_TRUE(s->partSprites[1]->isVisible());
    for (int k = 2; k < Scene_DressUp::kCategories; ++k)
        EXPECT_FALSE(s->partSprites[k]->isVisible()) << k;
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(d.trace().count("missing"), 0);
}

// Stool and foot each travel for 0.5 s, one after the other: the stool from 2.4 to 2.9, the foot
// from 2.9 to 3.4. The bar overlay appears on the very tick the foot lands.
TEST_F(ShoeDesign, FootArrivesOneSecondAfterTheStoolStarts) {
    start();
    d.advanceTo(kBubbleUp + 0.1);
    const double tapped = d.time();
    d.tap(s->bubble->getPosition());
    d.advanceTo(tapped + 2.4);
    EXPECT_TRUE(samePoint(s->stool->getPosition(), {548, -776}));
    d.advanceTo(tapped + 2.9);
    EXPECT_TRUE(samePoint(s->stool->getPosition(), {548, 320}));
    EXPECT_TRUE(samePoint(s->foot->getPosition(), {548, 1416}));
    d.advanceTo(tapped + 3.4 - kTick);
    EXPECT_FALSE(s->barOverlay->isVisible());
    d.advanceTo(tapped + 3.4);
    EXPECT_TRUE(samePoint(s->foot->getPosition(), {548, 320}));
    EXPECT_TRUE(s->barOverlay->isVisible());
}

// A second tap where the bubble was, while the set-up is still coming in, is ignored: the
// customer stays away and no more than the five category buttons slide in.
TEST_F(ShoeDesign, SecondBubbleTapDuringTheSetUpIsIgnored) {
    start();
    d.advanceTo(kBubbleUp + 0.1);
    const double tapped = d.time();
    const Vec2 bubbleSpot = s->bubble->getPosition();
    d.tap(bubbleSpot);
    // The taps fall while the stool is moving, just after the foot has landed, while the
    // categories slide in, and once the design is active.
    for (double after : {2.5, 3.5, 5.0, kSetUp + 0.5}) {
        d.advanceTo(tapped + after);
        d.tap(bubbleSpot);
        EXPECT_EQ(sounds("m_click.mp3"), 1) << after;
    }
    // Longer than the whole 6.9 s set-up, so a sequence started again by one of the taps would
    // have played out and left extra slides behind.
    d.advance(8.0);
    EXPECT_TRUE(s->designActive);
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(s->slideIndex, 4);
    // Stool, foot and bar make three, the five categories the rest.
    EXPECT_EQ(sounds("m_btn.mp3"), 8);
    EXPECT_TRUE(samePoint(s->customer->getPosition(), {-2252, 300}));
}

// Each case a fresh run, with the creation's one standard draw scripted.
class WishShoe : public ShoeDesign, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WishShoe, ComesFromTheStandardDraw) {
    const auto [draw, shoe] = GetParam();
    // Scripted before start(), since the wish is drawn during creation and a later script would
    // miss it.
    d.engine().random().scriptStandard({draw});
    start();
    EXPECT_EQ(s->wishIndex, shoe);
    d.advanceTo(kBubbleUp + 0.1);
    // The wish shoes all exist at once; the chosen one is shown by its scale and the rest stay at
    // zero.
    for (int n = 0; n < Scene_DressUp::kWishShoes; ++n)
        EXPECT_FLOAT_EQ(s->wishShoes[n]->getScale(), n == shoe ? 1.0f : 0.0f) << n;
    EXPECT_EQ(pictureOf(s->wishShoes[shoe]), "ssd_shoes_" + std::to_string(shoe + 1) + ".png");
}

// The last pair covers a draw beyond the shoe indices: 23 gives shoe 3, its remainder after
// division by ten.
INSTANTIATE_TEST_SUITE_P(Draws, WishShoe,
                         ::testing::Values(std::pair{0, 0}, std::pair{9, 9}, std::pair{23, 3}));

TEST_F(ShoeDesign, TouchTrailFollowsEveryTouch) {
    startDesigning();
    openCategory(0);
    // The old bubble spot, a category, an item and a bare patch: the trail has to follow the
    // finger whether or not something else reacts to the touch.
    const Vec2 starts[] = {
        s->bubble->getPosition(), s->categorySpots[2], s->itemSpots[4], {100, 100}};
    for (Vec2 from : starts) {
        SCOPED_TRACE(from.x);
        // Down, move and up are sent separately, because a tap would be over before the trail
        // could be looked at.
        d.down(from);
        EXPECT_TRUE(s->touchTrailOn);
        EXPECT_TRUE(s->touchTrail->isActive());
        EXPECT_TRUE(samePoint(s->touchTrail->getPosition(), from));
        d.step();
        d.move({300, 200});
        EXPECT_TRUE(samePoint(s->touchTrail->getPosition(), {300, 200}));
        d.up({300, 200});
        EXPECT_FALSE(s->touchTrailOn);
        EXPECT_FALSE(s->touchTrail->isActive());
        d.advance(kPreview + 0.1); // let a touched item finish
    }
}
