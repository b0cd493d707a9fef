// The hint hand: a white-gloved hand pointing up with its index finger, in two poses drawn on
// one canvas so the fingertip stays on the same pixel (the hand's anchor in the game).

#include "Kinds.h"
#include "Paint.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace picgen {

namespace {

// The fingertip, in a 120 x 140 canvas: 40 from the left, 22 from the top.
constexpr double kTipX = 40;
constexpr double kTipY = 22;
constexpr double kGloveLine = 4; // a little heavier than the pack's line: it floats over anything

void gloved(cairo_t* cr) {
    setColour(cr, pal::white);
    cairo_fill_preserve(cr);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, kGloveLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The hand with its body `lift` points nearer the fingertip: pressing shortens the finger.
void hand(cairo_t* cr, double lift) {
    const double y = -lift;
    // The cuff first, so the glove's wrist lies over it.
    roundedRect(cr, 46, 116 + y, 62, 20, 8);
    fillOutlined(cr, pal::sunflower, kLine);
    // The index finger reaches the tip whatever the lift; the fist covers its root.
    roundedRect(cr, kTipX - 11, kTipY - 2, 22, 66 - lift + 2, 11);
    gloved(cr);
    highlight(cr, kTipX - 3, kTipY + 14, 4, 9, 0.7);
    // Palm with the three folded fingers along its top.
    roundedRect(cr, 28, 66 + y, 74, 58, 24);
    gloved(cr);
    const double knuckles[3][3] = {{64, 70, 12}, {81, 74, 12}, {95, 83, 10}};
    for (const auto& k : knuckles) {
        circle(cr, k[0], k[1] + y, k[2]);
        gloved(cr);
    }
    // The thumb across the palm's lower left.
    ellipse(cr, 38, 98 + y, 12, 17);
    gloved(cr);
}

// Two short strokes fanning out from the fingertip: "here".
void tapMarks(cairo_t* cr) {
    for (int k = 0; k < 3; ++k) {
        const double a = -M_PI / 2 - 0.9 + k * 0.9;
        line(cr, kTipX + std::cos(a) * 14, kTipY + std::sin(a) * 14 + 4, kTipX + std::cos(a) * 21,
             kTipY + std::sin(a) * 21 + 4, pal::coral, 4);
    }
}

void hintHand(const Canvas& c) {
    if (c.w != 120 || c.h != 140)
        throw std::runtime_error("hint_hand is drawn on a 120x140 canvas");
    const std::string pose = c.args.text("pose", "point");
    if (pose == "point") {
        hand(c.cr, 0);
    } else if (pose == "press") {
        hand(c.cr, 12);
        tapMarks(c.cr);
    } else {
        throw std::runtime_error("hint_hand pose must be point or press, not " + pose);
    }
}

} // namespace

void addHandKinds(KindTable& t) {
    t.add("hint_hand", hintHand);
}

} // namespace picgen
