// Particle textures: small, white or light, soft-edged; the particle colour tints them.

#include "Kinds.h"
#include "Paint.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

// Opacity runs from 1 in the middle through 0.85 at core to 0 at r, so core is a fraction of the
// radius, not a pixel length. The gradient ends where the circle does, which leaves no visible
// rim. The context keeps its own reference to the pattern, so destroying it here releases just
// this function's share.
void softDot(cairo_t* cr, double cx, double cy, double r, double core) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, core, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void particle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string look = c.args.text("look");
    const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
    if (look == "star") {
        softDot(cr, cx, cy, r, 0.2);
        starPath(cr, cx, cy, r * 0.92, r * 0.38);
        fillOnly(cr, pal::white);
    } else if (look == "confetti") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.4);
        // The rectangle is centred on the moved origin, so the turn spins it in place. Its half
        // diagonal is about 0.92 r, which keeps the tilted corners inside the picture.
        roundedRect(cr, -r * 0.8, -r * 0.45, r * 1.6, r * 0.9, 3);
        fillOnly(cr, pal::white);
        cairo_restore(cr);
    } else if (look == "dot") {
        softDot(cr, cx, cy, r, 0.45);
    } else if (look == "puff") {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            // Each dot reaches at most 0.3 r + 0.65 r = 0.95 r from the centre, so the cloud fades
            // out before the edge.
            softDot(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, r * 0.65, 0.3);
        }
    } else if (look == "drop") {
        cairo_move_to(cr, cx, 2);
        cairo_curve_to(cr, cx + r * 0.2, r * 0.6, cx + r * 0.75, r * 0.9, cx + r * 0.75, r * 1.3);
        // The arc starts where the curve ended, at cx + 0.75 r, and runs through the bottom to the
        // other side, so the outline has no kink.
        cairo_arc(cr, cx, r * 1.3, r * 0.75, 0, M_PI);
        cairo_curve_to(cr, cx - r * 0.75, r * 0.9, cx - r * 0.2, r * 0.6, cx, 2);
        cairo_close_path(cr);
        fillOnly(cr, lighter(pal::water, 0.8));
        highlight(cr, cx - r * 0.25, r * 1.25, r * 0.15, r * 0.25, 0.9);
    } else if (look == "glint") {
        softDot(cr, cx, cy, r * 0.6, 0.3);
        starPath(cr, cx, cy, r * 0.98, r * 0.16, 4);
        fillOnly(cr, pal::white);
    } else if (look == "burst") {
        softDot(cr, cx, cy, r, 0.15);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // Eight rays, 45 degrees apart, run from 0.3 r to 0.85 r.
            line(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3,
                 cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, pal::white, 3);
        }
    } else {
        throw std::invalid_argument("unknown particle look \"" + look + "\"");
    }
}

} // namespace

void addParticleKinds(KindTable& t) {
    t.add("particle", particle);
}

} // namespace picgen
