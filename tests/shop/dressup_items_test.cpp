// Choosing parts in the shoe design scene: opening and switching categories, price tags,
// applying items with their fade, the closed grid, and the next arrow after every part.

#include "tests/shop/dressup_fixture.h"

#include <string>

using namespace gametest;

namespace {

constexpr int kCategories = Scene_DressUp::kCategories;
constexpr int kItems = Scene_DressUp::kItems;

// The index is the category, so the order here must match the scene's category numbers and the
// list needs an entry for each of them. partPicture reads it without a bounds check.
const char* const kPartPrefixes[] = {"ssd_sole_", "ssd_upper_", "ssd_design_", "ssd_heel_",
                                     "ssd_decoration_"};

// Items count from 0 in the code and from 1 in the file names: category 3, item 4 gives
// ssd_heel_5.png.
std::string partPicture(int k, int j) {
    return kPartPrefixes[k] + std::to_string(j + 1) + ".png";
}

} // namespace

// Opens the categories one after another in a single run and checks all the grids after each
// opening, so a grid left showing from the category before fails as surely as one that does not
// appear.
TEST_F(ShoeDesign, FreshInstallShowsFourPriceTagsInEveryCategory) {
    startDesigning();
    for (int k = 0; k < kCategories; ++k) {
        SCOPED_TRACE(k);
        openCategory(k);
        EXPECT_EQ(s->currentCategory, k);
        for (int m = 0; m < kCategories; ++m) {
            EXPECT_EQ(s->categoryOpen[m], m == k);
            for (int j = 0; j < kItems; ++j)
                EXPECT_EQ(s->itemButtons[m][j]->isVisible(), m == k) << m << " " << j;
            // Tags have their own index: tag t belongs to item t + 2, because the first two items
            // are free and carry none.
            for (int t = 0; t < Scene_DressUp::kLockable; ++t)
                EXPECT_EQ(s->priceTags[m][t]->isVisible(), m == k) << m << " " << t;
        }
        EXPECT_FALSE(s->busy);
    }
    // One click comes from the bubble tap in startDesigning, the others from opening each category
    // once.
    EXPECT_EQ(sounds("m_click.mp3"), 1 + kCategories);
}

// The setting names do not follow the picture prefixes: "dress2" belongs to category 0, whose
// pictures are soles, and "sole1" to category 1, whose pictures are uppers. The number in a name
// counts tags from 1, so "dress2" is tag 1 of category 0, which sits on item 3.
TEST_F(ShoeDesign, ItemsBoughtEarlierShowNoTag) {
    // The purchases must be stored before the scene starts.
    d.settings().setIntegers({{"dress2", 60}, {"sole1", 50}, {"decoration4", 100}});
    startDesigning();
    struct Case {
        int category;
        std::array<bool, 4> tagged;
    };
    const Case cases[] = {{0, {true, false, true, true}},
                          {1, {false, true, true, true}},
                          {3, {true, true, true, true}},
                          {4, {true, true, true, false}}};
    for (const Case& c : cases) {
        openCategory(c.category);
        for (int t = 0; t < Scene_DressUp::kLockable; ++t)
            EXPECT_EQ(s->priceTags[c.category][t]->isVisible(), c.tagged[t])
                << "category " << c.category << " item " << t + 2;
    }
    // The scene keeps the stored number itself, not just whether the item was bought.
    EXPECT_EQ(s->purchaseValue[0][1], 60);
    EXPECT_EQ(s->purchaseValue[1][0], 50);
    EXPECT_EQ(s->purchaseValue[4][3], 100);
}

TEST_F(ShoeDesign, OpenCategoryDoesNotReactAndAnotherSwitchesTheGrid) {
    startDesigning();
    openCategory(1);
    // The clicks so far are the baseline, so the checks below count just what the later touches
    // add.
    const int clicks = sounds("m_click.mp3");
    openCategory(1);
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    EXPECT_TRUE(s->categoryOpen[1]);
    EXPECT_TRUE(s->itemButtons[1][0]->isVisible());

    openCategory(3);
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    EXPECT_FALSE(s->categoryOpen[1]);
    EXPECT_TRUE(s->categoryOpen[3]);
    EXPECT_FALSE(s->itemButtons[1][0]->isVisible());
    EXPECT_TRUE(s->itemButtons[3][0]->isVisible());
    EXPECT_EQ(s->currentCategory, 3);
}

TEST_F(ShoeDesign, CategoriesReactAsSoonAsTheyAreOnScreen) {
    start();
    d.advanceTo(kBubbleUp + 0.1);
    const double tapped = d.time();
    d.tap(s->bubble->getPosition());
    // The first category starts sliding 4.7 s after the tap and the last one at 5.9 s, so at 5.4 s
    // a touch at the last one's resting spot finds no button there.
    d.advanceTo(tapped + 5.4); // the first category has arrived, the last not yet
    ASSERT_FALSE(s->designActive);
    openCategory(0);
    EXPECT_TRUE(s->categoryOpen[0]);
    openCategory(4); // still off to the right
    EXPECT_FALSE(s->categoryOpen[4]);
    EXPECT_TRUE(s->categoryOpen[0]);
}

// Items 1 and 2 of every category are free: the part fades on for a second, then the part
// sprite takes it, the sparkle and cheer play at the part and the grid closes.
TEST_F(ShoeDesign, FreeItemsApplyAfterTheFade) {
    // Indexed by category, in the same order as kPartPrefixes; upper and design share one point.
    const engine::Vec2 sparklePoints[] = {
        {348, 270}, {348, 320}, {348, 320}, {468, 270}, {298, 260}};
    startDesigning();
    for (int k = 0; k < kCategories; ++k)
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(partPicture(k, j));
            // All the items are applied in one scene, so the part sprite still wears whatever was
            // put on last. The picture is read afresh for each item to show that it stays on
            // during the fade.
            const std::string before = pictureOf(s->partSprites[k]);
            const int cheers = sounds("m_sparking.mp3");
            openCategory(k);
            touchItem(j);
            EXPECT_TRUE(s->busy);
            EXPECT_EQ(s->tappedItem, j);
            EXPECT_TRUE(s->preview->isVisible());
            EXPECT_EQ(pictureOf(s->preview), partPicture(k, j));
            EXPECT_FALSE(s->buyPanel->isVisible());

            // Stops one tick short of the fade's end, where the old part must still be on; the
            // single step after it must complete the change. Together they pin the moment to the
            // tick.
            d.advance(kPreview - kTick);
            EXPECT_EQ(pictureOf(s->partSprites[k]), before);
            EXPECT_LT(s->preview->getOpacity(), 255);
            d.step();
            EXPECT_EQ(pictureOf(s->partSprites[k]), partPicture(k, j));
            EXPECT_TRUE(s->partSprites[k]->isVisible());
            EXPECT_FALSE(s->preview->isVisible());
            EXPECT_TRUE(s->partDone[k]);
            EXPECT_EQ(s->chosenItem[k], j);
            EXPECT_FALSE(s->categoryOpen[k]);
            EXPECT_FALSE(s->itemButtons[k][j]->isVisible());
            EXPECT_FALSE(s->busy);
            EXPECT_EQ(s->sparkle->getPosition().x, sparklePoints[k].x);
            EXPECT_EQ(s->sparkle->getPosition().y, sparklePoints[k].y);
            // The cheer and the running sparkle are looked for one step after the part has
            // changed. The count is relative because the earlier items' cheers are in the trace
            // too.
            d.step();
            EXPECT_EQ(sounds("m_sparking.mp3"), cheers + 1);
            EXPECT_TRUE(s->sparkle->isActive());
        }
}

TEST_F(ShoeDesign, TouchesDuringTheFadeAreIgnored) {
    startDesigning();
    openCategory(2);
    touchItem(0);
    const int clicks = sounds("m_click.mp3");
    // Both touches fall in the middle of the fade. The wait after them takes the total to 1.5 s,
    // past the fade's end, so the first item has been applied by the time it is checked.
    d.advance(0.5);
    touchItem(1);
    openCategory(4);
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    EXPECT_EQ(s->tappedItem, 0);
    EXPECT_EQ(s->currentCategory, 2);
    d.advance(kPreview);
    EXPECT_EQ(s->chosenItem[2], 0);
    EXPECT_EQ(pictureOf(s->partSprites[2]), partPicture(2, 0));
}

TEST_F(ShoeDesign, GridStaysClosedAfterAnItemUntilACategoryOpens) {
    startDesigning();
    applyItem(0, 1);
    const int clicks = sounds("m_click.mp3");
    // Touches every item spot, free and locked, while no category is open.
    for (int j = 0; j < kItems; ++j)
        touchItem(j);
    // Waits longer than a fade, so an item wrongly accepted would have been applied by now and
    // would show in chosenItem.
    d.advance(kPreview + 0.1);
    EXPECT_EQ(sounds("m_click.mp3"), clicks);
    EXPECT_FALSE(s->preview->isVisible());
    EXPECT_EQ(s->chosenItem[0], 1);

    applyItem(0, 0); // the same category opens again and takes another item
    EXPECT_EQ(pictureOf(s->partSprites[0]), partPicture(0, 0));
}

// A value from 1 to 9 is never written by the game; any value but 0 counts as paid for.
TEST_F(ShoeDesign, LockableItemWithASmallStoredValueCountsAsBought) {
    // "heel3" is tag 2 of category 3 and so item 4, the one touched below.
    d.settings().setInteger("heel3", 5);
    startDesigning();
    openCategory(3);
    EXPECT_FALSE(s->priceTags[3][2]->isVisible());
    EXPECT_TRUE(s->priceTags[3][1]->isVisible());
    touchItem(4);
    // The panel's rise and the part's fade both last 1.0 s, so this one wait is long enough to
    // show that no panel came up and that the part went on.
    d.advance(kPanelIn + 0.05);
    EXPECT_FALSE(s->buyPanel->isVisible());
    EXPECT_FALSE(s->busy);
    EXPECT_EQ(pictureOf(s->partSprites[3]), partPicture(3, 4));
    EXPECT_EQ(d.settings().getInteger("heel3"), 5);
}

// The parameter is the list of categories to apply, in order; repeats are allowed.
class DesignNextArrow : public ShoeDesign,
                        public ::testing::WithParamInterface<std::vector<int>> {};

// The arrow shows when the fifth different part is applied, whatever the order and however
// often a part is applied again.
TEST_P(DesignNextArrow, ShowsAfterTheFifthDifferentPart) {
    const std::vector<int>& parts = GetParam();
    startDesigning();
    // Keeps the test's own record of the parts applied, so the arrow is checked against the list
    // and not against the scene's partDone.
    std::array<bool, kCategories> done{};
    for (size_t i = 0; i < parts.size(); ++i) {
        // Alternates between items 0 and 1, which are free in every category, so no buy panel gets
        // in the way.
        applyItem(parts[i], static_cast<int>(i % 2));
        done[parts[i]] = true;
        const bool all = std::all_of(done.begin(), done.end(), [](bool b) { return b; });
        EXPECT_EQ(s->nextButton->isVisible(), all) << "after part " << i;
    }
    // Fails if a list leaves out a category, which the comparison inside the loop would accept.
    EXPECT_TRUE(s->nextButton->isVisible());
}

// The last list repeats parts 1 and 2, so its fifth different part is the eighth one applied and
// the arrow must stay hidden through the first seven.
INSTANTIATE_TEST_SUITE_P(Orders, DesignNextArrow,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3, 4},
                                           std::vector<int>{4, 2, 0, 3, 1},
                                           std::vector<int>{1, 1, 3, 1, 0, 2, 2, 4}));
