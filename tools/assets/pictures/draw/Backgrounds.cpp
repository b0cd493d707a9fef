// Full-screen backgrounds and the layers that sit over them.

#include "Icons.h"
#include "Kinds.h"
#include "Paint.h"
#include "Things.h"
#include "Words.h"

#include <cmath>

namespace picgen {

namespace {

// The gradient's ends are the rectangle's own top and bottom edges, so the whole blend fits the
// band whatever its height.
void vertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so giving up this one leaves the pattern
    // usable until another source is set.
    cairo_pattern_destroy(p);
}

// `x, y` is the centre of the left puff, not a corner. At scale 1 the cloud reaches from x - 26 to
// x + 86 and from y - 44 to y + 26.
void cloud(cairo_t* cr, double x, double y, double s, double alpha = 1) {
    cairo_new_path(cr);
    circle(cr, x, y, 26 * s);
    circle(cr, x + 30 * s, y - 12 * s, 32 * s);
    circle(cr, x + 62 * s, y, 24 * s);
    roundedRect(cr, x - 10 * s, y - 4 * s, 84 * s, 28 * s, 14 * s);
    setColour(cr, pal::white, alpha);
    // All the puffs are filled in one go, so a cloud at alpha 0.8 shows no denser patches where
    // they overlap; the winding rule counts those overlaps as inside instead of cutting holes in
    // them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// The rays stand 30 degrees apart and run from 1.25 to 1.6 times the radius, clear of the disc. A
// sun of radius 50 at y 90 has its top ray ending at y 10, so leave that much room round it.
void sun(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        line(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25, x + std::cos(a) * r * 1.6,
             y + std::sin(a) * r * 1.6, pal::sunflower, r * 0.18);
    }
    circle(cr, x, y, r);
    fillOutlined(cr, pal::sunflower);
    highlight(cr, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.16);
}

// The shop's inside: striped cream wall, a skirting board and a warm wooden floor from floorY.
void shopInside(cairo_t* cr, double w, double h, double floorY) {
    vertical(cr, 0, 0, w, floorY, pal::cream, mix(pal::cream, pal::peach, 0.5));
    for (double x = 30; x < w; x += 90) {
        cairo_rectangle(cr, x, 0, 40, floorY);
        fillOnly(cr, pal::peach, 0.35);
    }
    vertical(cr, 0, floorY, w, h - floorY, lighter(pal::wood, 0.25), pal::wood);
    // Seams between the floorboards: with floorY at 470 they fall at 504, 548, 592 and so on down
    // to h.
    for (double y = floorY + 34; y < h; y += 44)
        line(cr, 0, y, w, y, darker(pal::wood, 0.12), 2);
    // Drawn last because it covers the join: it starts 14 above floorY and ends 2 below it.
    cairo_rectangle(cr, 0, floorY - 14, w, 16);
    fillOutlined(cr, pal::coral, 2);
}

// `y` is the line the scallops hang from, not the top: the cloth goes up by `depth` and the half
// circles go down by half a stripe. At w 816 a stripe is 68 wide, so with y 200 the scallops end
// at 234. The awning starts at x 0; a caller that wants it elsewhere translates first.
void awning(cairo_t* cr, double w, double y, double depth) {
    const int stripes = 12;
    const double sw = w / stripes;
    for (int i = 0; i < stripes; ++i) {
        cairo_move_to(cr, i * sw, y - depth);
        cairo_line_to(cr, (i + 1) * sw, y - depth);
        cairo_line_to(cr, (i + 1) * sw, y);
        // With y growing downwards, 0 to pi runs from the right end through the bottom to the left
        // end, so the arc carries on from the last corner and closing the path draws the left
        // side.
        cairo_arc(cr, i * sw + sw / 2, y, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        fillOutlined(cr, i % 2 ? pal::white : pal::coral, 2);
    }
}

// A shelf board with a thin front edge.
void shelfBoard(cairo_t* cr, double x, double y, double w) {
    // `y` is the surface things stand on: a shoe drawn with the same y rests on the board. The
    // board and the shadow under it take 20 below that.
    roundedRect(cr, x, y, w, 14, 4);
    fillOutlined(cr, pal::wood, 2.5);
    cairo_rectangle(cr, x + 4, y + 14, w - 8, 6);
    fillOnly(cr, pal::ink, 0.15);
}

// `x, y` is the bottom corner of the heel, with the toe to the right. The shoe is 50 * s wide and
// about 23 * s high, all of it above y.
void simpleShoe(cairo_t* cr, double x, double y, double s, Rgb col) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 22 * s);
    cairo_curve_to(cr, x + 12 * s, y - 26 * s, x + 18 * s, y - 12 * s, x + 30 * s, y - 12 * s);
    cairo_curve_to(cr, x + 46 * s, y - 12 * s, x + 50 * s, y - 4 * s, x + 50 * s, y);
    cairo_close_path(cr);
    fillOutlined(cr, col, 2);
}

void splash(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, pal::cream, pal::peach);
    for (int i = 0; i < 16; ++i) {
        // Each light wedge fills half of its 22.5 degree step, which leaves darker gaps of the
        // same width between the 16 rays.
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, c.w / 2, c.h / 2);
        // The radius is fixed, so on a canvas whose corners lie more than 900 from the centre the
        // round ends of the rays would show.
        cairo_arc(cr, c.w / 2, c.h / 2, 900, a0, a1);
        cairo_close_path(cr);
        fillOnly(cr, pal::white, 0.35);
    }
    // A big shoe with a sparkle, over the name: a trainer made of the design scene's own parts
    // (a small silhouette blown up six times read as a slab, not a shoe).
    drawDesignShoe(cr, 1, 2, 4, 0, 4, c.w / 2 - 190, 140, 380, 230);
    starPath(cr, c.w / 2 + 150, 120, 34, 14);
    fillOutlined(cr, pal::sunflower);
    // The name is the same in every language, so it does not go through words(). The line below it
    // does, and that alone gives the splash a copy per language.
    text(cr, "Tiptoe", c.w / 2, 420, 150, pal::coral, pal::ink, 8);
    const std::string shop = words("shoe shop");
    // A translation can be longer than the English, so its size comes from fittedSize, with 40
    // kept free at each side of the canvas.
    text(cr, shop, c.w / 2, 520, fittedSize(cr, shop, 56, c.w - 80), pal::sky, pal::ink, 5);
}

void bgLoading(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, lighter(pal::sky, 0.3), lighter(pal::sky, 0.7));
    cloud(cr, 80, 90, 1.2);
    cloud(cr, 860, 70, 1.0);
    // The shop front.
    cairo_rectangle(cr, 140, 120, 816, 440);
    // The shading limits repeat the rectangle's top and bottom (120 and 120 + 440); change them
    // together.
    fillShaded(cr, pal::peach, 120, 560);
    cairo_save(cr);
    // awning() starts at x 0, so the origin moves to the shop front's left edge. Restoring it puts
    // the windows below back into canvas coordinates.
    cairo_translate(cr, 140, 0);
    awning(cr, 816, 200, 70);
    cairo_restore(cr);
    // Shop windows with shoes, below the loading bar.
    static const Rgb cols[] = {pal::coral, pal::sky, pal::mint, pal::lilac};
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 170 : 700;
        roundedRect(cr, x, 462, 226, 90, 10);
        fillOutlined(cr, lighter(pal::sky, 0.5), 5);
        // Adding `side` shifts the colours by one, so the windows differ: coral, sky, mint on the
        // left and sky, mint, lilac on the right. The last shoe ends 204 into a window 226 wide.
        for (int i = 0; i < 3; ++i)
            simpleShoe(cr, x + 18 + i * 68, 540, 1.0, cols[(i + side) % 4]);
    }
    // The sign's centre, 330 + 436 / 2 = 548, is also the shop front's; the name is placed by that
    // number and has to move with it.
    roundedRect(cr, 330, 40, 436, 90, 30);
    fillOutlined(cr, pal::lilac, 4);
    text(cr, "TIPTOE", 548, 86, 62, pal::white, pal::ink, 4);
    // Starts exactly where the shop front ends and comes after it, so the grass covers the lower
    // half of anything drawn along that edge.
    cairo_rectangle(cr, 0, 560, c.w, 80);
    fillOnly(cr, hex(0x9FD98B));
}

void bgHome(const Canvas& c) {
    cairo_t* cr = c.cr;
    shopInside(cr, c.w, c.h, 470);
    awning(cr, c.w, 70, 70);
    // A round rug in the middle.
    ellipse(cr, c.w / 2, 560, 330, 56);
    fillOutlined(cr, lighter(pal::lilac, 0.3), 3);
    ellipse(cr, c.w / 2, 560, 270, 40);
    strokeOnly(cr, pal::white, 4, 0.7);
}

void bgSelection(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, lighter(pal::sky, 0.2), lighter(pal::sky, 0.75));
    sun(cr, 960, 90, 50);
    cloud(cr, 90, 80, 1.1);
    cloud(cr, 420, 120, 0.8);
    cloud(cr, 660, 60, 1.0);
    // Rolling green hills.
    cairo_move_to(cr, 0, 470);
    // The control points on either side of (700, 450) lie almost on one line (slopes of -70/250
    // and -40/150), so the two curves meet without a kink.
    cairo_curve_to(cr, 250, 400, 450, 520, 700, 450);
    cairo_curve_to(cr, 850, 410, 1000, 440, c.w, 420);
    cairo_line_to(cr, c.w, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x8FD878), 3);
    // The nearer hill comes second because it has to cover the lower part of the far one. Both
    // close along the bottom edge of the canvas.
    cairo_move_to(cr, 0, 560);
    cairo_curve_to(cr, 300, 520, 700, 600, c.w, 540);
    cairo_line_to(cr, c.w, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    fillOutlined(cr, pal::leaf, 3);
}

// The shop where shoes are designed: a soft spotlight and a rug where the foot and stool stand
// (left), a poster above the item grid; nothing busy behind the shoe.
void bgDesign(const Canvas& c) {
    cairo_t* cr = c.cr;
    shopInside(cr, c.w, c.h, 500);
    // White at 0.8 within 40 of the centre, fading to nothing at 300. A radial gradient keeps its
    // last colour beyond the outer circle, here a clear one, so painting the whole canvas leaves
    // the rest as it was. The rug comes afterwards and is not bleached.
    cairo_pattern_t* glow = cairo_pattern_create_radial(270, 300, 40, 270, 300, 300);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ellipse(cr, 290, 575, 250, 40);
    fillOutlined(cr, lighter(pal::lilac, 0.35), 3);
    ellipse(cr, 290, 575, 200, 28);
    strokeOnly(cr, pal::white, 4, 0.7);
    // A shoe poster high on the right wall, between the level banner's ribbon (to x 750) and the
    // side bar (from x 930); nothing under the coin counter, where the banner and the item grid
    // leave only a sliver that small things would clutter.
    roundedRect(cr, 768, 22, 150, 90, 10);
    fillOutlined(cr, pal::white, 4);
    roundedRect(cr, 780, 34, 126, 66, 6);
    fillOnly(cr, lighter(pal::sky, 0.5));
    // At 1.45 the shoe is 72.5 wide, from x 803 to 875.5, which keeps it inside the blue panel
    // (780 to 906).
    simpleShoe(cr, 803, 88, 1.45, pal::coral);
    starPath(cr, 886, 50, 11, 4.5);
    fillOutlined(cr, pal::sunflower, 2);
}

void bgBonus(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, lighter(pal::lilac, 0.2), lighter(pal::lilac, 0.6));
    // The same fan as the splash with 20 rays: 9 degrees of light, then 9 of gap.
    for (int i = 0; i < 20; ++i) {
        const double a0 = i * M_PI / 10, a1 = a0 + M_PI / 20;
        cairo_move_to(cr, c.w / 2, c.h / 2);
        cairo_arc(cr, c.w / 2, c.h / 2, 900, a0, a1);
        cairo_close_path(cr);
        fillOnly(cr, pal::white, 0.18);
    }
    // Fixed canvas points with x up to 160 or from 950, so the middle holds nothing but rays.
    static const double stars[][2] = {{70, 80},    {1020, 90}, {60, 560},
                                      {1040, 540}, {160, 300}, {950, 320}};
    for (const auto& s : stars) {
        starPath(cr, s[0], s[1], 22, 9);
        fillOnly(cr, pal::sunflower, 0.8);
    }
}

// The messy shop: the shelves stand right under the five shelf spots, so a shoe dropped on its
// spot stands on a board.
void bgShop(const Canvas& c) {
    cairo_t* cr = c.cr;
    shopInside(cr, c.w, c.h, 400);
    // A window with the street outside.
    roundedRect(cr, 40, 60, 230, 190, 12);
    fillOutlined(cr, pal::wood, 5);
    cairo_rectangle(cr, 54, 74, 202, 162);
    fillOnly(cr, lighter(pal::sky, 0.35));
    cloud(cr, 90, 130, 0.6);
    // The bars cross at (155, 155), the centre of the pane: 54 + 202 / 2 and 74 + 162 / 2.
    line(cr, 155, 74, 155, 236, pal::wood, 6);
    line(cr, 54, 155, 256, 155, pal::wood, 6);
    // The shoe cabinet.
    roundedRect(cr, 322, 130, 346, 262, 10);
    fillShaded(cr, lighter(pal::wood, 0.35), 130, 392);
    cairo_rectangle(cr, 334, 142, 322, 240);
    fillOnly(cr, darker(pal::cream, 0.06));
    // The spots' y counts upwards while the drawing's counts downwards: a board's y and its spot's
    // y add up to 667 (217 + 450, 282 + 385, 357 + 310). A spot raised by 10 needs its board's y
    // lowered by 10.
    shelfBoard(cr, 330, 217, 330); // spots 1 and 2 (y 450)
    shelfBoard(cr, 330, 282, 330); // spots 4 and 5 (y 385)
    shelfBoard(cr, 330, 357, 330); // spot 3 (y 310)
    // The sign hangs over the cabinet's top edge at y 130, so it must come after the cabinet. Its
    // word gets 206 of the 230 width, 12 free at each end.
    roundedRect(cr, 380, 96, 230, 44, 14);
    fillOutlined(cr, pal::mint, 3);
    const std::string shoes = words("SHOES");
    text(cr, shoes, 495, 118, fittedSize(cr, shoes, 28, 206), pal::white, pal::ink, 3);
    // A plant in the corner.
    roundedRect(cr, 700, 330, 60, 64, 8);
    fillOutlined(cr, pal::coral);
    // The outer leaves sit 16 lower than the middle one, which makes a fan. They follow the pot
    // because their lower tips reach past its rim at y 330 and should lie over it.
    for (int i = -2; i <= 2; ++i) {
        ellipse(cr, 730 + i * 14, 300 + std::abs(i) * 8, 14, 34);
        fillOutlined(cr, pal::leaf, 2);
    }
}

void bgCounter(const Canvas& c) {
    cairo_t* cr = c.cr;
    shopInside(cr, c.w, c.h, 460);
    static const Rgb cols[] = {pal::coral, pal::sky, pal::mint, pal::lilac, pal::sunflower};
    for (int row = 0; row < 2; ++row) {
        const double y = 150 + row * 110;
        for (int side = 0; side < 2; ++side) {
            const double x0 = side == 0 ? 30 : 800;
            shelfBoard(cr, x0, y, 270);
            // The shoes get the board's own y, so they stand on it. Four shoes step through five
            // colours, two further on for the lower row and one for the right side: the upper left
            // board starts at coral, the lower left at mint, the upper right at sky.
            for (int i = 0; i < 4; ++i)
                simpleShoe(cr, x0 + 10 + i * 64, y, 0.95,
                           lighter(cols[(row * 2 + i + side) % 5], 0.2));
        }
    }
    // A shop sign on the left wall, clear of the coin counter at the top centre. It names the
    // counter, not the payment: it hangs over the bag, and paying happens at the card machine.
    roundedRect(cr, 70, 300, 200, 64, 18);
    fillOutlined(cr, pal::sunflower, 3);
    const std::string checkout = words("CHECKOUT");
    text(cr, checkout, 170, 332, fittedSize(cr, checkout, 28, 176), pal::white, pal::ink, 3);
}

void bgTiles(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, lighter(pal::mint, 0.35), lighter(pal::mint, 0.75));
    for (double x = 0; x < c.w; x += 217) {
        // 217 leaves 1 when divided by 3, so the remainder goes 0, 1, 2, 0 and the clouds' heights
        // 70, 80, 90, 70. Another spacing that is a multiple of 3 would put them all in one row.
        cloud(cr, x + 40, 70 + std::fmod(x, 3) * 10, 0.9, 0.8);
    }
    cairo_move_to(cr, 0, 540);
    // Each pass adds one hill 217 wide whose top is at y 495. The test is <= so that the last hill
    // ends at or past the right edge; stopping earlier would leave a slanted gap there.
    for (double x = 0; x <= c.w; x += 217)
        cairo_curve_to(cr, x + 54, 480, x + 163, 480, x + 217, 540);
    cairo_line_to(cr, c.w, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x8FD878), 3);
    for (int i = 0; 60 + i * 140 < c.w; ++i) {
        circle(cr, 60 + i * 140, 600, 10);
        fillOutlined(cr, i % 2 ? pal::pink : pal::sunflower, 2);
    }
}

void bgMeadow(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, 440, lighter(pal::sky, 0.15), lighter(pal::sky, 0.7));
    vertical(cr, 0, 440, c.w, c.h - 440, hex(0x9FE08A), hex(0x74C760));
    // Hides the seam between sky and grass. The bushes of meadowLayer are placed round the same
    // 440, so the horizon moves in both or in neither.
    line(cr, 0, 440, c.w, 440, darker(hex(0x9FE08A), 0.2), 3);
}

void meadowLayer(const Canvas& c) {
    // Paints no backdrop: a layer adds its own things and leaves the canvas between them as it
    // was, so it can lie over the meadow. Any `n` other than 1 or 2 gives the flowers.
    cairo_t* cr = c.cr;
    switch (c.args.number("n")) {
    case 1: // clouds across the sky
        cloud(cr, 60, 150, 1.2);
        cloud(cr, 320, 110, 0.9);
        cloud(cr, 780, 140, 1.1);
        cloud(cr, 980, 200, 0.7);
        break;
    case 2: // bushes at the horizon, left and right
        for (int i = 0; i < 5; ++i) {
            circle(cr, 30 + i * 50, 440 - (i % 2) * 10, 46);
            fillOutlined(cr, pal::leaf, 3);
            // The mirror image of the left bush, measured from the right edge. Each group reaches
            // 276 in from its side (30 + 4 * 50 + 46).
            circle(cr, c.w - 30 - i * 50, 440 - (i % 2) * 10, 46);
            fillOutlined(cr, pal::leaf, 3);
        }
        break;
    default: // flowers in the grass
        for (int i = 0; i < 9; ++i) {
            // Odd flowers move 30 to the right and the rows repeat 540, 570, 600, so nine evenly
            // counted flowers do not look lined up.
            const double x = 40 + i * 125 + (i % 2) * 30, y = 540 + (i % 3) * 30;
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * M_PI / 5;
                circle(cr, x + std::cos(a) * 11, y + std::sin(a) * 11, 9);
                fillOutlined(cr, i % 2 ? pal::pink : pal::white, 2);
            }
            // Comes after the petals, to cover the middle where their outlines meet.
            circle(cr, x, y, 7);
            fillOnly(cr, pal::sunflower);
        }
        break;
    }
}

void bgWorkshop(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, lighter(pal::sky, 0.25), lighter(pal::sky, 0.7));
    // A wooden fence behind the column.
    for (double x = 10; x < c.w; x += 70) {
        // Pointed planks 50 wide every 70, so the sky shows through gaps of 20. The rails go over
        // them afterwards, and the grass, from y 540, comes last to bury the planks' bottom 20.
        cairo_move_to(cr, x, 330);
        cairo_line_to(cr, x + 25, 300);
        cairo_line_to(cr, x + 50, 330);
        cairo_line_to(cr, x + 50, 560);
        cairo_line_to(cr, x, 560);
        cairo_close_path(cr);
        fillOutlined(cr, lighter(pal::wood, 0.3), 2.5);
    }
    cairo_rectangle(cr, 0, 380, c.w, 18);
    fillOutlined(cr, pal::wood, 2);
    cairo_rectangle(cr, 0, 480, c.w, 18);
    fillOutlined(cr, pal::wood, 2);
    vertical(cr, 0, 540, c.w, 100, hex(0x8FD878), hex(0x6CC05A));
}

void bgKitchen(const Canvas& c) {
    cairo_t* cr = c.cr;
    vertical(cr, 0, 0, c.w, c.h, pal::cream, mix(pal::cream, pal::peach, 0.6));
    for (double y = 0; y < 430; y += 54)
        for (double x = ((int(y) / 54) % 2) * 27; x < c.w; x += 54) {
            cairo_rectangle(cr, x + 2, y + 2, 50, 50);
            fillOnly(cr, pal::white, 0.5);
        }
    roundedRect(cr, 330, 70, 436, 260, 14);
    fillOutlined(cr, pal::wood, 6);
    cairo_rectangle(cr, 346, 86, 404, 228);
    fillOnly(cr, lighter(pal::sky, 0.3));
    sun(cr, 680, 150, 32);
    // 548 is the middle of the pane (346 + 404 / 2); the sun stays in the right half, clear of the
    // bar.
    line(cr, 548, 86, 548, 314, pal::wood, 8);
    cairo_rectangle(cr, 0, 430, c.w, 210);
    fillShaded(cr, pal::sky, 430, 640);
    cairo_rectangle(cr, 0, 430, c.w, 24);
    fillOutlined(cr, pal::white, 2);
}

// In front of the flies: curtains at both edges and a fruit bowl in a bottom corner, so flies
// slip behind them but the middle stays clear.
void kitchenFront(const Canvas& c) {
    cairo_t* cr = c.cr;
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : c.w;
        // Every sideways offset is multiplied by `dir`, so the one curtain shape is mirrored for
        // the right edge.
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + dir * 140, 0);
        cairo_curve_to(cr, x + dir * 90, 200, x + dir * 120, 300, x + dir * 70, 470);
        cairo_line_to(cr, x, 470);
        cairo_close_path(cr);
        fillOutlined(cr, pal::coral, 3);
        for (int k = 1; k < 4; ++k)
            line(cr, x + dir * 30 * k, 10, x + dir * 22 * k, 450, darker(pal::coral, 0.12), 4);
    }
    // The rail follows the curtains so that it covers their top edge and the gathered cloth.
    cairo_rectangle(cr, 0, 0, c.w, 26);
    fillOutlined(cr, pal::wood, 2);
    // Fruit bowl.
    circle(cr, 930, 560, 28);
    fillOutlined(cr, pal::coral);
    circle(cr, 975, 555, 26);
    fillOutlined(cr, pal::sunflower);
    circle(cr, 955, 535, 24);
    fillOutlined(cr, pal::leaf);
    // The bowl comes after the fruit: its rim at y 570 hides their lower parts, which makes them
    // lie in it.
    cairo_move_to(cr, 880, 570);
    cairo_curve_to(cr, 890, 640, 1020, 640, 1030, 570);
    cairo_close_path(cr);
    fillOutlined(cr, pal::sky);
}

void hubRays(const Canvas& c) {
    cairo_t* cr = c.cr;
    setColour(cr, lighter(pal::sky, 0.2));
    cairo_paint(cr);
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * M_PI / 12, a1 = a0 + M_PI / 24;
        cairo_move_to(cr, c.w / 2, c.h / 2);
        // The radius is the canvas width, so on any canvas wider than it is high the rays run past
        // the corners and their round ends stay out of sight.
        cairo_arc(cr, c.w / 2, c.h / 2, c.w, a0, a1);
        cairo_close_path(cr);
        fillOnly(cr, lighter(pal::sky, 0.5));
    }
}

void hubMiddle(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Clear up to 250 from the centre, then growing to lilac at 0.55 by 700 and staying so beyond.
    // What lies under this layer keeps its own colours in the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2, c.h / 2, 250, c.w / 2, c.h / 2, 700);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::lilac.r, pal::lilac.g, pal::lilac.b, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void hubFront(const Canvas& c) {
    cairo_t* cr = c.cr;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            // Bushes at 0, 55, 110 and 165 from each side, with a radius of 60, so neighbours
            // overlap and the outermost is cut by the edge. Their centres lie near the bottom
            // edge, which leaves roughly the upper halves in view.
            const double x = side == 0 ? i * 55 : c.w - i * 55;
            circle(cr, x, c.h - 10 + (i % 2) * 14, 60);
            fillOutlined(cr, i % 2 ? pal::leaf : lighter(pal::leaf, 0.2), 3);
        }
    static const double stars[][2] = {{60, 150}, {140, 250}, {1030, 160}, {960, 260}};
    for (const auto& s : stars) {
        starPath(cr, s[0], s[1], 20, 8);
        fillOutlined(cr, pal::sunflower, 2);
    }
}

void headerBar(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The top and sides lie 4 outside the canvas, so their outline is cut off and only the curved
    // lower edge shows one.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, c.w + 4, -4);
    cairo_line_to(cr, c.w + 4, c.h - 22);
    cairo_curve_to(cr, c.w * 0.75, c.h - 4, c.w * 0.25, c.h - 4, -4, c.h - 22);
    cairo_close_path(cr);
    fillShaded(cr, pal::lilac, 0, c.h);
    cairo_move_to(cr, 0, c.h - 34);
    // Follows the lower edge from inside: 12 above it at the sides and 13.5 in the middle, where
    // the edge reaches c.h - 8.5 and this line c.h - 22.
    cairo_curve_to(cr, c.w * 0.25, c.h - 18, c.w * 0.75, c.h - 18, c.w, c.h - 34);
    strokeOnly(cr, pal::white, 3, 0.5);
}

void shade(const Canvas& c) {
    // One colour over the whole canvas, whatever its size: the kind of picture that Trimmed::plain
    // describes.
    setColour(c.cr, Rgb{0, 0, 0});
    cairo_paint(c.cr);
}

} // namespace

// The drawing functions are local to this file, so a new one is out of reach until it is added
// here. The names are what pictures are asked for by; renaming a function is free, renaming a kind
// is not.
void addBackgroundKinds(KindTable& t) {
    t.add("splash", splash);
    t.add("bg_loading", bgLoading);
    t.add("bg_home", bgHome);
    t.add("bg_selection", bgSelection);
    t.add("bg_design", bgDesign);
    t.add("bg_bonus", bgBonus);
    t.add("bg_shop", bgShop);
    t.add("bg_counter", bgCounter);
    t.add("bg_tiles", bgTiles);
    t.add("bg_meadow", bgMeadow);
    t.add("meadow_layer", meadowLayer);
    t.add("bg_workshop", bgWorkshop);
    t.add("bg_kitchen", bgKitchen);
    t.add("kitchen_front", kitchenFront);
    t.add("hub_rays", hubRays);
    t.add("hub_middle", hubMiddle);
    t.add("hub_front", hubFront);
    t.add("header_bar", headerBar);
    t.add("shade", shade);
}

} // namespace picgen
