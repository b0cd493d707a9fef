// Where things a finger carries lie over each other (the pile of money notes, the shoes on the
// shop's floor), a touch picks up the one the child sees on top there, never one hidden
// beneath it.

#include "counter_fixture.h"
#include "decoration_gestures.h"

#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Texture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The pictures `prefix`1.png, 2... in the order the frame draws them (the last on top), by
// number.
std::vector<int> drawingOrder(const std::string& prefix) {
    engine::Frame frame;
    engine::director().buildFrame(frame);
    std::vector<int> order;
    for (const engine::DrawCommand& c : frame.scene.commands()) {
        if (!c.texture || c.texture->name.rfind(prefix, 0) != 0)
            continue;
        const int n = std::stoi(c.texture->name.substr(prefix.size()));
        if (std::find(order.begin(), order.end(), n) == order.end())
            order.push_back(n);
    }
    return order;
}

} // namespace

TEST_F(CheckoutCounter, ATouchOnThePileOfNotesPicksTheOneOnTop) {
    arrive();
    scanAndPrint();
    const std::vector<int> order = drawingOrder("sc_money_");
    ASSERT_EQ(order.size(), 5u) << ::testing::PrintToString(order);
    int overlapping = 0;
    for (float y = 220; y <= 290; y += 5)
        for (float x = 460; x <= 660; x += 10) {
            // On top: the last drawn of the notes under the point (they pulse: as they are now).
            int top = 0, under = 0;
            for (int n : order)
                if (counter()->notes[n - 1]->getBoundingBox().containsPoint({x, y})) {
                    top = n;
                    ++under;
                }
            if (under == 0)
                continue;
            overlapping += under > 1;
            d.down({x, y});
            EXPECT_EQ(counter()->currentNote + 1, top) << "at (" << x << ", " << y << ")";
            d.up({x, y});
            d.advance(1.0); // the note goes back home
        }
    EXPECT_GT(overlapping, 10) << "points where notes overlap";
}

TEST_F(ShopCleaning, ATouchWhereShoesOverlapPicksTheOneOnTop) {
    binAllTrash();
    dustAll();
    vacuumAll();
    d.advance(1.0); // the shoes have faded in
    Scene_Decoration* s = shop();
    const std::vector<int> order = drawingOrder("sr_shoe_");
    ASSERT_EQ(order.size(), 5u);
    int overlapping = 0;
    for (float y = 120; y <= 220; y += 5)
        for (float x = 440; x <= 660; x += 10) {
            int top = 0, under = 0;
            for (int n : order)
                if (s->shoeRects[n - 1].containsPoint({x, y})) {
                    top = n;
                    ++under;
                }
            if (under == 0)
                continue;
            overlapping += under > 1;
            d.down({x, y});
            EXPECT_TRUE(s->holdingShoe);
            EXPECT_EQ(s->selectedIndex + 1, top) << "at (" << x << ", " << y << ")";
            d.up({x, y});
            d.advance(1.0); // the shoe goes back home
        }
    EXPECT_GT(overlapping, 10) << "points where shoes overlap";
}
