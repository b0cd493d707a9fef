// The shop cleaning scene: trash, the dustbin, dirt, puddles, shoes and their shelf shades, the
// duster and the vacuum machine.

#include "Icons.h"
#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

// Draws the pictures of the cleaning scene with cairo, one function per picture, each taking a
// Canvas that carries the context, the size and the arguments. The table at the end ties names to
// these functions, and arguments such as "n", "part" or "tool" choose the variant. Shoes, duster
// and vacuum are drawn by helpers that take a plain context and a size, so the same drawing serves
// a whole canvas, the shelves or a button. Painting order matters throughout: later shapes hide
// the joints and inner edges of earlier ones.
const Rgb kShoeColours[] = {pal::coral, pal::sky, pal::pink, pal::mint, pal::lilac};

// Shoe shapes in an 80 x 55 box, toe to the right.
void shoeOutline(cairo_t* cr, int n) {
    // Only builds the closed path and paints nothing, so the caller picks the fill or stroke. The
    // default case stands for 5, since drawShopShoe rejects numbers outside 1..5 first.
    switch (n) {
    case 1: // trainer
        cairo_move_to(cr, 6, 44);
        cairo_line_to(cr, 6, 16);
        cairo_curve_to(cr, 14, 10, 26, 10, 32, 18);
        cairo_curve_to(cr, 44, 22, 62, 24, 72, 34);
        cairo_curve_to(cr, 77, 38, 77, 44, 74, 48);
        cairo_line_to(cr, 6, 48);
        break;
    case 2: // boot
        cairo_move_to(cr, 10, 48);
        cairo_line_to(cr, 10, 4);
        cairo_line_to(cr, 36, 4);
        cairo_line_to(cr, 38, 28);
        cairo_curve_to(cr, 56, 28, 74, 32, 74, 44);
        cairo_line_to(cr, 74, 48);
        break;
    case 3: // ballet flat
        cairo_move_to(cr, 6, 46);
        cairo_curve_to(cr, 6, 30, 12, 26, 20, 30);
        cairo_curve_to(cr, 34, 36, 48, 34, 58, 32);
        cairo_curve_to(cr, 72, 30, 78, 40, 74, 48);
        cairo_line_to(cr, 6, 48);
        break;
    case 4: // sandal with a strap
        cairo_move_to(cr, 6, 48);
        cairo_line_to(cr, 6, 36);
        cairo_curve_to(cr, 20, 18, 34, 18, 40, 34);
        cairo_curve_to(cr, 52, 26, 68, 26, 74, 40);
        cairo_line_to(cr, 74, 48);
        break;
    default: // high heel
        cairo_move_to(cr, 8, 50);
        cairo_line_to(cr, 8, 14);
        cairo_curve_to(cr, 16, 8, 24, 12, 26, 20);
        cairo_curve_to(cr, 40, 30, 56, 30, 70, 34);
        cairo_curve_to(cr, 78, 38, 78, 46, 72, 48);
        cairo_line_to(cr, 24, 48);
        cairo_line_to(cr, 14, 50);
        break;
    }
    cairo_close_path(cr);
}

void homeShoes(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Two shelves of shoes on the left, clear of the side buttons (x < 120) and the play button.
    for (int row = 0; row < 2; ++row) {
        const double y = 330 + row * 130;
        roundedRect(cr, 150, y, 270, 16, 5);
        fillOutlined(cr, pal::wood, 3);
        // The shoe number runs on across both shelves and wraps after 5: the top row shows 1, 2, 3
        // and the lower row 4, 5, 1. Each shoe box ends at y - 62 + 58, which is 4 above the
        // shelf.
        for (int i = 0; i < 3; ++i)
            drawShopShoe(cr, (row * 3 + i) % 5 + 1, 160 + i * 86, y - 62, 84, 58, false);
    }
    // A stack of shoe boxes on the floor.
    for (int i = 0; i < 2; ++i) {
        // The second box sits exactly on the first, 560 - 50 = 510 down to 560, shifted 14 to the
        // right.
        roundedRect(cr, 200 + i * 14, 560 - i * 50, 150, 50, 6);
        fillOutlined(cr, i ? pal::mint : pal::sunflower, 3);
        cairo_rectangle(cr, 200 + i * 14, 560 - i * 50, 150, 14);
        fillOnly(cr, pal::white, 0.5);
    }
}

void trash(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.w / 2, cy = c.h / 2;
    shadow(cr, cx, c.h - 10, 34, 7);
    // Numbers other than 1..3 are not rejected; they draw the apple core.
    switch (c.args.number("n")) {
    case 1: // banana peel
        // Three copies of one long ellipse, turned by -0.9, 0 and 0.9 radians about a shared
        // point. Each centre lies 18 below that point, so the copies fan out as peel flaps, and
        // the fruit's stump drawn next covers where they meet.
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy + 10);
            cairo_rotate(cr, i * 0.9);
            ellipse(cr, 0, 18, 11, 24);
            fillOutlined(cr, pal::sunflower);
            cairo_restore(cr);
        }
        roundedRect(cr, cx - 8, cy - 30, 16, 34, 7);
        fillOutlined(cr, pal::sunflower);
        roundedRect(cr, cx - 4, cy - 36, 8, 10, 3);
        fillOutlined(cr, pal::grime);
        highlight(cr, cx - 2, cy - 18, 3, 8);
        break;
    case 2: { // crumpled paper
        cairo_move_to(cr, cx + 34, cy);
        // Fourteen corners alternate between radius 26 and 36, giving a jagged ball with seven
        // points. The last corner, i = 14, is back at angle 0 with radius 36, just beyond the
        // start at 34, so closing the path adds only a tiny edge.
        for (int i = 1; i <= 14; ++i) {
            const double a = i * 2 * M_PI / 14, r = i % 2 ? 26 : 36;
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        fillOutlined(cr, pal::white);
        line(cr, cx - 16, cy - 8, cx + 6, cy + 4, pal::grey, 3);
        line(cr, cx + 6, cy + 4, cx + 18, cy - 12, pal::grey, 3);
        line(cr, cx - 10, cy + 16, cx + 10, cy + 12, pal::grey, 3);
        break;
    }
    case 3: // soda can, lying down
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 6);
        // The can is drawn level around the origin and tilted as a whole; the negative angle lifts
        // its right end, where the grey lid is.
        cairo_rotate(cr, -0.35);
        roundedRect(cr, -36, -20, 72, 40, 10);
        fillOutlined(cr, pal::coral);
        ellipse(cr, 34, 0, 7, 20);
        fillOutlined(cr, pal::grey);
        cairo_rectangle(cr, -22, -20, 20, 40);
        fillOnly(cr, pal::white, 0.8);
        highlight(cr, -5, -12, 22, 4);
        cairo_restore(cr);
        break;
    default: // apple core
        ellipse(cr, cx, cy - 22, 22, 12);
        fillOutlined(cr, hex(0xE8473B));
        ellipse(cr, cx, cy + 22, 22, 12);
        fillOutlined(cr, hex(0xE8473B));
        roundedRect(cr, cx - 12, cy - 24, 24, 48, 10);
        fillOutlined(cr, pal::cream);
        circle(cr, cx - 3, cy - 4, 3);
        fillOnly(cr, pal::grime);
        circle(cr, cx + 4, cy + 6, 3);
        fillOnly(cr, pal::grime);
        line(cr, cx, cy - 32, cx + 4, cy - 42, pal::grime, 4);
        ellipse(cr, cx + 14, cy - 40, 10, 5);
        fillOutlined(cr, pal::leaf, 2);
        break;
    }
}

// The bin at (968, 120), mouth at its top; its back (behind the falling trash) and front (in
// front of it) are drawn on one canvas size so they line up.
void dustbin(const Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string part = c.args.text("part");
    const double cx = c.w / 2, rimY = 30, rx = 74, ry = 20;
    // The back layer holds only the mouth, and returns before the shadow so that the shadow is
    // drawn once, with the front.
    if (part == "back") {
        ellipse(cr, cx, rimY, rx, ry);
        fillOutlined(cr, darker(pal::mint, 0.45), 4);
        ellipse(cr, cx, rimY + 3, rx - 10, ry - 6);
        fillOnly(cr, darker(pal::mint, 0.65));
        return;
    }
    if (part != "front")
        throw std::invalid_argument("part must be front or back");
    shadow(cr, cx, c.h - 8, 64, 8);
    // Adds the near half of the rim, running from right to left. The squashed scale turns a circle
    // of radius 74 into an ellipse 74 by 20, and it is restored before painting so the outline
    // keeps an even width; the path itself survives the restore.
    auto frontRim = [&] {
        cairo_save(cr);
        cairo_translate(cr, cx, rimY);
        cairo_scale(cr, 1, ry / rx);
        cairo_arc(cr, 0, 0, rx, 0, M_PI);
        cairo_restore(cr);
    };
    cairo_move_to(cr, cx - rx, rimY);
    cairo_line_to(cr, cx - rx + 14, c.h - 12);
    cairo_curve_to(cr, cx - 30, c.h - 4, cx + 30, c.h - 4, cx + rx - 14, c.h - 12);
    cairo_line_to(cr, cx + rx, rimY);
    // The body's top edge follows the near rim back to the starting corner, so the mouth stays
    // open and the back layer and the trash show through it.
    frontRim();
    cairo_close_path(cr);
    fillShaded(cr, pal::mint, rimY, c.h, 4);
    // The ribs stand 30 apart at the top and 26 at the bottom, following the taper of the sides.
    for (int i = -1; i <= 1; ++i)
        line(cr, cx + i * 30, rimY + 34, cx + i * 26, c.h - 30, darker(pal::mint, 0.18), 7);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + rx, rimY);
    frontRim();
    strokeOnly(cr, darker(pal::mint, 0.3), 10);
    highlight(cr, cx - 40, rimY + 60, 8, 30, 0.35);
    // A recycling-style smile so it reads as friendly.
    cairo_arc(cr, cx, rimY + 90, 20, 0.15 * M_PI, 0.85 * M_PI);
    strokeOnly(cr, pal::white, 5, 0.8);
}

// A fluffy cloud of dust: a ring of small puffs in a greyed grime, specks and swirls. Soft and
// grey on purpose: solid brown blots read as something much nastier than dust.
void dirt(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    const double cx = c.w / 2, cy = c.h / 2 + 2;
    const Rgb dust = mix(pal::grime, pal::grey, 0.55);
    // Gathers nine circles and a middle ellipse into one path. The number n turns the ring and
    // deals out radii of 9 to 12, so a given n always gives the same cloud: for n = 1 the first
    // three radii are 12, 9 and 10.
    auto puffs = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < 9; ++i) {
            const double a = i * 2 * M_PI / 9 + n * 0.4;
            const double r = 9 + (i * 5 + n * 3) % 4;
            circle(cr, cx + std::cos(a) * 22, cy + std::sin(a) * 15, r);
        }
        ellipse(cr, cx, cy, 24, 17);
    };
    // The cloud is painted into a group and laid down once at 0.95, so overlapping parts don't
    // show through each other. The group also saves the drawing state, so the fill rule and line
    // width set inside end with it.
    cairo_push_group(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    puffs();
    setColour(cr, darker(dust, 0.3));
    cairo_set_line_width(cr, 5);
    // The stroke comes first and the fill goes over it, hiding the lines between puffs and the
    // inner half of the border. What remains is a rim 2.5 wide around the joined shape.
    cairo_stroke_preserve(cr);
    setColour(cr, dust);
    cairo_fill(cr);
    // Swirls of lighter dust and a few dark specks.
    for (int i = 0; i < 2; ++i) {
        const double sx = cx - 10 + i * 18, sy = cy - 4 + i * 6;
        // Without a fresh path, an arc would be joined by a straight line to any point left over
        // from before.
        cairo_new_path(cr);
        cairo_arc(cr, sx, sy, 6 + i, 0.2 * M_PI + n, 1.6 * M_PI + n);
        strokeOnly(cr, lighter(dust, 0.45), 3);
    }
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.3 + n;
        circle(cr, cx + std::cos(a) * 15, cy + std::sin(a) * 9, 2);
        fillOnly(cr, darker(dust, 0.4));
    }
    highlight(cr, cx - 10, cy - 11, 9, 3, 0.3);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.95);
    // Motes drifting off the cloud.
    for (int i = 0; i < 4; ++i) {
        // The remainder keeps x between 6 and c.w - 6, so the canvas must be at least 13 wide for
        // the divisor not to be zero. On a canvas 72 wide with n = 1, the motes land at x 15, 38,
        // 61 and 24, alternating between bottom and top.
        circle(cr, 6 + ((i * 23 + n * 9) % int(c.w - 12)), (i % 2) ? 6 : c.h - 6, 3);
        fillOnly(cr, dust, 0.8);
    }
}

void puddle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    const double cx = c.w / 2, cy = c.h / 2;
    cairo_new_path(cr);
    ellipse(cr, cx - 20, cy + 2, 50, 24);
    // Only this right lobe depends on n, moving down 2 for each step. The lobes have fixed sizes
    // and reach 73 either side of the centre with their border, so a narrower canvas would cut
    // them off.
    ellipse(cr, cx + 30, cy - 4 + n * 2, 40, 22);
    ellipse(cr, cx + 4, cy + 10, 56, 18);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, darker(pal::water, 0.25));
    cairo_set_line_width(cr, 6);
    // As with the dust, filling over the stroke merges the three ellipses into one shape with a
    // single border, here 3 wide outside the edge.
    cairo_stroke_preserve(cr);
    setColour(cr, pal::water);
    cairo_fill(cr);
    ellipse(cr, cx - 20, cy - 2, 26, 8);
    strokeOnly(cr, pal::white, 3, 0.7);
    highlight(cr, cx + 26, cy - 8, 14, 5, 0.7);
    circle(cr, c.w - 12, 12, 6);
    fillOutlined(cr, pal::water, 2);
}

void shopShoe(const Canvas& c) {
    drawShopShoe(c.cr, c.args.number("n"), 0, 0, c.w, c.h, c.args.flag("shade"));
}

// The duster: wooden handle at the top, a fluffy duster at the bottom edge, where it rubs.
void duster(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    roundedRect(cr, cx - 9, 4, 18, h * 0.52, 9);
    fillOutlined(cr, pal::wood);
    roundedRect(cr, cx - 13, 4, 26, 22, 10);
    fillOutlined(cr, pal::coral);
    roundedRect(cr, cx - 16, h * 0.5, 32, 16, 5);
    fillOutlined(cr, pal::sunflower);
    // Feathers fanning down to the bottom edge.
    for (int i = -3; i <= 3; ++i) {
        // Seven feathers spread from -0.6 to 0.6 radians about a point at 0.56 of the height. The
        // middle one reaches 0.56 + 0.2 + 0.22 = 0.98 of the height, almost the bottom edge. Odd
        // steps are pink, negative ones too, since -1 % 2 is -1 and still counts as true.
        cairo_save(cr);
        cairo_translate(cr, cx, h * 0.56);
        cairo_rotate(cr, i * 0.2);
        ellipse(cr, 0, h * 0.2, w * 0.14, h * 0.22);
        fillOutlined(cr, i % 2 ? pal::pink : lighter(pal::lilac, 0.25), 2.5);
        cairo_restore(cr);
    }
    highlight(cr, cx - 14, h * 0.72, 6, 14, 0.5);
}

// The vacuum machine: handle at the top, body in the middle, nozzle at the bottom edge.
void vacuum(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    roundedRect(cr, cx - 30, 4, 60, 20, 10);
    fillOutlined(cr, pal::ink);
    // The tube ends 16 below the top of the body, which is painted afterwards and hides the end.
    roundedRect(cr, cx - 7, 16, 14, h * 0.3, 6);
    fillOutlined(cr, pal::grey);
    roundedRect(cr, cx - 40, h * 0.3, 80, h * 0.44, 28);
    fillShaded(cr, pal::coral, h * 0.3, h * 0.74);
    circle(cr, cx, h * 0.52, 18);
    fillOutlined(cr, pal::white);
    circle(cr, cx, h * 0.52, 8);
    fillOnly(cr, pal::sky);
    highlight(cr, cx - 18, h * 0.38, 8, 16, 0.5);
    roundedRect(cr, cx - 6, h * 0.74, 12, h * 0.12, 4);
    fillOutlined(cr, pal::grey);
    // Nozzle, reaching the bottom edge.
    roundedRect(cr, cx - w / 2 + 6, h - 28, w - 12, 24, 10);
    fillOutlined(cr, pal::ink);
    // Six marks spaced evenly from x 18 to w - 18; at w = 140 they are 20.8 apart.
    for (int i = 0; i < 6; ++i)
        line(cr, 18 + i * (w - 36) / 5, h - 8, 18 + i * (w - 36) / 5, h - 5, pal::white, 3);
}

void dusterKind(const Canvas& c) {
    duster(c.cr, c.w, c.h);
}
void vacuumKind(const Canvas& c) {
    vacuum(c.cr, c.w, c.h);
}

void toolButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string tool = c.args.text("tool");
    const double r = std::min(c.w, c.h) / 2 - 4;
    drawDisc(cr, c.w / 2, c.h / 2, r, pal::sunflower);
    cairo_save(cr);
    cairo_translate(cr, c.w / 2, c.h / 2);
    cairo_rotate(cr, 0.35);
    if (tool == "duster") {
        // Half of the scaled duster, 100 x 170 at 0.4 being 40 x 68, so it is centred on the disc
        // and turns about its middle.
        cairo_translate(cr, -20, -34);
        cairo_scale(cr, 0.4, 0.4);
        duster(cr, 100, 170);
    } else if (tool == "vacuum") {
        // The same centring for 140 x 210 at 0.34, about 48 x 71. A change of scale needs a new
        // offset.
        cairo_translate(cr, -24, -36);
        cairo_scale(cr, 0.34, 0.34);
        vacuum(cr, 140, 210);
    } else {
        // Balances the save before leaving, so the caller's context keeps its own transform. The
        // disc is already painted by then.
        cairo_restore(cr);
        throw std::invalid_argument("tool must be duster or vacuum");
    }
    cairo_restore(cr);
}

} // namespace

void drawShopShoe(cairo_t* cr, int n, double x, double y, double w, double h, bool shade) {
    // Checked before the save, so a throw leaves the context untouched, and before n - 1 indexes
    // the colours.
    if (n < 1 || n > 5)
        throw std::invalid_argument("shoe number must be 1..5");
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Everything below is in units of the 80 x 55 box, line widths and dashes included, and
    // stretches if w and h have another ratio. Neither may be zero, as cairo cannot use a scale
    // that flattens the drawing.
    cairo_scale(cr, w / 80, h / 55);
    if (shade) {
        shoeOutline(cr, n);
        fillOnly(cr, pal::ink, 0.38);
        // The outline is built again for the dashed border. The dash setting lasts until the
        // restore, so it does not leak into later drawings.
        shoeOutline(cr, n);
        const double dash[] = {6, 4};
        cairo_set_dash(cr, dash, 2, 0);
        strokeOnly(cr, pal::white, 2, 0.8);
        cairo_restore(cr);
        return;
    }
    const Rgb col = kShoeColours[n - 1];
    shoeOutline(cr, n);
    fillOutlined(cr, col, 2.5);
    // Sole and a detail per kind.
    cairo_rectangle(cr, 6, 46, 68, 5);
    fillOnly(cr, pal::white);
    if (n == 1)
        for (int i = 0; i < 3; ++i)
            line(cr, 30 + i * 8, 22 + i * 2, 36 + i * 8, 30 + i * 2, pal::white, 2);
    if (n == 3) {
        heartPath(cr, 50, 34, 9);
        fillOnly(cr, pal::white);
    }
    // Painted after the white sole so that the heel covers it at the back; it runs from y 46 to
    // 55, the very bottom of the box.
    if (n == 5) {
        cairo_rectangle(cr, 10, 46, 8, 9);
        fillOutlined(cr, darker(col, 0.2), 2);
    }
    highlight(cr, 22, 24, 6, 3, 0.5);
    cairo_restore(cr);
}

// The drawing functions are private to this source, so an entry here is what makes one reachable
// by name; drawShopShoe can also be called directly.
void addCleaningKinds(KindTable& t) {
    t.add("home_shoes", homeShoes);
    t.add("trash", trash);
    t.add("dustbin", dustbin);
    t.add("dirt", dirt);
    t.add("puddle", puddle);
    t.add("shop_shoe", shopShoe);
    t.add("duster", dusterKind);
    t.add("vacuum", vacuumKind);
    t.add("tool_button", toolButton);
}

} // namespace picgen
