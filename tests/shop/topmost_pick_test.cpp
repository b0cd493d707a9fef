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

// Of the pictures numbered in `order` (drawing order) whose rectangle holds `p`: the one drawn
// last, and how many hold it.
struct UnderPoint {
    int top = 0;
    int count = 0;
};
template <class RectOf>
UnderPoint underPoint(const std::vector<int>& order, RectOf rectOf, engine::Vec2 p) {
    UnderPoint under;
    for (int n : order)
        if (rectOf(n).containsPoint(p)) {
            under.top = n;
            ++under.count;
        }
    return under;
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
            const UnderPoint under = underPoint(
                order, [&](int n) { return counter()->notes[n - 1]->getBoundingBox(); }, {x, y});
            if (under.count == 0)
                continue;
            overlapping += under.count > 1;
            d.down({x, y});
            EXPECT_EQ(counter()->currentNote + 1, under.top) << "at (" << x << ", " << y << ")";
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
            const UnderPoint under =
                underPoint(order, [&](int n) { return s->shoeRects[n - 1]; }, {x, y});
            if (under.count == 0)
                continue;
            overlapping += under.count > 1;
            d.down({x, y});
            EXPECT_TRUE(s->holdingShoe);
            EXPECT_EQ(s->selectedIndex + 1, under.top) << "at (" << x << ", " << y << ")";
            d.up({x, y});
            d.advance(1.0); // the shoe goes back home
        }
    EXPECT_GT(overlapping, 10) << "points where shoes overlap";
}
