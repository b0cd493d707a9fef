// The checkout itself: the bag over the scanner, the receipt, the notes on the card machine,
// and everything let go in the wrong place.

#include "tests/shop/counter_fixture.h"

#include <algorithm>

using engine::Vec2;

namespace {

void expectAt(const engine::Node* node, Vec2 where) {
    EXPECT_NEAR(node->getPositionX(), where.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), where.y, 0.01f);
}

} // namespace

TEST_F(CheckoutCounter, CustomerWalksUpThenTheBagSlidesIn) {
    Scene_Counter* s = counter();
    d.advanceTo(0.9);
    expectAt(s->customer, {1644, 300});
    d.advanceTo(2.0);
    expectAt(s->customer, {548, 300});
    d.advanceTo(2.9);
    expectAt(s->bag, {-152, 220});
    d.advanceTo(3.5);
    EXPECT_GT(s->bag->getPositionX(), -152.0f);
    EXPECT_LT(s->bag->getPositionX(), Scene_Counter::kBagRest.x);
    d.advanceTo(4.05);
    expectAt(s->bag, Scene_Counter::kBagRest);
    EXPECT_FALSE(s->scannerLight->isVisible());
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(d.trace().count("missing"), 0) << "pictures, font and sparkle of the counter";
}

TEST_F(CheckoutCounter, FullCheckoutByDragsPaysEighteenCoinsInSixWrites) {
    d.settings().setInteger("coin", 40);
    d.run(Scene_Counter::createScene()); // the wallet is read when the scene is made
    d.trace().clear();
    Scene_Counter* s = counter();
    ASSERT_EQ(s->coinCount, 40);
    EXPECT_EQ(s->coinLabel->getString(), "40");

    arrive();
    carryBagToLight();
    EXPECT_TRUE(s->busy);
    EXPECT_FALSE(s->draggingBag); // the scanner has taken over
    EXPECT_TRUE(s->scannerLight->isVisible());
    EXPECT_EQ(sounds("m_scanner.mp3"), 1);
    EXPECT_TRUE(coinWrites().empty());

    d.advance(1.05); // the bag glides across the light
    EXPECT_FALSE(s->scannerLight->isVisible());
    EXPECT_EQ(coinWrites(), std::vector<int>{43});
    d.advance(1.0); // and back to its resting point
    expectAt(s->bag, Scene_Counter::kBagRest);
    EXPECT_TRUE(s->bagScanned);
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(sounds("m_machine.mp3"), 1);
    EXPECT_EQ(s->coinLabel->getString(), "43");

    d.advance(1.05);
    EXPECT_EQ(sounds("m_popUp.mp3"), 1);
    EXPECT_FLOAT_EQ(s->receipt->getScaleY(), 0.0f);
    EXPECT_FALSE(s->notes[0]->isVisible());
    d.advance(2.05);
    EXPECT_FLOAT_EQ(s->receipt->getScaleY(), 1.0f);
    ASSERT_TRUE(s->notesShown);
    for (engine::Sprite* note : s->notes)
        EXPECT_TRUE(note->isVisible());

    for (int k = 0; k < Scene_Counter::kNotes; ++k) {
        payNote(k);
        EXPECT_TRUE(s->notePaid[k]) << "note " << k;
        EXPECT_FALSE(s->notes[k]->isVisible()) << "note " << k;
        expectAt(s->sparkle, s->sparkleSpots[k]);
        EXPECT_EQ(s->allPaid, k == Scene_Counter::kNotes - 1);
    }
    EXPECT_EQ(coinWrites(), (std::vector<int>{43, 46, 49, 52, 55, 58}));
    EXPECT_EQ(s->coinCount, 58);
    EXPECT_EQ(d.settings().getInteger("coin"), 58);
    EXPECT_EQ(sounds("m_sparking.mp3"), 5);
    EXPECT_EQ(sounds("m_click.mp3"), 6); // the bag and five notes

    // The arrow shows half a second after the last note.
    d.advance(0.4);
    EXPECT_FALSE(s->nextButton->isVisible());
    d.advance(0.2);
    EXPECT_TRUE(s->nextButton->isVisible());
    d.advance(0.5);
    EXPECT_EQ(s->coinLabel->getString(), "58");
    EXPECT_EQ(d.trace().count("missing"), 0) << "sounds of the checkout";
}

TEST_F(CheckoutCounter, PaymentComesOneTickAfterTheDrop) {
    arrive();
    scanAndPrint();
    Scene_Counter* s = counter();
    const Vec2 machine = s->cardMachine->getPosition();
    const int writes = static_cast<int>(coinWrites().size());

    d.down(s->noteSpots[0]);
    d.step();
    d.move(machine);
    EXPECT_TRUE(s->notePaid[0]);
    EXPECT_FALSE(s->notes[0]->isVisible());
    EXPECT_TRUE(s->busy); // nothing else can be picked up before the payment
    EXPECT_EQ(static_cast<int>(coinWrites().size()), writes);
    d.step();
    EXPECT_EQ(static_cast<int>(coinWrites().size()), writes + 1);
    EXPECT_FALSE(s->busy);
    d.up(machine);
    EXPECT_FALSE(s->notePaid[1]);
}

TEST_F(CheckoutCounter, BagLetGoJustShortOfTheLightGoesToItsLowerSpotAndPulses) {
    arrive();
    Scene_Counter* s = counter();
    const float lightBottom = s->scannerLight->getBoundingBox().minY();
    const Vec2 short_{s->scannerLight->getPositionX(), lightBottom - 1 - kBagTopReach.y};

    // Down past the scanner's left end, along under the light and up to just short of it.
    carryAlong({s->bag->getPosition(), {300, 60}, {short_.x, 60}, short_});
    EXPECT_FALSE(s->draggingBag);
    EXPECT_TRUE(s->busy); // until the bag is back
    EXPECT_TRUE(s->scannerLight->isVisible());
    EXPECT_EQ(sounds("m_scanner.mp3"), 0);

    d.advance(0.5);
    expectAt(s->bag, Scene_Counter::kBagReturn);
    EXPECT_FALSE(s->busy);
    EXPECT_FALSE(s->bagScanned);
    EXPECT_TRUE(s->scannerLight->isVisible()); // stays on until the bag is scanned
    EXPECT_TRUE(coinWrites().empty());

    float smallest = 1.0f;
    for (int i = 0; i < 36; ++i) {
        d.step();
        smallest = std::min(smallest, s->bag->getScale());
    }
    EXPECT_NEAR(smallest, 0.9f, 0.02f);

    // From there it still scans.
    carryBagToLight();
    EXPECT_EQ(sounds("m_scanner.mp3"), 1);
    d.advance(2.05);
    EXPECT_TRUE(s->bagScanned);
    expectAt(s->bag, Scene_Counter::kBagRest);
    EXPECT_EQ(coinWrites().size(), 1u);
}

TEST_F(CheckoutCounter, NoteDroppedOffTheMachineGoesBackAndPulses) {
    arrive();
    scanAndPrint();
    Scene_Counter* s = counter();
    const int clicks = sounds("m_click.mp3");

    d.drag(s->noteSpots[3], {760, 480}, 0.3);
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    EXPECT_EQ(s->currentNote, 0); // the first unpaid note under the finger
    EXPECT_FALSE(s->notePaid[0]);
    EXPECT_FALSE(s->draggingNote);
    EXPECT_TRUE(s->busy);

    // On its way back nothing else can be picked up.
    d.tap(s->noteSpots[1]);
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);

    d.advance(0.5);
    expectAt(s->notes[0], s->noteSpots[0]);
    EXPECT_FALSE(s->busy);
    EXPECT_TRUE(s->notes[0]->isVisible());
    float smallest = 1.0f;
    for (int i = 0; i < 36; ++i) {
        d.step();
        smallest = std::min(smallest, s->notes[0]->getScale());
    }
    EXPECT_NEAR(smallest, 0.9f, 0.02f);
    EXPECT_EQ(d.settings().getInteger("coin"), 3); // only the scan paid

    payNote(0);
    EXPECT_TRUE(s->notePaid[0]);
}

TEST_F(CheckoutCounter, PaidNoteDoesNotReactAgain) {
    arrive();
    scanAndPrint();
    Scene_Counter* s = counter();
    // The left end of note 3 (index 2) lies under no other note.
    const engine::Rect left = s->notes[2]->getBoundingBox();
    const Vec2 own{left.minX() + 4, left.midY()};
    for (int k = 0; k < Scene_Counter::kNotes; ++k)
        ASSERT_EQ(s->notes[k]->getBoundingBox().containsPoint(own), k == 2) << "note " << k;

    d.drag(own, s->cardMachine->getPosition(), 0.3);
    d.step();
    ASSERT_TRUE(s->notePaid[2]);
    const int clicks = sounds("m_click.mp3");
    const Vec2 parked = s->notes[2]->getPosition();
    ASSERT_TRUE(s->cardMachine->getBoundingBox().containsPoint(parked));

    // Neither its spot nor the machine, where the paid note now lies hidden, picks it up.
    for (Vec2 press : {own, parked}) {
        d.drag(press, {760, 480}, 0.3);
        d.advance(0.6);
        EXPECT_EQ(sounds("m_click.mp3"), clicks);
        EXPECT_FALSE(s->draggingNote);
        EXPECT_FALSE(s->busy);
        EXPECT_FALSE(s->notes[2]->isVisible());
        expectAt(s->notes[2], parked);
    }
    EXPECT_EQ(d.settings().getInteger("coin"), 6);
}

TEST_F(CheckoutCounter, HiddenNotesCannotBePaidBeforeTheReceiptPrints) {
    Scene_Counter* s = counter();
    arrive();
    // Before the scan and again while the receipt prints.
    for (int phase = 0; phase < 2; ++phase) {
        d.drag(s->noteSpots[0], s->cardMachine->getPosition(), 0.3);
        d.step();
        EXPECT_FALSE(s->notePaid[0]) << "phase " << phase;
        EXPECT_FALSE(s->busy) << "phase " << phase;
        if (phase == 0) {
            carryBagToLight();
            d.advance(2.5); // scanned, the receipt still to come
            ASSERT_TRUE(s->bagScanned);
            ASSERT_FALSE(s->notesShown);
        }
    }
    EXPECT_EQ(d.settings().getInteger("coin"), 3);
    d.advance(3.0);
    for (engine::Sprite* note : s->notes)
        EXPECT_TRUE(note->isVisible());
}

TEST_F(CheckoutCounter, BagIsScannedOnlyOnce) {
    arrive();
    scanAndPrint();
    Scene_Counter* s = counter();
    const int clicks = sounds("m_click.mp3");
    carryBagToLight();
    d.advance(2.1);
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    EXPECT_EQ(sounds("m_scanner.mp3"), 1);
    expectAt(s->bag, Scene_Counter::kBagRest);
    EXPECT_EQ(d.settings().getInteger("coin"), 3);
}

// A child drops the bag picture on the scanner: it scans as soon as the picture touches the
// light, wherever the finger holds it; a bag that stays clear of the light does not.
TEST_F(CheckoutCounter, TheBagScansWhenItsPictureTouchesTheLight) {
    struct Case {
        const char* where;
        Vec2 finger;
        bool scans;
    };
    // The light spans x 538..718, y 220..280; the bag is 140 x 160, drawn 20 above the finger.
    const Case cases[] = {{"centred on the light", {628, 230}, true},
                          {"over its left end", {475, 230}, true},
                          {"resting on its top", {628, 335}, true},
                          {"clear to its left", {450, 230}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::TestDriver local;
        local.run(Scene_Counter::createScene());
        local.advanceTo(4.4);
        auto* s = local.layer<Scene_Counter>();
        local.drag(s->bag->getPosition(), c.finger, 0.4);
        EXPECT_EQ(s->bag->getBoundingBox().intersectsRect(s->scannerLight->getBoundingBox()),
                  c.scans);
        EXPECT_EQ(local.trace().count("sound", "file", "m_scanner.mp3"), c.scans ? 1 : 0);
        local.advance(2.1);
        EXPECT_EQ(gametest::valuesWritten(local.trace(), "coin").size(), c.scans ? 1u : 0u);
    }
}

TEST_F(CheckoutCounter, TheNotesComeOutInFrontOfTheScanner) {
    arrive();
    scanAndPrint();
    const engine::Frame f = gametest::frame(d);
    int scannerAt = -1;
    std::vector<int> notesAt;
    const auto& commands = f.scene.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string name = commands[i].texture ? commands[i].texture->name : "";
        if (name == "sc_scanner.png")
            scannerAt = static_cast<int>(i);
        if (name.rfind("sc_money_", 0) == 0)
            notesAt.push_back(static_cast<int>(i));
    }
    ASSERT_GE(scannerAt, 0);
    ASSERT_EQ(notesAt.size(), 5u);
    for (int at : notesAt)
        EXPECT_GT(at, scannerAt);
}
