// Mini-game 1's tiles: three themes, three pairs each. The odd picture of a pair is the common
// one in another colour (and facing the other way), so a child spots it at once, on the same card.

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <stdexcept>

namespace picgen {

namespace {

// Draws around the origin, so the caller must first move the origin to where the fish belongs. The
// tail comes before the body, which covers the joint: the tail's tip is at x = -30 and the body
// starts at -32.
void fish(cairo_t* cr, Rgb body, bool flip) {
    cairo_save(cr);
    if (flip)
        cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, -50, -18);
    cairo_line_to(cr, -50, 18);
    cairo_close_path(cr);
    fillOutlined(cr, darker(body, 0.1));
    ellipse(cr, 4, 0, 36, 24);
    fillOutlined(cr, body);
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 6, -36, 20, -34, 22, -20);
    fillOutlined(cr, darker(body, 0.1), 2);
    for (int i = 0; i < 2; ++i) {
        // The two scale marks are arcs around the positive x axis, so they bulge towards the head.
        cairo_arc(cr, -6 + i * 12, 2, 10, -0.9, 0.9);
        strokeOnly(cr, darker(body, 0.2), 2.5);
    }
    circle(cr, 22, -5, 7);
    fillOutlined(cr, pal::white, 2);
    circle(cr, 24, -5, 3.5);
    fillOnly(cr, pal::ink);
    highlight(cr, 0, -12, 12, 5);
    cairo_restore(cr);
}

// The stem goes first because the cap, whose lower edge is at y = 0, must cover the stem's top at
// -4. The eyes sit on the stem below the cap, and the uneven spots make the mirrored picture look
// different.
void mushroom(cairo_t* cr, Rgb cap, bool flip) {
    cairo_save(cr);
    if (flip)
        cairo_scale(cr, -1, 1);
    roundedRect(cr, -16, -4, 32, 40, 12);
    fillOutlined(cr, pal::cream);
    smileyEyes(cr, 0, 12, 14, 3.5, true);
    cairo_move_to(cr, -44, 0);
    cairo_curve_to(cr, -44, -46, 44, -46, 44, 0);
    cairo_close_path(cr);
    fillOutlined(cr, cap);
    circle(cr, -18, -16, 7);
    fillOnly(cr, pal::white);
    circle(cr, 12, -24, 6);
    fillOnly(cr, pal::white);
    circle(cr, 26, -8, 5);
    fillOnly(cr, pal::white);
    cairo_restore(cr);
}

// The face is nearly symmetric, so mirroring would hardly show; here flip tilts the whole head by
// 0.25 radians instead. The ears are painted first and the head overlaps their inner edges.
void bear(cairo_t* cr, Rgb fur, bool flip) {
    cairo_save(cr);
    if (flip)
        cairo_rotate(cr, 0.25);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, s * 28, -28, 13);
        fillOutlined(cr, fur);
        circle(cr, s * 28, -28, 6);
        fillOnly(cr, pal::peach);
    }
    circle(cr, 0, 0, 38);
    fillOutlined(cr, fur);
    ellipse(cr, 0, 12, 16, 12);
    fillOutlined(cr, pal::cream, 2);
    ellipse(cr, 0, 6, 6, 4);
    fillOnly(cr, pal::ink);
    smileyEyes(cr, 0, -8, 28, 5, true);
    highlight(cr, -14, -24, 9, 4);
    cairo_restore(cr);
}

} // namespace

// Draws one tile into the rectangle at x, y. Tiles 1 and 2 are pair 0, 3 and 4 pair 1, 5 and 6
// pair 2, and the even number is the odd picture: n = 6 gives pair 2 with odd true. The range
// check keeps pair inside the three-entry colour arrays.
void drawTile(cairo_t* cr, const std::string& theme, int n, double x, double y, double w,
              double h) {
    if (n < 1 || n > 6)
        throw std::invalid_argument("tile must be 1..6");
    const int pair = (n - 1) / 2;
    const bool odd = (n - 1) % 2 == 1;
    static const Rgb cards[3] = {lighter(pal::sky, 0.6), lighter(pal::mint, 0.6),
                                 lighter(pal::sunflower, 0.6)};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here on everything is in a 130 x 117 design space, so w = 260 doubles it. A target with
    // other proportions stretches the picture.
    cairo_scale(cr, w / 130, h / 117);
    roundedRect(cr, 5, 5, 120, 107, 18);
    fillOutlined(cr, cards[pair], kLine);
    highlight(cr, 44, 16, 24, 5, 0.5);
    // The card spans x 5 to 125, so 65 is its middle. The figures draw around this new origin.
    cairo_translate(cr, 65, 62);
    if (theme == "fish") {
        static const Rgb common[3] = {pal::sunflower, pal::coral, pal::sky};
        static const Rgb other[3] = {pal::coral, pal::lilac, pal::mint};
        fish(cr, odd ? other[pair] : common[pair], odd);
    } else if (theme == "khumbi") {
        static const Rgb common[3] = {hex(0xE8473B), pal::lilac, pal::sunflower};
        static const Rgb other[3] = {pal::sky, pal::mint, pal::coral};
        mushroom(cr, odd ? other[pair] : common[pair], odd);
    } else if (theme == "bear") {
        static const Rgb common[3] = {pal::grime, pal::sunflower, pal::grey};
        static const Rgb other[3] = {pal::pink, pal::sky, pal::mint};
        bear(cr, odd ? other[pair] : common[pair], odd);
    } else {
        // The theme is checked after the card is painted, so the saved state has to be restored
        // before throwing to keep the caller's context balanced.
        cairo_restore(cr);
        throw std::invalid_argument("unknown tile theme \"" + theme + "\"");
    }
    cairo_restore(cr);
}

void addTileKinds(KindTable& t) {
    t.add("tile", [](const Canvas& c) {
        drawTile(c.cr, c.args.text("theme"), c.args.number("n"), 0, 0, c.w, c.h);
    });
}

} // namespace picgen
