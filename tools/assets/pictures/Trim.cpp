/*
 * Cuts a picture down to its visible part and works out what a renderer can skip. One scan over
 * the pixels finds the visible bounds and whether the canvas is opaque. From that follow either a
 * test for one plain colour or a search for the biggest opaque rectangle, then the split into
 * pieces, and last the copy into a new surface. Positions are reported in the original canvas's
 * pixels, not in those of the cut copy.
 */
#include "Trim.h"

#include <algorithm>
#include <cstdint>

namespace picgen {

namespace {

constexpr int kCell = 32; // the grain of the pieces, in pixels
constexpr size_t kMaxPieces = 32;
// Pieces are worth their extra quads only when they leave out a good part of the rectangle.
constexpr double kMostOfIt = 0.8;

// The cells of the kept rectangle with a visible pixel within one pixel of them, merged into
// rectangles: runs of cells along each row, and a run growing downwards while the rows below
// have the same run.
std::vector<Box> piecesOf(const unsigned char* data, int stride, int w, int h, const Box& kept) {
    // Rounded up, so a rectangle 100 pixels wide gets 4 columns, the last covering only 4 pixels.
    const int columns = (kept.width + kCell - 1) / kCell, rows = (kept.height + kCell - 1) / kCell;
    std::vector<char> needed(static_cast<size_t>(columns) * rows, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // The top byte of an ARGB32 word is its alpha, whatever the machine's byte order.
            if ((row[x] >> 24) == 0)
                continue;
            // The pixel and its clear margin mark every cell they touch.
            for (int cy = std::max(y - 1, kept.top);
                 cy <= std::min(y + 1, kept.top + kept.height - 1); ++cy)
                for (int cx = std::max(x - 1, kept.left);
                     cx <= std::min(x + 1, kept.left + kept.width - 1); ++cx)
                    needed[static_cast<size_t>((cy - kept.top) / kCell) * columns +
                           (cx - kept.left) / kCell] = 1;
        }
    }
    // Both ends are inclusive: a single cell has first == last and top == bottom.
    struct Run {
        int first, last, top, bottom; // cells
    };
    // `open` holds the runs that reach the row just above and may still grow; `done` holds those
    // that have ended.
    std::vector<Run> done, open;
    for (int r = 0; r < rows; ++r) {
        std::vector<Run> runs;
        for (int c = 0; c < columns; ++c) {
            if (!needed[static_cast<size_t>(r) * columns + c])
                continue;
            if (!runs.empty() && runs.back().last == c - 1)
                runs.back().last = c;
            else
                runs.push_back({c, c, r, r});
        }
        std::vector<Run> next;
        for (Run& run : runs) {
            // Only an identical column span continues a run. One that widens or narrows by a
            // single cell ends the old piece and starts a new one, which keeps every piece a
            // rectangle.
            auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.first == run.first && o.last == run.last;
            });
            if (same != open.end()) {
                same->bottom = r;
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back(run);
            }
        }
        // Matched runs were erased from `open`, so what is left did not continue into this row.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Runs that reach the last row were never closed inside the loop.
    done.insert(done.end(), open.begin(), open.end());
    std::vector<Box> out;
    long area = 0;
    for (const Run& run : done) {
        Box b;
        b.left = kept.left + run.first * kCell;
        b.top = kept.top + run.top * kCell;
        // A cell at the right or bottom edge may stick out of the kept rectangle, so it is
        // clamped. With left 10 and width 100, column 3 spans 106 to 138 and is cut to 110, giving
        // width 4.
        b.width = std::min(kept.left + kept.width, kept.left + (run.last + 1) * kCell) - b.left;
        b.height = std::min(kept.top + kept.height, kept.top + (run.bottom + 1) * kCell) - b.top;
        area += long(b.width) * b.height;
        out.push_back(b);
    }
    // An empty result tells the caller to draw the kept rectangle whole. For 320 x 320 the pieces
    // may cover at most 81920 of the 102400 pixels.
    if (out.size() > kMaxPieces || double(area) > kMostOfIt * double(kept.width) * kept.height)
        return {};
    // Runs were collected in the order they ended; this puts them in reading order.
    std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return out;
}

// Smaller opaque rectangles are not worth the game's cutting of what lies under them.
constexpr long kWorthHiding = 48 * 48;

// The biggest rectangle whose pixels are all fully opaque: for each row, the run of opaque
// pixels ending there in each column is a histogram, whose biggest rectangle a stack finds.
Box biggestOpaque(const unsigned char* data, int stride, int w, int h) {
    // The extra entry at index w stays 0 and is the column pushed last in each row.
    std::vector<int> heights(static_cast<size_t>(w) + 1, 0);
    std::vector<int> stack;
    Box best;
    long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            heights[x] = (row[x] >> 24) == 255 ? heights[x] + 1 : 0;
        stack.clear();
        // The step at x == w has height 0, which pops every column still waiting. Heights 2, 3, 3
        // give area 3 at x = 2, then 3 x 2 = 6 at x = 3; the later 2 x 3 = 6 only ties, so the
        // first rectangle stays.
        for (int x = 0; x <= w; ++x) {
            const int hx = x < w ? heights[x] : 0;
            while (!stack.empty() && heights[stack.back()] >= hx) {
                const int top = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long a = long(top) * (x - left);
                if (a > bestArea) {
                    bestArea = a;
                    // Row y is the rectangle's bottom row, so height 4 ending at row 9 starts at
                    // row 6.
                    best = {left, y - top + 1, x - left, top};
                }
            }
            stack.push_back(x);
        }
    }
    return bestArea >= kWorthHiding ? best : Box{};
}

} // namespace

// Reads the pixels as 32-bit words with alpha on top, so the picture must be in such a format. It
// is left unchanged.
Trimmed trimToVisible(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    // The bounds start inverted, so right stays -1 when no pixel is visible.
    int left = w, top = h, right = -1, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            if (a != 255)
                opaque = false;
            if (a == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Trimmed t;
    t.opaque = opaque;
    if (opaque) {
        const uint32_t first = *reinterpret_cast<const uint32_t*>(data);
        bool plain = true;
        for (int y = 0; y < h && plain; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            plain = std::all_of(row, row + w, [first](uint32_t p) { return p == first; });
        }
        if (plain)
            t.plain = first & 0xffffffu;
    } else if (right >= 0) {
        t.inside = biggestOpaque(data, stride, w, h);
    }
    if (right < 0) {
        // A new image surface starts out fully transparent, so nothing needs painting.
        t.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        return t;
    }
    // Adds the one-pixel margin, clamped to the canvas. Visible columns 5 to 9 of 20 give left 4
    // and width 11 - 4 = 7.
    t.left = std::max(0, left - 1);
    t.top = std::max(0, top - 1);
    t.width = std::min(w, right + 2) - t.left;
    t.height = std::min(h, bottom + 2) - t.top;
    t.pieces = piecesOf(data, stride, w, h, {t.left, t.top, t.width, t.height});
    t.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
    cairo_t* cr = cairo_create(t.surface);
    // SOURCE copies colour and alpha as they are instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, -t.left, -t.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(t.surface);
    return t;
}

} // namespace picgen
