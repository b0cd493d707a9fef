// The checkout counter: the counter top, scanner and its light, the card machine, the drawer,
// the shopping bag, the receipt and the money notes.

#include "Icons.h"
#include "Kinds.h"
#include "Paint.h"
#include "Words.h"

#include <cmath>

namespace picgen {

namespace {

void counterTop(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Top surface at screen y 240..200 (400..440 down), front panel below.
    cairo_rectangle(cr, 0, 440, c.w, c.h - 440);
    fillShaded(cr, pal::wood, 440, c.h, 0);
    for (int i = 0; i < 5; ++i) {
        roundedRect(cr, 30 + i * 212, 470, 188, 140, 14);
        fillOutlined(cr, lighter(pal::wood, 0.15), 3);
    }
    roundedRect(cr, -10, 396, c.w + 20, 48, 10);
    fillOutlined(cr, pal::peach, 4);
    highlight(cr, c.w / 2, 406, c.w * 0.45, 4, 0.5);
}

// The notes come out on the counter under the scanner's right half: its window is see-through
// glass in a dark frame, so the pile shows through it instead of vanishing.
void scanner(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 4, 14, c.w - 8, c.h - 18, 16);
    roundedRect(cr, 20, 26, c.w - 40, c.h - 44, 10);
    fillOutlined(cr, pal::ink, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 20, 26, c.w - 40, c.h - 44, 10);
    fillOnly(cr, hex(0x6E6A80), 0.6);
    line(cr, 28, c.h / 2 + 4, c.w - 28, c.h / 2 + 4, pal::coral, 4);
    highlight(cr, c.w * 0.35, 32, c.w * 0.2, 4, 0.3);
    circle(cr, c.w - 22, 22, 6);
    fillOnly(cr, pal::mint);
}

void scannerLight(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.3, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.25, 0.25, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0.3, 0);
    roundedRect(cr, 0, 0, c.w, c.h, c.h / 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    line(cr, 10, c.h / 2, c.w - 10, c.h / 2, hex(0xFF3B3B), 4);
}

void cardMachine(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 20);
    fillShaded(cr, pal::sky, 6, c.h - 6);
    roundedRect(cr, 20, 20, c.w - 40, 50, 8);
    fillOutlined(cr, hex(0xC8F0D8), 3);
    const std::string pay = words("PAY");
    text(cr, pay, c.w / 2, 45, fittedSize(cr, pay, 24, c.w - 56), pal::mint, pal::ink, 2);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            roundedRect(cr, 24 + k * 32, 82 + r * 24, 26, 18, 6);
            fillOutlined(cr, r == 2 && k == 2 ? pal::mint : pal::white, 2);
        }
    // The slot the notes go into.
    roundedRect(cr, 30, c.h - 22, c.w - 60, 8, 4);
    fillOnly(cr, pal::ink);
    highlight(cr, c.w * 0.3, 14, c.w * 0.18, 4, 0.5);
}

void cashDrawer(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 4, 24, c.w - 8, c.h - 30, 14);
    fillShaded(cr, pal::lilac, 24, c.h - 6);
    roundedRect(cr, 16, 8, c.w - 32, 30, 8);
    fillOutlined(cr, darker(pal::lilac, 0.2), 3);
    for (int i = 0; i < 3; ++i)
        drawCoin(cr, 34 + i * 20, 20, 11);
    for (int i = 0; i < 3; ++i)
        drawCoin(cr, c.w - 74 + i * 20, 20, 11);
    roundedRect(cr, c.w / 2 - 30, c.h - 40, 60, 14, 7);
    fillOutlined(cr, pal::white, 2);
}

void bag(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Handles up to the top edge: the bag's top is what reaches the scanner light.
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, c.w / 2 + s * 26, 46, 20, M_PI, 2 * M_PI);
        strokeOnly(cr, darker(pal::coral, 0.35), 11);
        cairo_arc(cr, c.w / 2 + s * 26, 46, 20, M_PI, 2 * M_PI);
        strokeOnly(cr, darker(pal::coral, 0.1), 6);
    }
    cairo_move_to(cr, 14, 44);
    cairo_line_to(cr, c.w - 14, 44);
    cairo_line_to(cr, c.w - 6, c.h - 6);
    cairo_line_to(cr, 6, c.h - 6);
    cairo_close_path(cr);
    fillShaded(cr, pal::coral, 44, c.h);
    // A shoe on the bag and its barcode label.
    cairo_move_to(cr, 40, 104);
    cairo_line_to(cr, 40, 80);
    cairo_curve_to(cr, 52, 76, 58, 88, 72, 90);
    cairo_curve_to(cr, 92, 92, 100, 98, 100, 104);
    cairo_close_path(cr);
    fillOutlined(cr, pal::white, 2);
    roundedRect(cr, 34, 116, 72, 30, 4);
    fillOutlined(cr, pal::white, 2);
    for (int i = 0; i < 12; ++i)
        line(cr, 40 + i * 5.2, 121, 40 + i * 5.2, 141, pal::ink, i % 3 ? 1.5 : 3);
    highlight(cr, 36, 70, 8, 14, 0.35);
}

// The slip feeds up out of the card machine's top: its straight end stops at y 86 of the canvas,
// just over the machine's rim, so the machine's "PAY" screen below stays in sight for the notes;
// the torn end is at the top.
void receipt(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double left = 8, right = c.w - 8, bottom = 86, top = 6;
    const int teeth = 6;
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, left, top + 8);
    for (int i = 0; i < teeth; ++i) {
        const double step = (right - left) / teeth;
        cairo_line_to(cr, left + (i + 0.5) * step, top);
        cairo_line_to(cr, left + (i + 1) * step, top + 8);
    }
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
    fillOutlined(cr, pal::white, 3);
    for (int i = 0; i < 4; ++i)
        line(cr, 20, 26 + i * 14, i % 2 ? c.w - 36 : c.w - 22, 26 + i * 14, pal::grey, 4);
    starPath(cr, c.w - 26, 76, 8, 3.5);
    fillOnly(cr, pal::sunflower);
}

void moneyNote(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    static const Rgb colours[] = {pal::mint, pal::sky, pal::lilac, pal::coral, pal::sunflower};
    const Rgb col = colours[(n - 1) % 5];
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 8);
    fillOutlined(cr, col, 3);
    roundedRect(cr, 11, 11, c.w - 22, c.h - 22, 5);
    strokeOnly(cr, lighter(col, 0.55), 3);
    circle(cr, c.w / 2, c.h / 2, 19);
    fillOutlined(cr, lighter(col, 0.5), 2);
    starPath(cr, c.w / 2, c.h / 2 + 1, 12, 5);
    fillOnly(cr, darker(col, 0.2));
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, c.w / 2 + s * 44, c.h / 2, 8);
        fillOnly(cr, lighter(col, 0.45));
    }
    highlight(cr, c.w * 0.3, 12, c.w * 0.16, 3, 0.5);
}

} // namespace

void addCounterKinds(KindTable& t) {
    t.add("counter_top", counterTop);
    t.add("scanner", scanner);
    t.add("scanner_light", scannerLight);
    t.add("card_machine", cardMachine);
    t.add("cash_drawer", cashDrawer);
    t.add("bag", bag);
    t.add("receipt", receipt);
    t.add("money_note", moneyNote);
}

} // namespace picgen
