// Mini-game 3: eight tools, a box for each showing its tool, and the garden's grass and leaves.

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

// Each tool in a 110 x 110 box, drawn diagonally so it fills it.
void tool(cairo_t* cr, int n) {
    const Rgb handle = pal::coral;
    // Moving to the box's middle before turning makes each tool rotate about its own centre. The
    // shapes below are therefore drawn upright around the origin, and their upper end lands at the
    // top left. This function does not restore the transform; drawTool saves it before and
    // restores it after.
    cairo_translate(cr, 55, 55);
    cairo_rotate(cr, -M_PI / 4);
    switch (n) {
    case 0: // hammer
        roundedRect(cr, -7, -20, 14, 68, 6);
        fillOutlined(cr, pal::wood);
        roundedRect(cr, -30, -40, 60, 24, 6);
        fillOutlined(cr, pal::grey);
        highlight(cr, -10, -34, 14, 3);
        break;
    case 1: // wrench
        roundedRect(cr, -7, -22, 14, 66, 6);
        fillOutlined(cr, pal::grey);
        // Under the even-odd rule the part of the circle that the rectangle overlaps counts twice
        // and stays unpainted, which opens the jaw. The rule is set back afterwards so that later
        // fills work as usual.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        circle(cr, 0, -30, 18);
        cairo_rectangle(cr, -6, -52, 12, 22);
        fillOutlined(cr, pal::grey);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        circle(cr, 0, 38, 5);
        fillOnly(cr, darker(pal::grey, 0.3));
        break;
    case 2: // screwdriver
        roundedRect(cr, -4, -50, 8, 50, 3);
        fillOutlined(cr, pal::grey);
        roundedRect(cr, -13, -4, 26, 52, 10);
        fillOutlined(cr, pal::sunflower);
        for (int i = -1; i <= 1; ++i)
            line(cr, i * 6, 4, i * 6, 40, darker(pal::sunflower, 0.25), 2.5);
        break;
    case 3: // saw
        cairo_move_to(cr, -16, -50);
        cairo_line_to(cr, 14, -50);
        cairo_line_to(cr, 14, 18);
        cairo_line_to(cr, -16, 18);
        // The blade's left edge is built from the bottom up, one tooth per 10 units. For i = 0 the
        // points are (-16, 13) and (-22, 10), for i = 6 (-16, -47) and (-22, -50), and closing the
        // path joins the last one to the top corner at -50.
        for (int i = 0; i < 7; ++i) {
            cairo_line_to(cr, -16, 18 - i * 10 - 5);
            cairo_line_to(cr, -22, 18 - i * 10 - 8);
        }
        cairo_close_path(cr);
        fillOutlined(cr, pal::grey);
        roundedRect(cr, -18, 14, 38, 34, 10);
        fillOutlined(cr, handle);
        // The grip's opening is painted white rather than cut out, so it does not show what lies
        // behind the tool.
        roundedRect(cr, -8, 22, 18, 16, 6);
        fillOnly(cr, pal::white);
        break;
    case 4: // paintbrush
        roundedRect(cr, -6, -4, 12, 52, 5);
        fillOutlined(cr, pal::wood);
        roundedRect(cr, -10, -18, 20, 16, 3);
        fillOutlined(cr, pal::grey);
        cairo_move_to(cr, -10, -18);
        cairo_curve_to(cr, -12, -40, -4, -50, 0, -54);
        cairo_curve_to(cr, 4, -50, 12, -40, 10, -18);
        cairo_close_path(cr);
        fillOutlined(cr, pal::sky);
        break;
    case 5: // scissors
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            // The halves turn by opposite angles and cross near the origin. The pivot is painted
            // after the loop, on top of both.
            cairo_rotate(cr, s * 0.22);
            cairo_move_to(cr, -4, 4);
            cairo_line_to(cr, 0, -54);
            cairo_line_to(cr, 5, 4);
            cairo_close_path(cr);
            fillOutlined(cr, pal::grey);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            circle(cr, s * 4, 26, 15);
            circle(cr, s * 4, 26, 8);
            fillOutlined(cr, pal::mint);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_restore(cr);
        }
        circle(cr, 0, 4, 4);
        fillOnly(cr, pal::ink);
        break;
    case 6: // pliers
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            // Each half has its own saved state, so the second turn starts from the upright
            // position and does not add to the first.
            cairo_rotate(cr, s * 0.16);
            roundedRect(cr, -6, -50, 12, 46, 5);
            fillOutlined(cr, pal::grey);
            roundedRect(cr, -7, 0, 14, 50, 6);
            fillOutlined(cr, pal::lilac);
            cairo_restore(cr);
        }
        circle(cr, 0, -4, 7);
        fillOutlined(cr, pal::grey, 2);
        break;
    case 7: // ruler
        roundedRect(cr, -14, -52, 28, 104, 4);
        fillOutlined(cr, pal::sunflower);
        for (int i = 0; i < 10; ++i)
            line(cr, -14, -44 + i * 10, i % 2 ? -6 : 0, -44 + i * 10, pal::ink, 2);
        break;
    default:
        throw std::invalid_argument("tool must be 0..7");
    }
}

// The order is back to front: flaps, box, label, tool. Vertical positions near the top are fixed
// pixels while widths follow the picture. A wrong n is found only when the tool is drawn, after
// the box is painted.
void toolBox(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    // Open flaps, then the box with a label showing its tool.
    for (int s = -1; s <= 1; s += 2) {
        // s mirrors each flap about the middle. The flaps' lower edge at y = 40 lies 2 px below
        // the box's top at 38, so the box hides it.
        cairo_move_to(cr, c.w / 2 + s * 10, 40);
        cairo_line_to(cr, c.w / 2 + s * 82, 40);
        cairo_line_to(cr, c.w / 2 + s * 88, 14);
        cairo_line_to(cr, c.w / 2 + s * 22, 20);
        cairo_close_path(cr);
        fillOutlined(cr, darker(pal::peach, 0.1), 3);
    }
    roundedRect(cr, 12, 38, c.w - 24, c.h - 44, 10);
    fillShaded(cr, hex(0xE3A86C), 38, c.h - 6);
    cairo_rectangle(cr, 14, 38, c.w - 28, 12);
    fillOnly(cr, darker(hex(0xE3A86C), 0.2));
    roundedRect(cr, c.w / 2 - 48, 56, 96, 82, 14);
    fillOutlined(cr, pal::white, 3);
    // An 80 px tool starting 40 px left of the middle is centred on the 96 px label. It spans y 57
    // to 137, inside the label's 56 to 138.
    drawTool(cr, n, c.w / 2 - 40, 57, 80);
}

void grass(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    // The tip leans by n modulo 3: n = 1 stands straight, n = 2 leans 10 px right and n = 3 leans
    // 10 px left. The colour follows n modulo 2, so n = 1 to 6 gives six different blades.
    const double lean = ((n % 3) - 1) * 10;
    cairo_move_to(cr, 8, c.h);
    cairo_curve_to(cr, 12, c.h * 0.5, c.w / 2 + lean - 8, c.h * 0.2, c.w / 2 + lean, 4);
    cairo_curve_to(cr, c.w / 2 + lean + 8, c.h * 0.2, c.w - 12, c.h * 0.5, c.w - 8, c.h);
    cairo_close_path(cr);
    fillOutlined(cr, n % 2 ? pal::leaf : darker(pal::leaf, 0.12), 3);
    cairo_move_to(cr, c.w / 2, c.h);
    cairo_curve_to(cr, c.w / 2, c.h * 0.6, c.w / 2 + lean * 0.6, c.h * 0.3, c.w / 2 + lean, 14);
    strokeOnly(cr, lighter(pal::leaf, 0.35), 3);
}

void leaf(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    // A vine from the top edge with leaves down to the bottom.
    cairo_move_to(cr, c.w / 2, 0);
    cairo_curve_to(cr, c.w / 2 + 12, c.h * 0.3, c.w / 2 - 12, c.h * 0.6, c.w / 2, c.h - 30);
    strokeOnly(cr, darker(pal::leaf, 0.3), 5);
    const int leaves = int(c.h / 40);
    // A leaf reaches about 34 px down from where it grows (24 across its stalk): the lowest one
    // grows high enough to end inside the picture, rounded, not cut by its edge.
    for (int i = 0; i < leaves; ++i) {
        // Leaves spread evenly from y = 26 to c.h - 44. For a height of 230 there are five, 40 px
        // apart, from 26 to 186, and the lowest ends near 220. The max avoids dividing by zero
        // when there is a single leaf.
        const double y = 26 + i * (c.h - 70) / std::max(1, leaves - 1);
        // Neighbouring leaves take opposite sides, and n decides which side the top one takes.
        const int side = (i + n) % 2 ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, c.w / 2, y);
        cairo_rotate(cr, side * 0.8);
        ellipse(cr, 0, 22, 13, 24);
        fillOutlined(cr, i % 2 ? pal::leaf : lighter(pal::leaf, 0.2), 2.5);
        cairo_restore(cr);
    }
}

} // namespace

// Scales the 110-unit box to size, so a size of 80 shrinks everything by 80/110. The transform and
// the fill rule that tool() changes are undone by the restore.
void drawTool(cairo_t* cr, int n, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 110, size / 110);
    // tool() throws for an unknown n after it has changed the transform. Restoring before
    // rethrowing keeps each save matched by one restore.
    try {
        tool(cr, n);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

void addToolKinds(KindTable& t) {
    // The width alone sets the tool's size, so the picture is expected to be square.
    t.add("tool", [](const Canvas& c) { drawTool(c.cr, c.args.number("n"), 0, 0, c.w); });
    t.add("tool_box", toolBox);
    t.add("grass", grass);
    t.add("leaf", leaf);
}

} // namespace picgen
