#pragma once

namespace engine {

// A stretch of x from the page's left edge; empty when `to` is not past `from`.
struct Span {
    float from = 0, to = 0;
    bool empty() const { return to <= from; }
    float length() const { return empty() ? 0 : to - from; }
};

// Whole pixel columns [from, to) of a page that many pixels wide.
struct Columns {
    int from = 0, to = 0;
    bool empty() const { return to <= from; }
    int count() const { return empty() ? 0 : to - from; }
};

// Where the parts of a page turn lie across the screen. One page curls from its right edge
// around a rolling cylinder of `radius` whose near edge is at `fold`; the other lies flat
// beneath it. From left to right the screen shows the curled page's printed side lying flat
// (its turned-over blank back on top of the right part of it), the roll, and the flat page.
// Forwards the scene leaving curls away off the one coming in; backwards the one coming in
// rolls back in over the one leaving, the same curl played in reverse.
struct PageTurnLayout {
    float width = 0;
    float amount = 0;           // 0: the curled page lies flat over the other; 1: rolled off
    bool incomingCurls = false; // which scene is the curled page
    float radius = 0, fold = 0;

    // On the curled page: the part the roll shows printed side up (its first quarter turn).
    Span band;
    // On screen, within [0, width]:
    Span printed;   // the curled page's printed side where nothing lies on it
    Span rollFront; // the band, curving away
    Span rollBack;  // the roll's second quarter turn, blank side up
    Span back;      // the blank back lying flat past the roll
    Span flat;      // the other page, where nothing of the curled one covers it

    // The pixel columns each page draws in (as the screen's pixels when `width` is in pixels):
    // every column where a part shows, and no column in both `printedColumns` and
    // `flatColumns`, so the two pages can be drawn straight onto the screen side by side.
    Columns printedColumns, flatColumns;
    Columns backColumns; // between the printed side and the roll: the blank back, flat
    Columns bandColumns; // the columns of the curled page the roll is textured from

    // At most this many columns of band, whatever the amount.
    static int maxBandColumns(float width);
};

PageTurnLayout pageTurnLayout(float progress, bool backwards, float width);

} // namespace engine
