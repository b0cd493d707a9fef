// Mini-game 1's tiles: three themes, three pairs each. The odd picture of a pair is the common
// one in another colour, facing the other way and with a mark of its own in dark ink (the fish's
// stripes, the mushroom's pointed, dark-spotted cap, the bear's hat and bow), so a child spots it
// at once, on the same card, whether or not they tell the colours apart.

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <stdexcept>

namespace picgen {

namespace {

void fish(cairo_t* cr, Rgb body, bool odd) {
    cairo_save(cr);
    if (odd)
        cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, -50, -18);
    cairo_line_to(cr, -50, 18);
    cairo_close_path(cr);
    fillOutlined(cr, odd ? pal::ink : darker(body, 0.1));
    ellipse(cr, 4, 0, 36, 24);
    fillOutlined(cr, body);
    if (odd) {
        // Broad dark stripes across the body.
        cairo_save(cr);
        ellipse(cr, 4, 0, 35, 23);
        cairo_clip(cr);
        for (const double x : {-20.0, -4.0, 12.0}) {
            cairo_rectangle(cr, x - 4.5, -26, 9, 52);
            fillOnly(cr, pal::ink, 0.9);
        }
        cairo_restore(cr);
    }
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 6, -36, 20, -34, 22, -20);
    fillOutlined(cr, darker(body, 0.1), 2);
    for (int i = 0; i < 2; ++i) {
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

void mushroom(cairo_t* cr, Rgb cap, bool odd) {
    cairo_save(cr);
    if (odd)
        cairo_scale(cr, -1, 1);
    roundedRect(cr, -16, -4, 32, 40, 12);
    fillOutlined(cr, pal::cream);
    if (odd) { // and a dark belt
        cairo_rectangle(cr, -16, 22, 32, 8);
        fillOnly(cr, pal::ink);
    }
    smileyEyes(cr, 0, 12, 14, 3.5, true);
    cairo_move_to(cr, -44, 0);
    if (odd) // a pointed cap, a witch's hat of a mushroom
        cairo_curve_to(cr, -30, -20, -8, -50, 0, -54);
    if (odd)
        cairo_curve_to(cr, 8, -50, 30, -20, 44, 0);
    else
        cairo_curve_to(cr, -44, -46, 44, -46, 44, 0);
    cairo_close_path(cr);
    if (odd) { // dark gills along the cap's rim
        cairo_save(cr);
        cairo_clip_preserve(cr);
        fillOutlined(cr, cap);
        cairo_rectangle(cr, -44, -9, 88, 9);
        fillOnly(cr, pal::ink);
        cairo_restore(cr);
    } else {
        fillOutlined(cr, cap);
    }
    // White spots on the common cap, big dark ones on the odd.
    const Rgb spots = odd ? pal::ink : pal::white;
    const double grow = odd ? 1.8 : 1.0;
    circle(cr, -18, -12, 7 * grow);
    fillOnly(cr, spots);
    circle(cr, 8, -30, 6 * grow);
    fillOnly(cr, spots);
    circle(cr, 24, -8, 5 * grow);
    fillOnly(cr, spots);
    cairo_restore(cr);
}

void bear(cairo_t* cr, Rgb fur, bool odd) {
    cairo_save(cr);
    if (odd)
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
    if (odd) {
        // Round dark glasses, a dark party hat with a white bobble, and a dark bow under the
        // chin.
        for (const double x : {-14.0, 14.0}) {
            circle(cr, x, -8, 10);
            strokeOnly(cr, pal::ink, 5);
        }
        cairo_move_to(cr, -4, -8);
        cairo_line_to(cr, 4, -8);
        strokeOnly(cr, pal::ink, 4);
        cairo_move_to(cr, -20, -30);
        cairo_line_to(cr, 0, -56);
        cairo_line_to(cr, 20, -30);
        cairo_close_path(cr);
        fillOutlined(cr, pal::ink, 2);
        circle(cr, 0, -56, 5);
        fillOutlined(cr, pal::white, 2);
        cairo_move_to(cr, 0, 36);
        cairo_line_to(cr, -18, 28);
        cairo_line_to(cr, -18, 46);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, 36);
        cairo_line_to(cr, 18, 28);
        cairo_line_to(cr, 18, 46);
        cairo_close_path(cr);
        fillOutlined(cr, pal::ink, 2);
    }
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
