/*
 * Paints a coin, two kinds of button face and a set of named symbols with cairo, at a place and
 * size the caller gives. The symbol code picks a shape by name, lays out its path round the centre
 * and hands that path to a filling or a stroking helper, which uses it up, so the next part starts
 * with an empty one. What the functions share is the cairo context: its current path, line
 * settings and operator. Nothing is composed beforehand: each part goes straight onto the target,
 * and a later part covers an earlier one, so the order of the calls is part of the picture.
 */
#include "Icons.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

// Works on whatever path the caller has just built. The fill must preserve the path, as the
// outline is stroked along the same one; the final stroke then clears it. The line is centred on
// the path, so half of its width lies over the fill. It is 3 % of s but at least 1.5: s = 100
// gives 3, s = 40 would give 1.2 and gets 1.5.
void paintIcon(cairo_t* cr, Rgb colour, Rgb edge, double s) {
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    setColour(cr, edge, 0.55);
    cairo_set_line_width(cr, std::max(1.5, s * 0.03));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A thick stroked shape: the edge first, a little wider, then the colour.
void paintStroke(cairo_t* cr, Rgb colour, Rgb edge, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, edge, 0.55);
    // The 3 extra units leave a rim of 1.5 on either side once the colour is laid over. The rim
    // does not grow with the shape: a bar 16 wide gets a 19 wide edge, a bar 6 wide a 9 wide one.
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Builds the path only; the caller paints it. The shape reaches from 0.42 s left of x to 0.02 s
// right of it, which leaves the right half free for the waves or the cross.
void speaker(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.42, y - s * 0.14);
    cairo_line_to(cr, x - s * 0.22, y - s * 0.14);
    cairo_line_to(cr, x + s * 0.02, y - s * 0.36);
    cairo_line_to(cr, x + s * 0.02, y + s * 0.36);
    cairo_line_to(cr, x - s * 0.22, y + s * 0.14);
    cairo_line_to(cr, x - s * 0.42, y + s * 0.14);
    cairo_close_path(cr);
}

} // namespace

// Layers from the outside in. The face, 0.8 r wide, sits 0.04 r above the centre, so the darker
// rim is thicker below than above: with r = 50 it shows 8 at the top and 12 at the bottom. The
// ring and star stay on the true centre.
void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillOutlined(cr, darker(pal::sunflower, 0.12), std::max(2.0, r * 0.08));
    circle(cr, cx, cy - r * 0.04, r * 0.8);
    fillOnly(cr, pal::sunflower);
    circle(cr, cx, cy, r * 0.62);
    strokeOnly(cr, darker(pal::sunflower, 0.25), std::max(1.5, r * 0.07));
    starPath(cr, cx, cy, r * 0.45, r * 0.2);
    fillOnly(cr, lighter(pal::sunflower, 0.45));
    highlight(cr, cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.14, 0.6);
}

// The lighter face is raised within the darker disc to give it a thick lower lip: with r = 50 the
// rim is 2 at the top and 8 at the bottom.
void drawDisc(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
    circle(cr, cx, cy, r);
    fillOutlined(cr, darker(colour, 0.18), kLine);
    circle(cr, cx, cy - r * 0.06, r * 0.9);
    fillOnly(cr, colour);
    highlight(cr, cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.16);
}

// The inset of the face is in fixed units, not a share of the size: 4 at each side, 3 above and 8
// below. The pill must therefore be wider than 8 and higher than 11 to have a face at all; at h =
// 60 the face is 49 high.
void drawPill(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
    roundedRect(cr, x, y, w, h, h * 0.45);
    fillOutlined(cr, darker(colour, 0.18), kLine);
    roundedRect(cr, x + 4, y + 3, w - 8, h - 11, (h - 11) * 0.45);
    fillOnly(cr, colour);
    highlight(cr, x + w * 0.3, y + h * 0.2, w * 0.18, h * 0.08);
}

// Offsets are fractions of s from the centre (cx, cy), with y growing downwards, so a minus on y
// means up and an arc from M_PI to 2 * M_PI is an upper half. The name must match exactly. Some
// icons keep fixed palette colours for details, whatever colour and edge are passed.
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double s, Rgb colour,
              Rgb edge) {
    cairo_save(cr);
    // cairo_save does not cover the path, so a piece left over from the caller would otherwise
    // join the icon's first shape.
    cairo_new_path(cr);
    if (name == "play") {
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.38, cy);
        cairo_line_to(cr, cx - s * 0.25, cy + s * 0.36);
        cairo_close_path(cr);
        // A broad stroke in the fill colour first swells the triangle and rounds its corners. At s
        // = 100 it reaches 5 beyond the path, while the edge line painted next reaches only 1.5,
        // so that line runs inside the shape. The stroke has to preserve the path for paintIcon.
        cairo_set_line_width(cr, s * 0.1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, colour);
        cairo_stroke_preserve(cr);
        paintIcon(cr, colour, edge, s);
    } else if (name == "home") {
        // One closed outline, clockwise from the roof's peak. The doorway is a notch in it, 0.16 s
        // wide, so what lies behind the icon shows through.
        cairo_move_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.28, cy - s * 0.02);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.02);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
    } else if (name == "replay") {
        // Sweeps 306 degrees clockwise, leaving a 54 degree gap centred on the top.
        cairo_arc(cr, cx, cy, s * 0.28, -M_PI * 0.35, M_PI * 1.35);
        paintStroke(cr, colour, edge, s * 0.12);
        const double a = -M_PI * 0.35;
        // The arrowhead hangs on the arc's starting end, so radius and angle must stay those of
        // the arc above. At s = 100 that end lies about 12.7 right of the centre and 24.9 above
        // it.
        const double ex = cx + s * 0.28 * std::cos(a), ey = cy + s * 0.28 * std::sin(a);
        cairo_move_to(cr, ex + s * 0.2, ey - s * 0.02);
        cairo_line_to(cr, ex - s * 0.06, ey + s * 0.2);
        cairo_line_to(cr, ex - s * 0.1, ey - s * 0.16);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
    } else if (name == "next") {
        cairo_move_to(cr, cx - s * 0.36, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.02, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.02, cy - s * 0.34);
        cairo_line_to(cr, cx + s * 0.4, cy);
        cairo_line_to(cr, cx + s * 0.02, cy + s * 0.34);
        cairo_line_to(cr, cx + s * 0.02, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.36, cy + s * 0.12);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
    } else if (name == "close" || name == "no") {
        const double d = s * 0.26;
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        // Both bars belong to one path, so their edges are stroked together before the colour.
        // Painted one by one, the second bar's edge would cut across the first.
        cairo_move_to(cr, cx + d, cy - d);
        cairo_line_to(cr, cx - d, cy + d);
        paintStroke(cr, colour, edge, s * 0.16);
    } else if (name == "yes") {
        cairo_move_to(cr, cx - s * 0.3, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.22);
        paintStroke(cr, colour, edge, s * 0.16);
    } else if (name == "star") {
        starPath(cr, cx, cy + s * 0.03, s * 0.42, s * 0.19);
        paintIcon(cr, colour, edge, s);
    } else if (name == "store") {
        // A shopping bag with the store's play sign: a shop for grown-ups, not a way back
        // into the game.
        cairo_arc(cr, cx, cy - s * 0.16, s * 0.17, M_PI, 2 * M_PI);
        // The handle goes first: its ends lie at the height of the bag's top, and the bag painted
        // afterwards covers them.
        paintStroke(cr, colour, edge, s * 0.07);
        cairo_move_to(cr, cx - s * 0.36, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.36, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.42, cy + s * 0.42);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
        cairo_move_to(cr, cx - s * 0.1, cy + s * 0.02);
        cairo_line_to(cr, cx + s * 0.18, cy + s * 0.15);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
        cairo_close_path(cr);
        fillOnly(cr, pal::coral);
    } else if (name == "sound" || name == "mute") {
        speaker(cr, cx - s * 0.05, cy, s);
        paintIcon(cr, colour, edge, s);
        if (name == "sound") {
            for (int i = 1; i <= 2; ++i) {
                cairo_new_sub_path(cr);
                // The radii are 0.3 s and 0.44 s, each arc spanning 45 degrees above and below the
                // middle, so the waves fan out to the right of the speaker.
                cairo_arc(cr, cx - s * 0.02, cy, s * (0.16 + 0.14 * i), -M_PI / 4, M_PI / 4);
                paintStroke(cr, colour, edge, s * 0.07);
            }
        } else {
            // The cross takes the room the waves have in the other variant.
            const double x = cx + s * 0.26, d = s * 0.13;
            cairo_move_to(cr, x - d, cy - d);
            cairo_line_to(cr, x + d, cy + d);
            cairo_move_to(cr, x + d, cy - d);
            cairo_line_to(cr, x - d, cy + d);
            paintStroke(cr, colour, edge, s * 0.08);
        }
    } else if (name == "buy") {
        // A shopping cart.
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.28, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.16, cy + s * 0.14);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.14);
        // Handle, post and bottom rail are one open line. The basket's left side follows the
        // slanting post, so the basket must come after it to cover the join.
        paintStroke(cr, colour, edge, s * 0.07);
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.06);
        cairo_line_to(cr, cx - s * 0.18, cy + s * 0.06);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
        circle(cr, cx - s * 0.1, cy + s * 0.28, s * 0.07);
        paintIcon(cr, colour, edge, s);
        circle(cr, cx + s * 0.24, cy + s * 0.28, s * 0.07);
        paintIcon(cr, colour, edge, s);
    } else if (name == "collect") {
        // The coin brings its own colours; only the plus sign to its left uses colour and edge.
        drawCoin(cr, cx + s * 0.18, cy, s * 0.3);
        cairo_move_to(cr, cx - s * 0.5, cy);
        cairo_line_to(cr, cx - s * 0.2, cy);
        cairo_move_to(cr, cx - s * 0.35, cy - s * 0.15);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.15);
        paintStroke(cr, colour, edge, s * 0.1);
    } else if (name == "video") {
        roundedRect(cr, cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.6, s * 0.1);
        paintIcon(cr, colour, edge, s);
        cairo_move_to(cr, cx - s * 0.1, cy - s * 0.16);
        cairo_line_to(cr, cx + s * 0.18, cy);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.16);
        cairo_close_path(cr);
        fillOnly(cr, pal::coral);
    } else if (name == "gamepad") {
        roundedRect(cr, cx - s * 0.44, cy - s * 0.22, s * 0.88, s * 0.46, s * 0.22);
        paintIcon(cr, colour, edge, s);
        cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.03, s * 0.2, s * 0.07);
        // The two bars cross at the same middle and are filled as one path; under cairo's default
        // winding rule their overlap is filled too, making a solid cross.
        cairo_rectangle(cr, cx - s * 0.255, cy - s * 0.1, s * 0.07, s * 0.2);
        fillOnly(cr, pal::ink);
        circle(cr, cx + s * 0.17, cy - s * 0.05, s * 0.05);
        fillOnly(cr, pal::coral);
        circle(cr, cx + s * 0.28, cy + s * 0.05, s * 0.05);
        fillOnly(cr, pal::mint);
    } else if (name == "parents") {
        // A grown-up and a child side by side: the corner for grown-ups.
        circle(cr, cx - s * 0.14, cy - s * 0.24, s * 0.13);
        paintIcon(cr, colour, edge, s);
        roundedRect(cr, cx - s * 0.32, cy - s * 0.08, s * 0.36, s * 0.5, s * 0.14);
        paintIcon(cr, colour, edge, s);
        circle(cr, cx + s * 0.22, cy - s * 0.02, s * 0.1);
        paintIcon(cr, colour, edge, s);
        // Both bodies end at cy + 0.42 s, so the two figures stand on the same ground; a change to
        // one's top or height should keep that.
        roundedRect(cr, cx + s * 0.08, cy + s * 0.1, s * 0.28, s * 0.32, s * 0.11);
        paintIcon(cr, colour, edge, s);
    } else if (name == "voice") {
        // A smiling mouth that speaks: a round face in profile and its words as waves.
        circle(cr, cx - s * 0.14, cy, s * 0.28);
        paintIcon(cr, colour, edge, s);
        // With y growing downwards these angles, 18 to 144 degrees, lie below the arc's centre,
        // which turns it into a smile.
        cairo_arc(cr, cx - s * 0.08, cy + s * 0.04, s * 0.12, 0.1 * M_PI, 0.8 * M_PI);
        strokeOnly(cr, edge, s * 0.05);
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * (0.14 + 0.12 * i), -M_PI / 4, M_PI / 4);
            paintStroke(cr, colour, edge, s * 0.06);
        }
    } else if (name == "music") {
        // Two quavers joined by their beam.
        ellipse(cr, cx - s * 0.22, cy + s * 0.26, s * 0.13, s * 0.1);
        paintIcon(cr, colour, edge, s);
        ellipse(cr, cx + s * 0.2, cy + s * 0.18, s * 0.13, s * 0.1);
        paintIcon(cr, colour, edge, s);
        // The stems rise at the right rim of each note head. The right head sits 0.08 s higher
        // than the left, the same rise as the beam's, so both stems keep about the same length.
        cairo_move_to(cr, cx - s * 0.1, cy + s * 0.24);
        cairo_line_to(cr, cx - s * 0.1, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.16);
        paintStroke(cr, colour, edge, s * 0.07);
    } else if (name == "hand") {
        // A fist with its finger pressing down on a dot: a tap.
        circle(cr, cx + s * 0.02, cy + s * 0.34, s * 0.11);
        strokeOnly(cr, colour, s * 0.05);
        // The finger covers the upper part of the ring, and the fist painted last hides the
        // finger's top end.
        roundedRect(cr, cx - s * 0.08, cy - s * 0.16, s * 0.2, s * 0.46, s * 0.1);
        paintIcon(cr, colour, edge, s);
        roundedRect(cr, cx - s * 0.3, cy - s * 0.44, s * 0.56, s * 0.36, s * 0.15);
        paintIcon(cr, colour, edge, s);
    } else if (name == "moon") {
        // A crescent moon (a disc with a bite taken out) and a small star.
        circle(cr, cx - s * 0.04, cy + s * 0.04, s * 0.36);
        paintIcon(cr, colour, edge, s);
        // CLEAR makes the pixels under the bite transparent, those of the moon and anything
        // painted there earlier alike, so a background has to be on another surface or group. The
        // operator must be back to OVER before the star, which lies mostly within the bite and
        // would otherwise erase instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        circle(cr, cx + s * 0.14, cy - s * 0.1, s * 0.3);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        starPath(cr, cx + s * 0.3, cy - s * 0.3, s * 0.12, s * 0.05);
        paintIcon(cr, colour, edge, s);
    } else if (name == "shield") {
        // A shield with a tick: nothing leaves the game.
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.3);
        cairo_curve_to(cr, cx + s * 0.34, cy + s * 0.1, cx + s * 0.2, cy + s * 0.3, cx,
                       cy + s * 0.42);
        // Mirrors the curve before it, from the tip back up the left side; change the control
        // points of both together to keep the shield even.
        cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.3, cx - s * 0.34, cy + s * 0.1, cx - s * 0.34,
                       cy - s * 0.3);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
        cairo_move_to(cr, cx - s * 0.15, cy);
        cairo_line_to(cr, cx - s * 0.03, cy + s * 0.13);
        cairo_line_to(cr, cx + s * 0.17, cy - s * 0.12);
        strokeOnly(cr, pal::white, s * 0.08);
    } else if (name == "reset") {
        // A round arrow: start again.
        cairo_arc(cr, cx, cy, s * 0.3, -0.35 * M_PI, 1.35 * M_PI);
        paintStroke(cr, colour, edge, s * 0.1);
        // Finds the arc's starting end again, so 0.3 and -0.35 * M_PI must match the arc: at s =
        // 100 it is about 13.6 right and 26.7 up.
        const double ax = cx + s * 0.3 * std::cos(-0.35 * M_PI);
        const double ay = cy + s * 0.3 * std::sin(-0.35 * M_PI);
        cairo_move_to(cr, ax - s * 0.18, ay - s * 0.06);
        cairo_line_to(cr, ax + s * 0.1, ay - s * 0.14);
        cairo_line_to(cr, ax + s * 0.02, ay + s * 0.16);
        cairo_close_path(cr);
        paintIcon(cr, colour, edge, s);
    } else if (name == "hold") {
        // A hand held flat on the button, with the clock running round it.
        cairo_arc(cr, cx, cy, s * 0.4, -0.5 * M_PI, 1.0 * M_PI);
        strokeOnly(cr, colour, s * 0.06);
        roundedRect(cr, cx - s * 0.22, cy - s * 0.26, s * 0.44, s * 0.5, s * 0.16);
        paintIcon(cr, colour, edge, s);
    } else if (name == "snail") {
        // A snail: taking its time.
        roundedRect(cr, cx - s * 0.44, cy + s * 0.16, s * 0.88, s * 0.2, s * 0.1);
        paintIcon(cr, colour, edge, s);
        cairo_move_to(cr, cx + s * 0.3, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.14);
        cairo_move_to(cr, cx + s * 0.38, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.44, cy - s * 0.1);
        paintStroke(cr, colour, edge, s * 0.05);
        // The shell comes after the body and overlaps it by 0.1 s, so it seems to rest on it; the
        // lighter colour sets the two apart.
        circle(cr, cx - s * 0.06, cy - s * 0.02, s * 0.28);
        paintIcon(cr, lighter(colour, 0.35), edge, s);
        cairo_arc(cr, cx - s * 0.06, cy - s * 0.02, s * 0.15, 0, 1.6 * M_PI);
        strokeOnly(cr, edge, s * 0.05, 0.7);
        circle(cr, cx - s * 0.06, cy - s * 0.02, s * 0.04);
        fillOnly(cr, edge, 0.7);
    } else if (name == "door") {
        // A door with a padlock on it: the way out is locked to small hands.
        roundedRect(cr, cx - s * 0.3, cy - s * 0.42, s * 0.5, s * 0.84, s * 0.06);
        paintIcon(cr, colour, edge, s);
        circle(cr, cx + s * 0.08, cy + s * 0.02, s * 0.04);
        fillOnly(cr, edge);
        // The shackle is centred over the lock's body, and that body, painted next, hides its
        // lower ends.
        cairo_arc(cr, cx + s * 0.24, cy + s * 0.1, s * 0.1, M_PI, 2 * M_PI);
        strokeOnly(cr, edge, s * 0.06);
        roundedRect(cr, cx + s * 0.08, cy + s * 0.1, s * 0.32, s * 0.26, s * 0.05);
        paintIcon(cr, pal::sunflower, edge, s);
    } else if (name == "globe") {
        // The round world with its meridian and two parallels: the language a family speaks.
        circle(cr, cx, cy, s * 0.4);
        paintIcon(cr, colour, edge, s);
        ellipse(cr, cx, cy, s * 0.17, s * 0.4);
        strokeOnly(cr, edge, s * 0.05);
        line(cr, cx - s * 0.4, cy, cx + s * 0.4, cy, edge, s * 0.05);
        // At 0.2 s from the middle the circle is about 0.346 s wide to each side, so lines
        // reaching 0.34 s end just at its rim. Moving a parallel means working out its length
        // anew.
        line(cr, cx - s * 0.34, cy - s * 0.2, cx + s * 0.34, cy - s * 0.2, edge, s * 0.04);
        line(cr, cx - s * 0.34, cy + s * 0.2, cx + s * 0.34, cy + s * 0.2, edge, s * 0.04);
    } else {
        // Undoes the save before throwing, so a caller that catches the error gets its context
        // back with the save stack balanced.
        cairo_restore(cr);
        throw std::invalid_argument("unknown icon \"" + name + "\"");
    }
    cairo_restore(cr);
}

} // namespace picgen
