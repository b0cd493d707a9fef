// Where a page turn's parts lie, which the renderer draws each page in and the benchmark counts.

#include "engine/core/PageTurnLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::PageTurnLayout;

// Left to right every column is the printed side, the blank back or the other page, drawn once,
// or lies under the roll; the roll's band fits its picture and holds the page the roll shows.
TEST(PageTurnLayout, EveryColumnIsOnePartOrUnderTheRoll) {
    for (float width : {1096.0f, 1198.0f, 331.0f})
        for (bool backwards : {false, true})
            for (int step = 0; step <= 480; ++step) {
                const float progress = static_cast<float>(step) / 480;
                SCOPED_TRACE(testing::Message()
                             << width << " wide, backwards " << backwards << ", at " << progress);
                const PageTurnLayout l = engine::pageTurnLayout(progress, backwards, width);
                const int columns = static_cast<int>(std::lround(width));
                EXPECT_EQ(l.printedColumns.from, 0);
                EXPECT_EQ(l.flatColumns.to, columns);
                int flatFrom = l.printedColumns.to;
                if (!l.backColumns.empty()) {
                    EXPECT_EQ(l.backColumns.from, l.printedColumns.to);
                    flatFrom = l.backColumns.to;
                }
                ASSERT_LE(flatFrom, l.flatColumns.from);
                if (flatFrom < l.flatColumns.from) {
                    // The columns between lie under the roll.
                    const float rollFrom = std::min(l.rollFront.empty() ? width : l.rollFront.from,
                                                    l.rollBack.empty() ? width : l.rollBack.from);
                    const float rollTo = std::max(l.rollFront.to, l.rollBack.to);
                    EXPECT_LE(rollFrom, static_cast<float>(flatFrom));
                    EXPECT_GE(rollTo, static_cast<float>(l.flatColumns.from));
                }
                EXPECT_LE(l.bandColumns.count(), PageTurnLayout::maxBandColumns(width));
                if (!l.rollFront.empty()) {
                    EXPECT_LE(static_cast<float>(l.bandColumns.from), l.band.from);
                    EXPECT_GE(static_cast<float>(l.bandColumns.to), l.band.to);
                }
            }
}

// Forwards the leaving scene lies whole at the start and is gone at the end; backwards the
// scene coming in rolls back in over the leaving one, the same curl in reverse.
TEST(PageTurnLayout, TheTurnStartsAndEndsOnOnePageWhole) {
    struct Case {
        bool backwards;
        float progress;
        bool curledWhole; // else the flat page
    } cases[] = {{false, 0, true}, {false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backwards << " " << c.progress);
        const PageTurnLayout l = engine::pageTurnLayout(c.progress, c.backwards, 1096);
        EXPECT_EQ(l.incomingCurls, c.backwards);
        EXPECT_EQ(l.printedColumns.count(), c.curledWhole ? 1096 : 0);
        EXPECT_EQ(l.flatColumns.count(), c.curledWhole ? 0 : 1096);
        EXPECT_TRUE(l.backColumns.empty());
        EXPECT_TRUE(l.bandColumns.empty());
    }
    const PageTurnLayout forwards = engine::pageTurnLayout(0.3f, false, 1096);
    const PageTurnLayout backwards = engine::pageTurnLayout(0.7f, true, 1096);
    EXPECT_FLOAT_EQ(forwards.fold, backwards.fold);
}
