// The shoe design scene. The five parts (sole, upper, design, heel, decoration) are full-screen
// layers of one side-view shoe on the foot, toe to the left, drawn in screen coordinates around
// fixed lines so that any choice of the five stacks: the sole lies under the foot on y 372..394,
// every upper covers at least the lowest upper (item 4, the ballet flat), the design pattern is
// clipped to that lowest upper, heels hang under the back of the sole down to the stool, and
// decorations sit on the toe. Item buttons, category buttons and wish shoes reuse the same
// drawings through a transform.

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

constexpr double kToe = 200, kBack = 482, kSoleTop = 372, kSoleBottom = 394, kStoolTop = 436;

enum class Piece { Sole, Upper, Design, Heel, Decoration };

Piece pieceFrom(const std::string& s) {
    if (s == "sole")
        return Piece::Sole;
    if (s == "upper")
        return Piece::Upper;
    if (s == "design")
        return Piece::Design;
    if (s == "heel")
        return Piece::Heel;
    if (s == "decoration")
        return Piece::Decoration;
    throw std::invalid_argument("unknown part \"" + s + "\"");
}

void checkItem(int item) {
    if (item < 1 || item > 6)
        throw std::invalid_argument("item must be 1..6");
}

// The top line of each upper, from the heel back to the toe, as (x, y) points. Every upper's
// line lies on or above the lowest one (item 4) at every x.
using TopLine = std::vector<std::array<double, 2>>;
const TopLine& topLine(int item) {
    static const TopLine lines[6] = {
        // 1 loafer
        {{kBack, 326}, {455, 330}, {420, 336}, {370, 338}, {320, 332}, {270, 330}, {235, 334}},
        // 2 trainer
        {{kBack + 2, 300}, {460, 302}, {420, 310}, {380, 318}, {330, 326}, {280, 332}, {235, 336}},
        // 3 ankle boot
        {{kBack + 4, 236}, {470, 232}, {410, 232}, {398, 300}, {340, 322}, {280, 330}, {235, 334}},
        // 4 ballet flat, the lowest
        {{kBack, 346}, {460, 352}, {400, 356}, {340, 352}, {295, 345}, {260, 340}, {235, 340}},
        // 5 tall boot, its cuff below the coin counter (which ends at y 90 on screen)
        {{kBack + 6, 168}, {474, 160}, {404, 160}, {396, 300}, {340, 322}, {280, 330}, {235, 334}},
        // 6 strap shoe
        {{kBack, 334}, {460, 340}, {400, 346}, {340, 340}, {295, 336}, {260, 334}, {235, 336}},
    };
    return lines[item - 1];
}

const Rgb kUpperColours[6] = {pal::coral, pal::sky,   pal::mint,
                              pal::pink,  pal::lilac, pal::sunflower};
const Rgb kSoleColours[6] = {pal::white, pal::ink,   pal::wood,
                             pal::mint,  pal::coral, pal::sunflower};
const Rgb kHeelColours[6] = {pal::wood, pal::ink, pal::sunflower, pal::coral, pal::sky, pal::pink};

void upperPath(cairo_t* cr, int item) {
    const TopLine& tl = topLine(item);
    cairo_move_to(cr, kBack, kSoleTop + 2);
    for (const auto& p : tl)
        cairo_line_to(cr, p[0], p[1]);
    // Round toe down to the sole.
    cairo_curve_to(cr, 212, tl.back()[1] + 2, kToe, 350, kToe + 2, kSoleTop + 2);
    cairo_close_path(cr);
}

void drawSole(cairo_t* cr, int item) {
    const Rgb col = kSoleColours[item - 1];
    auto path = [&] {
        cairo_move_to(cr, kToe + 6, kSoleTop - 4);
        cairo_line_to(cr, kBack + 6, kSoleTop - 4);
        cairo_curve_to(cr, kBack + 12, kSoleTop, kBack + 10, kSoleBottom, kBack, kSoleBottom);
        cairo_line_to(cr, kToe + 16, kSoleBottom);
        cairo_curve_to(cr, kToe - 4, kSoleBottom, kToe - 6, kSoleTop + 2, kToe + 6, kSoleTop - 4);
        cairo_close_path(cr);
    };
    path();
    fillOutlined(cr, col);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    switch (item) {
    case 2: // dark sole with a white line
        line(cr, kToe, kSoleTop + 6, kBack + 10, kSoleTop + 6, pal::white, 3);
        break;
    case 3: // wooden grain
        for (double x = kToe + 20; x < kBack; x += 30)
            line(cr, x, kSoleTop, x + 10, kSoleBottom, darker(pal::wood, 0.2), 2);
        break;
    case 4: // tread
    case 1:
        for (double x = kToe + 14; x < kBack; x += 16)
            line(cr, x, kSoleBottom - 6, x, kSoleBottom, darker(col, 0.25), 3);
        break;
    case 5: // dots
        for (double x = kToe + 20; x < kBack; x += 26) {
            circle(cr, x, (kSoleTop + kSoleBottom) / 2, 4);
            fillOnly(cr, pal::white);
        }
        break;
    default: // rainbow stripes
        line(cr, kToe, kSoleTop + 4, kBack + 10, kSoleTop + 4, pal::coral, 5);
        line(cr, kToe, kSoleTop + 11, kBack + 10, kSoleTop + 11, pal::mint, 5);
        line(cr, kToe, kSoleTop + 18, kBack + 10, kSoleTop + 18, pal::sky, 5);
        break;
    }
    cairo_restore(cr);
    highlight(cr, 300, kSoleTop + 2, 60, 2.5, 0.5);
}

void drawUpper(cairo_t* cr, int item) {
    const Rgb col = kUpperColours[item - 1];
    upperPath(cr, item);
    fillShaded(cr, col, 100, kSoleTop);
    switch (item) {
    case 1: // loafer: a stitched band over the instep
        cairo_move_to(cr, 300, 336);
        cairo_curve_to(cr, 320, 352, 360, 352, 372, 340);
        strokeOnly(cr, darker(col, 0.25), 4);
        break;
    case 2: // trainer: white toe cap, laces and a side stripe
        cairo_move_to(cr, kToe + 2, kSoleTop + 2);
        cairo_curve_to(cr, kToe, 352, 210, 336, 240, 336);
        cairo_curve_to(cr, 256, 350, 258, 362, 256, kSoleTop + 2);
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, 2.5);
        for (int i = 0; i < 4; ++i)
            line(cr, 300 + i * 22, 326 - i * 4, 312 + i * 22, 338 - i * 4, pal::white, 4);
        cairo_move_to(cr, 290, 362);
        cairo_curve_to(cr, 340, 350, 400, 350, 450, 334);
        strokeOnly(cr, pal::white, 6);
        break;
    case 3: // ankle boot: a cuff and a zip
        roundedRect(cr, 404, 226, 84, 20, 8);
        fillOutlined(cr, lighter(col, 0.35), 2.5);
        line(cr, 470, 250, 470, 350, darker(col, 0.3), 3);
        break;
    case 4: // ballet flat: a little edge trim
        cairo_move_to(cr, 260, 342);
        cairo_curve_to(cr, 300, 350, 350, 356, 400, 358);
        strokeOnly(cr, lighter(col, 0.5), 3);
        break;
    case 5: // tall boot: cuff and buttons
        roundedRect(cr, 398, 152, 96, 26, 10);
        fillOutlined(cr, lighter(col, 0.35), 2.5);
        for (int i = 0; i < 4; ++i) {
            circle(cr, 478, 200 + i * 34, 5);
            fillOutlined(cr, pal::white, 2);
        }
        break;
    default: // strap shoe: a strap across the foot
        cairo_move_to(cr, 360, 342);
        cairo_curve_to(cr, 380, 310, 410, 300, 420, 304);
        strokeOnly(cr, darker(col, 0.3), 12);
        cairo_move_to(cr, 360, 342);
        cairo_curve_to(cr, 380, 310, 410, 300, 420, 304);
        strokeOnly(cr, col, 7);
        circle(cr, 418, 305, 5);
        fillOutlined(cr, pal::white, 2);
        break;
    }
    highlight(cr, 250, 346, 16, 5, 0.45);
}

// Patterns are clipped to the lowest upper, inset from its edge, so they fit every upper.
void drawPattern(cairo_t* cr, int item);

void drawDesign(cairo_t* cr, int item) {
    cairo_save(cr);
    upperPath(cr, 4);
    cairo_clip(cr);
    cairo_rectangle(cr, kToe, 200, kBack - kToe, kSoleTop - 4 - 200);
    cairo_clip(cr);
    drawPattern(cr, item);
    cairo_restore(cr);
}

// One band of the pattern, about y 340..372 across the whole shoe, unclipped.
void drawPattern(cairo_t* cr, int item) {
    const Rgb col = item % 2 ? pal::white : pal::sunflower;
    switch (item) {
    case 1: // dots
        for (double y = 340; y < kSoleTop; y += 14)
            for (double x = kToe + 10 + std::fmod(y, 28) / 2; x < kBack; x += 22) {
                circle(cr, x, y, 4.5);
                fillOnly(cr, col);
            }
        break;
    case 2: // stripes
        for (double x = kToe - 40; x < kBack; x += 22) {
            line(cr, x, kSoleTop, x + 40, 320, col, 7);
        }
        break;
    case 3: // hearts
        for (double x = 225; x < kBack; x += 34) {
            heartPath(cr, x, 358, 14);
            fillOnly(cr, pal::coral);
            heartPath(cr, x, 358, 10);
            fillOnly(cr, col);
        }
        break;
    case 4: // stars
        for (double x = 228; x < kBack; x += 36) {
            starPath(cr, x, 357, 10, 4.5);
            fillOnly(cr, col);
        }
        break;
    case 5: // zigzag
        cairo_move_to(cr, kToe, 360);
        for (double x = kToe; x < kBack + 20; x += 20)
            cairo_line_to(cr, x + 10, (int(x / 20) % 2) ? 352 : 366);
        strokeOnly(cr, col, 5);
        break;
    default: // flowers
        for (double x = 232; x < kBack; x += 42) {
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * M_PI / 5;
                circle(cr, x + std::cos(a) * 6, 358 + std::sin(a) * 6, 4.5);
                fillOnly(cr, pal::white);
            }
            circle(cr, x, 358, 3.5);
            fillOnly(cr, pal::coral);
        }
        break;
    }
}

// A pattern is a thin band on the shoe; on a button it fills a swatch, band over band, big
// enough that hearts, stars and flowers tell apart.
void drawPatternSwatch(cairo_t* cr, int item, double x, double y, double w, double h) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 12);
    fillOutlined(cr, pal::lilac, 2.5);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 11);
    cairo_clip(cr);
    const double shown = 150; // shoe units across the swatch
    const double s = w / shown;
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -240, -330);
    const bool stripes = item == 2;
    const double step = stripes ? 52 : 28, shift = stripes ? 40 : 0;
    for (int r = -1; r * step < h / s + step; ++r) {
        cairo_save(cr);
        cairo_translate(cr, -shift * r, step * r);
        drawPattern(cr, item);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawHeel(cairo_t* cr, int item) {
    const Rgb col = kHeelColours[item - 1];
    const double top = kSoleBottom - 2, bottom = kStoolTop;
    switch (item) {
    case 1: // block
        roundedRect(cr, 430, top, 48, bottom - top, 5);
        break;
    case 2: // stiletto
        cairo_move_to(cr, 428, top);
        cairo_line_to(cr, 478, top);
        cairo_line_to(cr, 472, bottom);
        cairo_line_to(cr, 462, bottom);
        cairo_curve_to(cr, 458, top + 16, 440, top + 8, 428, top);
        cairo_close_path(cr);
        break;
    case 3: // wedge under the whole back half
        cairo_move_to(cr, 320, top);
        cairo_line_to(cr, 480, top);
        cairo_line_to(cr, 478, bottom);
        cairo_line_to(cr, 440, bottom);
        cairo_close_path(cr);
        break;
    case 4: // stacked block
        roundedRect(cr, 426, top, 54, bottom - top, 4);
        break;
    case 5: // ball heel
        roundedRect(cr, 440, top, 30, 14, 4);
        fillOutlined(cr, col);
        circle(cr, 455, bottom - 14, 14);
        break;
    default: // heart heel
        heartPath(cr, 454, top + 22, 44);
        break;
    }
    fillOutlined(cr, col);
    if (item == 4)
        for (double y = top + 10; y < bottom; y += 10)
            line(cr, 428, y, 478, y, darker(col, 0.25), 2);
    highlight(cr, 446, top + 10, 5, 4, 0.5);
}

// Decorations sit on the toe, on the side of the shoe every upper covers.
void drawDecoration(cairo_t* cr, int item) {
    const double cx = 270, cy = 352;
    switch (item) {
    case 1: // bow
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + s * 26, cy - 16);
            cairo_line_to(cr, cx + s * 26, cy + 16);
            cairo_close_path(cr);
            fillOutlined(cr, pal::coral);
        }
        circle(cr, cx, cy, 8);
        fillOutlined(cr, darker(pal::coral, 0.1));
        break;
    case 2: // flower
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            circle(cr, cx + std::cos(a) * 13, cy + std::sin(a) * 13, 10);
            fillOutlined(cr, pal::white, 2.5);
        }
        circle(cr, cx, cy, 8);
        fillOutlined(cr, pal::sunflower, 2.5);
        break;
    case 3: // gold buckle
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(cr, cx - 22, cy - 16, 44, 32, 6);
        roundedRect(cr, cx - 13, cy - 8, 26, 16, 3);
        fillOutlined(cr, pal::sunflower, 2.5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case 4: // star
        starPath(cr, cx, cy, 24, 10);
        fillOutlined(cr, pal::sunflower, 2.5);
        break;
    case 5: // heart
        heartPath(cr, cx, cy, 34);
        fillOutlined(cr, pal::coral, 2.5);
        break;
    default: // butterfly
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * 13, cy - 8, 13, 11);
            fillOutlined(cr, pal::lilac, 2.5);
            ellipse(cr, cx + s * 11, cy + 9, 9, 8);
            fillOutlined(cr, pal::sky, 2.5);
        }
        roundedRect(cr, cx - 3, cy - 16, 6, 32, 3);
        fillOnly(cr, pal::ink);
        break;
    }
    highlight(cr, cx - 8, cy - 8, 4, 3, 0.5);
}

void drawPiece(cairo_t* cr, Piece piece, int item) {
    checkItem(item);
    switch (piece) {
    case Piece::Sole:
        drawSole(cr, item);
        break;
    case Piece::Upper:
        drawUpper(cr, item);
        break;
    case Piece::Design:
        drawDesign(cr, item);
        break;
    case Piece::Heel:
        drawHeel(cr, item);
        break;
    case Piece::Decoration:
        drawDecoration(cr, item);
        break;
    }
}

void drawFoot(cairo_t* cr) {
    // The leg comes down from above the screen; the foot's sole rests on the shoe's sole line.
    cairo_move_to(cr, 404, -20);
    cairo_line_to(cr, 472, -20);
    cairo_line_to(cr, 474, 300);
    cairo_curve_to(cr, 486, 330, 486, kSoleTop, 468, kSoleTop);
    cairo_line_to(cr, 226, kSoleTop);
    cairo_curve_to(cr, 200, kSoleTop, 200, 342, 228, 340);
    cairo_curve_to(cr, 300, 332, 370, 318, 404, 296);
    cairo_close_path(cr);
    fillOutlined(cr, pal::skin);
    highlight(cr, 430, 120, 10, 60, 0.3);
    for (int i = 0; i < 4; ++i) {
        circle(cr, 214 + i * 3, 346 + i * 6, 4);
        fillOnly(cr, pal::coral, 0.4);
    }
}

void drawStool(cairo_t* cr) {
    for (int i = -1; i <= 1; ++i) {
        roundedRect(cr, 405 + i * 64 - 9, kStoolTop + 30, 18, 200, 8);
        fillOutlined(cr, pal::wood);
    }
    roundedRect(cr, 318, kStoolTop + 18, 174, 30, 10);
    fillOutlined(cr, darker(pal::wood, 0.1));
    ellipse(cr, 405, kStoolTop + 10, 96, 18);
    fillOutlined(cr, pal::coral);
    highlight(cr, 380, kStoolTop + 4, 40, 5, 0.4);
}

// The model is drawn around (482, 394), the back of the sole; on screen that point goes to
// (440, 400) at 1.25 times the size, so the shoe stands big on the left, clear of the item grid
// (from x 462) and the bar.
void onScreen(cairo_t* cr) {
    cairo_translate(cr, 440, 400);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -kBack, -kSoleBottom);
}

void shoePart(const Canvas& c) {
    onScreen(c.cr);
    drawPiece(c.cr, pieceFrom(c.args.text("part")), c.args.number("item"));
}

void foot(const Canvas& c) {
    onScreen(c.cr);
    drawFoot(c.cr);
}

void stool(const Canvas& c) {
    onScreen(c.cr);
    drawStool(c.cr);
}

// Maps a region of the screen into a box, keeping the aspect.
void fitRegion(cairo_t* cr, double rx, double ry, double rw, double rh, double x, double y,
               double w, double h) {
    const double s = std::min(w / rw, h / rh);
    cairo_translate(cr, x + (w - rw * s) / 2, y + (h - rh * s) / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -rx, -ry);
}

// Where each part shows best on a button.
struct Region {
    double x, y, w, h;
};
Region regionOf(Piece p, int item) {
    switch (p) {
    case Piece::Sole:
        return {185, 330, 315, 105};
    case Piece::Upper:
        return item == 5   ? Region{185, 148, 315, 252}
               : item == 3 ? Region{185, 220, 315, 180}
                           : Region{185, 280, 315, 120};
    case Piece::Design:
        return {195, 330, 300, 50};
    case Piece::Heel:
        return item == 3 ? Region{310, 360, 185, 85} : Region{395, 350, 100, 95};
    case Piece::Decoration:
        return {236, 318, 68, 68};
    }
    return {185, 100, 315, 350};
}

// A part on its own, over a pale hint of the shoe it belongs to.
void drawPieceInBox(cairo_t* cr, Piece p, int item, double x, double y, double w, double h,
                    const Region* zoom = nullptr) {
    if (p == Piece::Design) {
        drawPatternSwatch(cr, item, x, y, w, h);
        return;
    }
    const Region r = zoom ? *zoom : regionOf(p, item);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (p == Piece::Sole) {
        // A sole is long and thin: shown three times as thick, filling the box's width, so its
        // colour and pattern read, under a grey shoe of the normal shape.
        const double s = w / r.w, mid = (kSoleTop + kSoleBottom) / 2;
        cairo_translate(cr, x, y + h / 2 + 6);
        cairo_save(cr);
        cairo_scale(cr, s, s);
        const double soleTop = kSoleTop - 4; // the pale shoe stands on the thick sole
        cairo_translate(cr, -r.x, -(soleTop + 3 * (mid - soleTop) - 2));
        upperPath(cr, 2); // a grey trainer: says "sole" without showing an upper's colour
        fillOnly(cr, pal::grey, 0.55);
        cairo_restore(cr);
        cairo_scale(cr, s, 3 * s);
        cairo_translate(cr, -r.x, -mid);
        drawPiece(cr, p, item);
        cairo_restore(cr);
        return;
    } else {
        fitRegion(cr, r.x, r.y, r.w, r.h, x, y, w, h);
    }
    cairo_push_group(cr);
    if (p != Piece::Sole)
        drawSole(cr, 1);
    if (p != Piece::Upper)
        drawUpper(cr, 4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    drawPiece(cr, p, item);
    cairo_restore(cr);
}

const Rgb kCategoryColours[5] = {pal::sky, pal::coral, pal::mint, pal::sunflower, pal::lilac};
const Piece kPieces[5] = {Piece::Sole, Piece::Upper, Piece::Design, Piece::Heel, Piece::Decoration};

void itemButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int k = c.args.number("category"), j = c.args.number("item");
    if (k < 1 || k > 5)
        throw std::invalid_argument("category must be 1..5");
    checkItem(j);
    roundedRect(cr, 5, 5, c.w - 10, c.h - 10, 22);
    fillOutlined(cr, pal::white, 4);
    roundedRect(cr, 5, 5, c.w - 10, c.h - 10, 22);
    strokeOnly(cr, kCategoryColours[k - 1], 6);
    highlight(cr, c.w * 0.35, 14, c.w * 0.2, 4);
    // The price tag takes the lower-right corner from y 98 down: the parts stay above it, but for
    // the sole of the tall boot, whose heel end the tag may just touch.
    drawPieceInBox(cr, kPieces[k - 1], j, 11, 16, c.w - 22, 92);
}

void categoryButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int k = c.args.number("n");
    if (k < 1 || k > 5)
        throw std::invalid_argument("category must be 1..5");
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 24);
    fillShaded(cr, kCategoryColours[k - 1], 4, c.h - 4, 4);
    roundedRect(cr, 14, 12, c.w - 28, c.h - 26, 16);
    fillOnly(cr, pal::white);
    highlight(cr, c.w * 0.35, 9, c.w * 0.2, 3);
    static const int shown[5] = {5, 2, 1, 4, 1}; // dotted sole, trainer, dots, stacked heel, bow
    // The upper's button shows the front of the trainer, laces and toe cap, big enough to read.
    static const Region trainerFront{190, 292, 225, 86};
    drawPieceInBox(cr, kPieces[k - 1], shown[k - 1], 17, 15, c.w - 34, c.h - 32,
                   k == 2 ? &trainerFront : nullptr);
}

// The ten wishes: each a finished shoe made of one item of every part.
const int kWishes[10][5] = {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 4, 3, 4}, {4, 4, 3, 5, 5},
                            {5, 5, 6, 4, 6}, {6, 6, 5, 6, 2}, {1, 4, 1, 2, 1}, {3, 2, 4, 1, 4},
                            {2, 3, 3, 3, 3}, {6, 1, 2, 2, 5}};

void wishShoe(const Canvas& c) {
    const int n = c.args.number("n");
    if (n < 1 || n > 10)
        throw std::invalid_argument("wish must be 1..10");
    const int* w = kWishes[n - 1];
    // The canvas stands on the bubble's centre (120, 100), but the cloud's roomy middle is a
    // 170x90 box around (118, 96), 2 to the left and 4 higher: the shoe goes there.
    const double bw = std::min(170.0, c.w - 4.0), bh = std::min(90.0, c.h - 4.0);
    const double cx = c.w / 2 - 2, cy = c.h / 2 - 4;
    drawDesignShoe(c.cr, w[0], w[1], w[2], w[3], w[4], cx - bw / 2, cy - bh / 2, bw, bh);
}

} // namespace

void drawDesignShoe(cairo_t* cr, int sole, int upper, int design, int heel, int decoration,
                    double x, double y, double w, double h) {
    checkItem(upper);
    // From just above the upper's highest point (the strap shoe's strap for 6) down to the heels.
    static const double tops[6] = {318, 292, 222, 334, 148, 294};
    const double top = tops[upper - 1];
    cairo_save(cr);
    fitRegion(cr, 190, top, 305, kStoolTop + 4 - top, x, y, w, h);
    drawPiece(cr, Piece::Sole, sole);
    drawPiece(cr, Piece::Upper, upper);
    drawPiece(cr, Piece::Design, design);
    if (heel != 0) // 0: a flat shoe with no heel at all
        drawPiece(cr, Piece::Heel, heel);
    drawPiece(cr, Piece::Decoration, decoration);
    cairo_restore(cr);
}

void addDesignKinds(KindTable& t) {
    t.add("shoe_part", shoePart);
    t.add("foot", foot);
    t.add("stool", stool);
    t.add("item_button", itemButton);
    t.add("category", categoryButton);
    t.add("wish_shoe", wishShoe);
}

} // namespace picgen
