// The shoe design with keys or a switch and no finger: the ring goes round every category and
// every item of the open one, so a child chooses their own shoe, not the hinted one, and a
// press does what a finger's tap does.

#include "engine/core/Director.h"
#include "engine/core/FocusRing.h"
#include "tests/shop/dressup_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::Vec2;

namespace {

std::vector<std::string> soundsSince(engine::Trace& trace, size_t from) {
    std::vector<std::string> out;
    const auto all = trace.all("sound");
    for (size_t i = from; i < all.size(); ++i)
        out.push_back(all[i].text("file"));
    return out;
}

} // namespace

TEST_F(ShoeDesign, TheRingOffersEveryCategoryAndItemAndAPressChoosesAsATapDoes) {
    startDesigning();
    engine::FocusRing& ring = d.director().focusRing();
    auto offered = [&](Vec2 at) {
        const auto choices = ring.choices();
        return std::count_if(choices.begin(), choices.end(), [at](const engine::FocusChoice& c) {
            return c.box.containsPoint(at);
        });
    };
    auto ringTo = [&](Vec2 at) {
        for (int i = 0; i < 24; ++i) {
            d.key(KeyCode::Next);
            if (ring.box() && ring.box()->containsPoint(at))
                return true;
        }
        return false;
    };
    for (int k = 0; k < Scene_DressUp::kCategories; ++k)
        EXPECT_EQ(offered(s->categorySpots[k]), 1) << k;

    // The hand points at the first category and then the first item: the child takes the third
    // category's second item by keys, then the fourth's second by a finger.
    const auto hinted = s->nextStep();
    ASSERT_TRUE(hinted);
    EXPECT_FALSE(s->categoryButtons[2]->getBoundingBox().containsPoint(hinted->from));
    const size_t before = d.trace().all("sound").size();
    ASSERT_TRUE(ringTo(s->categorySpots[2]));
    d.key(KeyCode::Press);
    d.advance(0.2);
    ASSERT_TRUE(s->categoryOpen[2]);
    for (int j = 0; j < Scene_DressUp::kItems; ++j)
        EXPECT_EQ(offered(s->itemSpots[j]), 1) << j;
    EXPECT_EQ(offered(s->categorySpots[2]), 0); // open already: a tap does nothing there
    ASSERT_TRUE(ringTo(s->itemSpots[1]));
    d.key(KeyCode::Press);
    d.advance(kPreview + 0.2);
    EXPECT_TRUE(s->partDone[2]);
    EXPECT_EQ(s->chosenItem[2], 1);
    EXPECT_FALSE(s->partDone[0]);
    const std::vector<std::string> byKey = soundsSince(d.trace(), before);

    const size_t between = d.trace().all("sound").size();
    openCategory(3);
    d.advance(0.2);
    touchItem(1);
    d.advance(kPreview + 0.2);
    EXPECT_EQ(s->chosenItem[3], 1);
    EXPECT_FALSE(byKey.empty());
    EXPECT_EQ(byKey, soundsSince(d.trace(), between));
}
