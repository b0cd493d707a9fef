// Buttons, badges, coins and the other small pieces shared by many scenes.

#include "Icons.h"
#include "Kinds.h"
#include "Paint.h"
#include "Things.h"
#include "Words.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

void discButton(const Canvas& c) {
    const double h = c.h - 4; // the bottom 4 points are for the pressed picture
    // The shorter side decides, less 3 all round for the outline. A canvas of 100 x 104 gives h
    // 100 and r 47.
    const double r = std::min(c.w, h) / 2 - 3;
    drawDisc(c.cr, c.w / 2, h / 2, r, paletteColour(c.args.text("colour")));
    // A disc without an icon carries a number the game writes on it.
    if (c.args.text("icon") != "none")
        drawIcon(c.cr, c.args.text("icon"), c.w / 2, h / 2 - r * 0.04, r * 1.2);
}

void pillButton(const Canvas& c) {
    const double h = c.h - 4;
    // Keeps the same 3 points of margin and the same 4 at the bottom as the disc, so both kinds
    // sit alike when pressed.
    drawPill(c.cr, 3, 3, c.w - 6, h - 6, paletteColour(c.args.text("colour")));
    // A pill without an icon carries words the game writes on it.
    if (c.args.text("icon") != "none")
        drawIcon(c.cr, c.args.text("icon"), c.w / 2, h / 2 - 2, std::min(c.w, h) * 0.72);
}

// An icon on its own, no button under it: what a switch beside it is about.
void badge(const Canvas& c) {
    // Centred in the full height, with no points held back for a pressed picture. Unlike the
    // buttons, it gives the icon name \"none\" no special treatment.
    drawIcon(c.cr, c.args.text("icon"), c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.9,
             paletteColour(c.args.text("colour")));
}

// A sliding switch: mint with the knob on the right when on, grey with it on the left when off.
void switchToggle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string state = c.args.text("state");
    // Without this check a misspelt state would quietly be drawn as off, because only \"on\" is
    // compared below.
    if (state != "on" && state != "off")
        throw std::invalid_argument("state must be on or off");
    const bool on = state == "on";
    // The knob is 6 smaller than the track's round end, which leaves a ring of track round it. At
    // c.h 56 the track is 48 high, the knob's radius is 18 and its centre 28 from the left end
    // when off, or from the right end when on.
    const double h = c.h - 8, r = h / 2;
    roundedRect(cr, 4, 4, c.w - 8, h, r);
    fillOutlined(cr, on ? pal::mint : pal::grey);
    const double kx = on ? c.w - 4 - r : 4 + r;
    circle(cr, kx, 4 + r, r - 6);
    fillOutlined(cr, pal::white, 2.5);
    highlight(cr, kx - r * 0.3, r * 0.55, r * 0.3, r * 0.12);
}

// The light that grows over the fresh start's hold button while it is held down.
void holdFill(const Canvas& c) {
    // The margin is 6 at the top and sides but 10 at the bottom, which leaves out the 4 points
    // that buttons keep for their pressed picture.
    roundedRect(c.cr, 6, 6, c.w - 12, c.h - 16, (c.h - 16) * 0.45);
    fillOnly(c.cr, pal::white, 0.45);
}

void arrowButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double h = c.h - 4, m = h / 2;
    cairo_move_to(cr, 6, m - h * 0.2);
    cairo_line_to(cr, c.w * 0.52, m - h * 0.2);
    cairo_line_to(cr, c.w * 0.52, 5);
    cairo_line_to(cr, c.w - 6, m);
    cairo_line_to(cr, c.w * 0.52, h - 5);
    cairo_line_to(cr, c.w * 0.52, m + h * 0.2);
    cairo_line_to(cr, 6, m + h * 0.2);
    cairo_close_path(cr);
    // A thick line in the arrow's own colour, with round joins, fattens the shape and softens its
    // corners before the real outline goes on. The stroke must preserve the path, since
    // fillOutlined uses it again.
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::coral);
    cairo_stroke_preserve(cr);
    fillOutlined(cr, pal::coral, 4);
    highlight(cr, c.w * 0.36, m - h * 0.1, c.w * 0.2, h * 0.05);
}

// A frosted cover over the whole level button: the number underneath must not peek out around
// the lock, or a child reads a half-hidden number as something to tap.
void padlock(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 26);
    fillOnly(cr, pal::grey, 0.94);
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 26);
    strokeOnly(cr, outlineOf(pal::grey), kLine);
    highlight(cr, c.w * 0.32, c.h * 0.2, c.w * 0.18, c.h * 0.06, 0.35);
    // All sizes follow the height. At c.h 100 the body is 60 x 44 with its top at 42, and the
    // shackle is a half circle of radius 19.2 above it.
    const double cx = c.w / 2, bw = c.h * 0.6, bh = c.h * 0.44, top = c.h * 0.42;
    // With y growing downwards, pi to 2 pi goes over the top. The shackle is stroked twice along
    // the same curve, 16 wide in the outline colour and then 10 wide in grey, which leaves a rim
    // of 3 on each side.
    cairo_arc(cr, cx, top, bw * 0.32, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + bw * 0.32, top + 6);
    strokeOnly(cr, outlineOf(pal::grey), 16);
    cairo_arc(cr, cx, top, bw * 0.32, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + bw * 0.32, top + 6);
    cairo_move_to(cr, cx - bw * 0.32, top);
    cairo_line_to(cr, cx - bw * 0.32, top + 6);
    strokeOnly(cr, pal::grey, 10);
    // The body follows the shackle to hide the ends of its legs, which run 6 past the body's top
    // edge.
    roundedRect(cr, cx - bw / 2, top, bw, bh, 10);
    fillOutlined(cr, pal::sunflower, kLine);
    circle(cr, cx, top + bh * 0.42, bh * 0.13);
    fillOnly(cr, pal::ink);
    cairo_move_to(cr, cx, top + bh * 0.45);
    cairo_line_to(cr, cx, top + bh * 0.72);
    strokeOnly(cr, pal::ink, 6);
    highlight(cr, cx - bw * 0.22, top + bh * 0.2, bw * 0.12, bh * 0.08);
}

void tick(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, c.w * 0.14, c.h * 0.52);
    cairo_line_to(cr, c.w * 0.4, c.h * 0.8);
    cairo_line_to(cr, c.w * 0.86, c.h * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::white);
    // One path stroked three times, widest first: 30 white, 24 dark mint, 17 mint. What stays
    // visible of the first two is a rim of 3 and one of 3.5. Both preserve the path; the last
    // stroke uses it up. The widths do not scale with the canvas.
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    setColour(cr, darker(pal::mint, 0.35));
    cairo_set_line_width(cr, 24);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::mint);
    cairo_set_line_width(cr, 17);
    cairo_stroke(cr);
}

void coin(const Canvas& c) {
    drawCoin(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 - 2);
}

void coinHeader(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 3, 6, c.w - 6, c.h - 12, (c.h - 12) / 2);
    fillOutlined(cr, pal::cream, kLine);
    highlight(cr, c.w * 0.55, c.h * 0.28, c.w * 0.28, c.h * 0.07);
    // The coin is taller than the bar and covers its left end: at c.h 80 its radius is 38 and it
    // spans x 4 to 80, while the bar is only 68 high.
    drawCoin(cr, c.h / 2 + 2, c.h / 2, c.h / 2 - 2);
}

void levelButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    static const Rgb colours[] = {pal::coral, pal::sky, pal::mint, pal::lilac, pal::sunflower};
    // `n` counts from 1 and the colours repeat every five: 1 is coral, 5 sunflower, 6 coral again.
    const Rgb col = colours[(n - 1) % 5];
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 26);
    fillOutlined(cr, darker(col, 0.18), kLine);
    // The bright face is smaller than the dark base under it, by 5 at the sides, 3 at the top and
    // 9 at the bottom, so the base shows as the thick lower edge of a raised button.
    roundedRect(cr, 11, 9, c.w - 22, c.h - 24, 22);
    fillOnly(cr, col);
    highlight(cr, c.w * 0.32, c.h * 0.2, c.w * 0.18, c.h * 0.06);
    // A little shoe print marks it as a shoe level.
    text(cr, std::to_string(n), c.w / 2, c.h / 2 - 2, n >= 10 ? 62 : 70, pal::white, pal::ink, 4);
}

// The day's tick lands 40 above the slot's centre, on the coins: the day's name is at the bottom
// so the tick never hides it.
void daySlot(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 22);
    fillShaded(cr, pal::cream, 4, c.h - 4, kLine);
    const double band = 40;
    // The band is a plain rectangle, so it is clipped to the panel's rounded corners. Restoring
    // drops the clip, which would otherwise cut off the outer half of the outline drawn next.
    cairo_save(cr);
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 22);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, c.h - 4 - band, c.w, band + 4);
    fillOnly(cr, pal::sky);
    cairo_restore(cr);
    // Stroked again because the band has covered the lower part of the first outline.
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 22);
    strokeOnly(cr, outlineOf(pal::cream), kLine);
    // The catalog is asked for the text with {1} still in it, so one entry serves all days; the
    // number goes in afterwards.
    const std::string day = words("DAY {1}", {std::to_string(n)});
    text(cr, day, c.w / 2, c.h - 4 - band / 2, fittedSize(cr, day, 26, c.w - 24), pal::white,
         pal::ink, 3);
    // Coins growing with the day: one more coin on the pile every day, up to four.
    const int coins = std::min(n, 4);
    for (int i = 0; i < coins; ++i)
        drawCoin(cr, c.w / 2 - 15 * (coins - 1) + 30 * i, c.h / 2 - 40, 20);
    // Drawn exactly as the argument gives it, without going through words().
    text(cr, c.args.text("reward"), c.w / 2, c.h / 2 + 14, 34, pal::sunflower, pal::ink, 4);
}

void dayStrip(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, (c.h - 8) / 2);
    fillShaded(cr, pal::cream, 4, c.h - 4, kLine);
    // Uses the strip's own corner radius, so the two left ends match. The label is centred at 4 +
    // 130 / 2 = 69 and gets 118 of the 130 width.
    roundedRect(cr, 4, 4, 130, c.h - 8, (c.h - 8) / 2);
    fillOnly(cr, pal::coral);
    const std::string day = words("DAY {1}", {std::to_string(n)});
    text(cr, day, 69, c.h / 2, fittedSize(cr, day, 24, 118), pal::white, pal::ink, 3);
    for (int i = 0; i < 5; ++i)
        drawCoin(cr, 170 + 26 * i, c.h / 2, 18);
    text(cr, c.args.text("reward"), c.w - 80, c.h / 2, 32, pal::sunflower, pal::ink, 4);
}

void promoIcon(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    static const Rgb colours[] = {pal::lilac, pal::pink, pal::sky, pal::sunflower};
    // The colour wraps round after 4 but the picture does not: a 5 would be lilac again, with the
    // puppy.
    const Rgb col = colours[(n - 1) % 4];
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 30);
    fillShaded(cr, col, 6, c.h - 6, kLine);
    highlight(cr, c.w * 0.33, c.h * 0.18, c.w * 0.18, c.h * 0.05);
    const double cx = c.w / 2, cy = c.h / 2 + 4;
    switch (n) {
    case 1: // a princess dress
        cairo_move_to(cr, cx - 14, cy - 36);
        cairo_line_to(cr, cx + 14, cy - 36);
        cairo_line_to(cr, cx + 10, cy - 8);
        cairo_curve_to(cr, cx + 30, cy + 10, cx + 42, cy + 30, cx + 44, cy + 40);
        cairo_line_to(cr, cx - 44, cy + 40);
        cairo_curve_to(cr, cx - 42, cy + 30, cx - 30, cy + 10, cx - 10, cy - 8);
        cairo_close_path(cr);
        fillOutlined(cr, pal::pink);
        heartPath(cr, cx, cy - 20, 14);
        fillOnly(cr, pal::white);
        break;
    case 2: // a cupcake
        cairo_move_to(cr, cx - 30, cy);
        cairo_line_to(cr, cx + 30, cy);
        cairo_line_to(cr, cx + 22, cy + 38);
        cairo_line_to(cr, cx - 22, cy + 38);
        cairo_close_path(cr);
        fillOutlined(cr, pal::sky);
        // The icing goes over the case and is 6 wider on each side, so it hangs over the rim; the
        // cherry then goes on top of it.
        ellipse(cr, cx, cy - 6, 36, 22);
        fillOutlined(cr, pal::cream);
        circle(cr, cx, cy - 32, 9);
        fillOutlined(cr, pal::coral);
        break;
    case 3: // a car
        roundedRect(cr, cx - 44, cy - 6, 88, 30, 10);
        fillOutlined(cr, pal::coral);
        roundedRect(cr, cx - 24, cy - 30, 46, 30, 10);
        fillOutlined(cr, pal::coral);
        roundedRect(cr, cx - 16, cy - 24, 30, 16, 4);
        fillOnly(cr, pal::water);
        // Runs for -1 and 1 only, one wheel on each side, drawn after the body so that they cover
        // its lower edge.
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * 26, cy + 26, 12);
            fillOutlined(cr, pal::ink);
            circle(cr, cx + s * 26, cy + 26, 5);
            fillOnly(cr, pal::grey);
        }
        break;
    default: // a puppy
        ellipse(cr, cx - 30, cy - 4, 13, 26);
        fillOutlined(cr, pal::grime);
        ellipse(cr, cx + 30, cy - 4, 13, 26);
        fillOutlined(cr, pal::grime);
        // The head comes after the ears and hides their inner parts: they are centred 30 out,
        // inside its radius of 34.
        circle(cr, cx, cy, 34);
        fillOutlined(cr, pal::cream);
        smileyEyes(cr, cx, cy - 6, 26, 7, true);
        ellipse(cr, cx, cy + 10, 8, 6);
        fillOnly(cr, pal::ink);
        // From 0.2 pi to 0.8 pi is the lower part of the circle, as y grows downwards, so the
        // mouth curves up into a smile.
        cairo_arc(cr, cx, cy + 14, 10, 0.2 * M_PI, 0.8 * M_PI);
        strokeOnly(cr, pal::ink, 3);
        break;
    }
}

void storeButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    const double h = c.h - 4;
    // 1 is the video button in sky; any other `n` gives the gamepad in lilac.
    const Rgb col = n == 1 ? pal::sky : pal::lilac;
    drawPill(cr, 3, 3, c.w - 6, h - 6, col);
    const double cx = 80, cy = h / 2 - 2;
    circle(cr, cx, cy, 50);
    fillOutlined(cr, pal::white);
    drawIcon(cr, n == 1 ? "video" : "gamepad", cx, cy, 80, n == 1 ? pal::ink : pal::lilac);
    // Coins to win.
    for (int i = 0; i < 3; ++i)
        drawCoin(cr, 190 + 30 * i, cy + (i == 1 ? -10 : 8), 26);
    text(cr, "+", 310, cy, 64, pal::white, pal::ink, 4);
}

void countdown(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    static const Rgb colours[] = {pal::coral, pal::sunflower, pal::mint, pal::sky};
    // The radius comes from the width alone, so a canvas clearly lower than it is wide would cut
    // the circle at the top and bottom.
    circle(cr, c.w / 2, c.h / 2, c.w / 2 - 8);
    fillOutlined(cr, colours[(n - 1) % 4], 6);
    highlight(cr, c.w * 0.36, c.h * 0.24, c.w * 0.16, c.h * 0.07);
    text(cr, std::to_string(n), c.w / 2, c.h / 2 + 4, c.h * 0.62, pal::white, pal::ink, 7);
}

} // namespace

// Pictures reach these drawings by the names given here, not by the functions' own. The two can
// differ: \"switch\" is a C++ keyword, so its function is called switchToggle.
void addButtonKinds(KindTable& t) {
    t.add("disc_button", discButton);
    t.add("pill_button", pillButton);
    t.add("badge", badge);
    t.add("switch", switchToggle);
    t.add("hold_fill", holdFill);
    t.add("arrow_button", arrowButton);
    t.add("padlock", padlock);
    t.add("tick", tick);
    t.add("coin", coin);
    t.add("coin_header", coinHeader);
    t.add("level_button", levelButton);
    t.add("day_slot", daySlot);
    t.add("day_strip", dayStrip);
    t.add("promo_icon", promoIcon);
    t.add("store_button", storeButton);
    t.add("countdown", countdown);
}

} // namespace picgen
