// Mini-game 4's flies: a body per fly with its wings and legs as separate pictures (they flap on
// their own), and a squashed fly on the body's canvas (the squash swaps the picture in place).

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

struct FlyLook {
    Rgb body;
    double joinY; // where wings and legs hang, from the top of the 170-high body picture
};

// The wing and leg points of each fly, in the body's own coordinates (y up): fly 1 (73..78, 85),
// fly 2 (73..81, 80), fly 3 (68..83, 110). Here as distances from the top edge.
const FlyLook kFlies[3] = {
    {hex(0x4A4E6A), 170 - 85}, {hex(0x3F6E5A), 170 - 80}, {hex(0x6A4E7A), 170 - 110}};

const FlyLook& look(int n) {
    if (n < 1 || n > 3)
        throw std::invalid_argument("fly must be 1..3");
    return kFlies[n - 1];
}

// The body: head with big red eyes above the joint, thorax on it, striped belly below.
void body(cairo_t* cr, const FlyLook& f, double cx) {
    const double j = f.joinY;
    ellipse(cr, cx, j + 42, 26, 40);
    fillOutlined(cr, lighter(f.body, 0.15), 3);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        ellipse(cr, cx, j + 42, 26, 40);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - 30, j + 30 + i * 18, 60, 7);
        fillOnly(cr, darker(f.body, 0.3));
        cairo_restore(cr);
    }
    ellipse(cr, cx, j, 24, 22);
    fillOutlined(cr, f.body, 3);
    circle(cr, cx, j - 30, 20);
    fillOutlined(cr, f.body, 3);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, cx + s * 17, j - 38, 14);
        fillOutlined(cr, hex(0xE8473B), 3);
        circle(cr, cx + s * 14, j - 42, 5);
        fillOnly(cr, pal::white);
    }
    cairo_arc(cr, cx, j - 24, 7, 0.2 * M_PI, 0.8 * M_PI);
    strokeOnly(cr, pal::white, 2.5);
    highlight(cr, cx - 8, j - 6, 8, 4, 0.35);
}

void flyBody(const Canvas& c) {
    const int n = c.args.number("n");
    const FlyLook& f = look(n);
    cairo_t* cr = c.cr;
    if (!c.args.flag("squashed")) {
        body(cr, f, 75);
        return;
    }
    // Flattened, with a splat around it and crossed-out eyes.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        circle(cr, 75 + std::cos(a) * 46, 88 + std::sin(a) * 52, i % 2 ? 12 : 20);
    }
    ellipse(cr, 75, 88, 50, 58);
    setColour(cr, darker(f.body, 0.1), 0.35);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 75, 88);
    cairo_scale(cr, 1.3, 0.8);
    cairo_translate(cr, -75, -f.joinY - 6);
    body(cr, f, 75);
    cairo_restore(cr);
    for (int s = -1; s <= 1; s += 2) {
        const double x = 75 + s * 22, y = 88 - 30;
        line(cr, x - 7, y - 7, x + 7, y + 7, pal::ink, 4);
        line(cr, x + 7, y - 7, x - 7, y + 7, pal::ink, 4);
    }
}

// A wing hangs from its picture's top inner corner: wing 1 from the top right, wing 2 from the
// top left (anchors (1, 0.9) and (0, 0.9)).
void flyWing(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int side = c.args.number("side");
    if (side != 1 && side != 2)
        throw std::invalid_argument("side must be 1 or 2");
    look(c.args.number("n"));
    cairo_save(cr);
    if (side == 2) {
        cairo_translate(cr, c.w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, c.w - 4, c.h * 0.1);
    cairo_rotate(cr, 0.45);
    ellipse(cr, 0, 38, 21, 37);
    setColour(cr, lighter(pal::sky, 0.6), 0.75);
    cairo_fill_preserve(cr);
    strokeOnly(cr, outlineOf(pal::sky), 2.5);
    line(cr, 0, 4, 0, 70, lighter(pal::sky, 0.2), 2);
    highlight(cr, -6, 26, 6, 12, 0.6);
    cairo_restore(cr);
}

// Three legs fanning out from the inner edge (anchors (1, 0.6..0.7) and (0, 0.6..0.7)).
void flyLegs(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int side = c.args.number("side");
    if (side != 1 && side != 2)
        throw std::invalid_argument("side must be 1 or 2");
    const FlyLook& f = look(c.args.number("n"));
    cairo_save(cr);
    if (side == 2) {
        cairo_translate(cr, c.w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double jx = c.w - 2, jy = c.h * 0.4;
    const double ends[3][2] = {{10, 6}, {4, jy + 8}, {12, c.h - 6}};
    for (const auto& e : ends) {
        cairo_move_to(cr, jx, jy);
        cairo_line_to(cr, (jx + e[0]) / 2, (jy + e[1]) / 2 - 6);
        cairo_line_to(cr, e[0], e[1]);
        strokeOnly(cr, f.body, 4);
    }
    cairo_restore(cr);
}

} // namespace

void drawFlyIcon(cairo_t* cr, double cx, double cy, double scale) {
    const FlyLook& f = kFlies[0];
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -75, -85);
    for (int s = -1; s <= 1; s += 2) {
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, 75, f.joinY);
            cairo_line_to(cr, 75 + s * 40, f.joinY + k * 26 + 10);
            strokeOnly(cr, f.body, 4);
        }
        cairo_save(cr);
        cairo_translate(cr, 75 + s * 6, f.joinY);
        cairo_rotate(cr, -s * 0.5);
        ellipse(cr, 0, 40, 22, 40);
        setColour(cr, lighter(pal::sky, 0.6), 0.8);
        cairo_fill_preserve(cr);
        strokeOnly(cr, outlineOf(pal::sky), 2.5);
        cairo_restore(cr);
    }
    body(cr, f, 75);
    cairo_restore(cr);
}

void addFlyKinds(KindTable& t) {
    t.add("fly", flyBody);
    t.add("fly_wing", flyWing);
    t.add("fly_legs", flyLegs);
}

} // namespace picgen
