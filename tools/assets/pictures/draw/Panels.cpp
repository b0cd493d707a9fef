// Panels, frames, title pieces and bars: the pictures other pictures stand on. Where a panel's
// children stand at screen points in its own coordinates, the panel is full-screen and its
// drawing is placed around those points (screen y is up, cairo's is down: y = 640 - screen y).

#include "Icons.h"
#include "Kinds.h"
#include "Paint.h"
#include "Things.h"
#include "Words.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace picgen {

namespace {

constexpr double kScreenH = 640;
double down(double screenY) {
    return kScreenH - screenY;
}

void panel(cairo_t* cr, double x, double y, double w, double h, Rgb rim, Rgb inside) {
    roundedRect(cr, x, y, w, h, 34);
    fillShaded(cr, rim, y, y + h, 4);
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 24);
    fillOnly(cr, inside);
    highlight(cr, x + w * 0.3, y + 9, w * 0.2, 4, 0.5);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb col, const std::string& s) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * w / 2;
        cairo_move_to(cr, x - side * 20, cy - h / 2 + 12);
        cairo_line_to(cr, x + side * 40, cy - h / 2 + 12);
        cairo_line_to(cr, x + side * 22, cy + 6);
        cairo_line_to(cr, x + side * 40, cy + h / 2 + 12);
        cairo_line_to(cr, x - side * 20, cy + h / 2 + 12);
        cairo_close_path(cr);
        fillOutlined(cr, darker(col, 0.2));
    }
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 12);
    fillShaded(cr, col, cy - h / 2, cy + h / 2);
    double size = h * 0.62;
    while (textWidth(cr, s, size) > w - 40)
        size -= 1;
    text(cr, s, cx, cy, size, pal::white, pal::ink, 4);
}

std::string spaced(std::string s) {
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

void banner(const Canvas& c) {
    const std::string s = words(spaced(c.args.text("text")));
    const double cy = c.args.number("y");
    ribbon(c.cr, c.w / 2, cy, std::max(320.0, textWidth(c.cr, s, 40) + 90), 62, pal::coral, s);
}

void loadingFrame(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The window, where the bar shows through: x 30..770, 13..73 up from the bottom edge.
    const double wx = 30, wy = c.h - 73, ww = 740, wh = 60;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 4, 4, c.w - 8, c.h - 8, 30);
    roundedRect(cr, wx, wy, ww, wh, wh / 2);
    fillShaded(cr, pal::lilac, 4, c.h - 4, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, wx, wy, ww, wh, wh / 2);
    strokeOnly(cr, pal::ink, 4);
    // Between the two stars either side.
    const std::string loading = words("LOADING");
    text(cr, loading, c.w / 2, 44, fittedSize(cr, loading, 40, 250), pal::white, pal::ink, 4);
    for (int side = -1; side <= 1; side += 2) {
        starPath(cr, c.w / 2 + side * 150, 44, 18, 8);
        fillOutlined(cr, pal::sunflower, 2);
    }
}

void loadingBar(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 0, 0, c.w, c.h, c.h / 2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillOnly(cr, pal::coral);
    for (double x = -c.h; x < c.w + c.h; x += 48) {
        cairo_move_to(cr, x, c.h);
        cairo_line_to(cr, x + 24, c.h);
        cairo_line_to(cr, x + 24 + c.h, 0);
        cairo_line_to(cr, x + c.h, 0);
        cairo_close_path(cr);
        fillOnly(cr, pal::sunflower, 0.6);
    }
    cairo_restore(cr);
    highlight(cr, c.w / 2, c.h * 0.26, c.w * 0.45, c.h * 0.1, 0.4);
}

void title(const Canvas& c) {
    cairo_t* cr = c.cr;
    switch (c.args.number("piece")) {
    case 1:
        text(cr, "TIP", 425, 120, 130, pal::coral, pal::ink, 8);
        break;
    case 2:
        text(cr, "TOE", 690, 120, 130, pal::sky, pal::ink, 8);
        break;
    default:
        ribbon(cr, 557, 212, 300, 48, pal::mint, "shoe shop");
        starPath(cr, 250, 80, 30, 12, 5, 0.2);
        fillOutlined(cr, pal::sunflower, 3);
        starPath(cr, 860, 70, 24, 10, 5, -0.2);
        fillOutlined(cr, pal::sunflower, 3);
        break;
    }
}

void exitPanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    panel(cr, 4, 4, c.w - 8, c.h - 8, pal::lilac, pal::cream);
    // The question between the yes and no buttons (at x 160 and 490, 85 from the top).
    circle(cr, 325, 85, 46);
    fillOutlined(cr, pal::sunflower, 4);
    text(cr, "?", 325, 87, 64, pal::white, pal::ink, 4);
    // The corner where the four game icons stand.
    roundedRect(cr, 50, 160, c.w - 100, c.h - 200, 24);
    fillOnly(cr, pal::peach, 0.6);
}

// The grown-up gate: a ribbon that says who it is for, the question below it (at screen
// y 400, 130 from the panel's top) and three number buttons in a row (at screen y 250).
void gatePanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    panel(cr, 4, 24, c.w - 8, c.h - 28, pal::lilac, pal::cream);
    ribbon(cr, c.w / 2, 38, 380, 64, pal::sky, words("FOR GROWN-UPS"));
    roundedRect(cr, 40, c.h - 250, c.w - 80, 200, 24);
    fillOnly(cr, pal::peach, 0.6);
}

// The grown-ups' corner: the switches' row, the break's row and the privacy line at the
// bottom, each on a soft band of its own.
void parentsPanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    panel(cr, 4, 24, c.w - 8, c.h - 28, pal::lilac, pal::cream);
    ribbon(cr, c.w / 2, 38, 380, 64, pal::sky, words("FOR GROWN-UPS"));
    // Bands in the panel's own canvas (it stands at the screen centre: top 610, left 68): one
    // under every other row (rows 70 apart from y 420) leads the eye from a row's words to its
    // control, and one under the privacy line at y 72.
    for (const double rowY : {420.0, 280.0, 140.0}) {
        roundedRect(cr, 36, 610 - rowY - 34, c.w - 72, 68, 20);
        fillOnly(cr, pal::peach, 0.45);
    }
    roundedRect(cr, 36, 610 - 72 - 26, c.w - 72, 52, 20);
    fillOnly(cr, pal::peach, 0.45);
}

void completePanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Buttons at (438, 400) .. (548, 165): the panel spans them with room to spare.
    panel(cr, 288, down(500) - 30, 520, 420, pal::sky, pal::cream);
    ribbon(cr, 548, down(507), 420, 74, pal::coral, words("WELL DONE!"));
    // Two stars over the ribbon's ends, either side of the coin counter (428 .. 668 across,
    // from 548 up), which the banner would otherwise hide.
    for (const double x : {358.0, 738.0}) {
        starPath(cr, x, down(556), 34, 15);
        fillOutlined(cr, pal::sunflower, 3);
    }
}

void buyPanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    panel(cr, 4, 4, c.w - 8, c.h - 8, pal::sunflower, pal::cream);
    // The white price stands at (198, 196) in the panel: a dark plate behind it (the price's
    // font has thin strokes, which vanish on a light lilac), a coin beside.
    const double py = c.h - 196;
    roundedRect(cr, 130, py - 34, 140, 68, 30);
    fillOutlined(cr, darker(pal::lilac, 0.45), 3);
    drawCoin(cr, 92, py, 32);
    drawIcon(cr, "buy", c.w / 2, 42, 54, pal::coral);
}

void storePanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Buttons at (548, 440) and (548, 240), the close button at (838, 580) on the corner.
    panel(cr, 298, down(590), 520, 520, pal::lilac, pal::cream);
    for (int i = 0; i < 5; ++i)
        drawCoin(cr, 448 + i * 50, down(555), 20);
    text(cr, "+", 408, down(555), 40, pal::mint, pal::ink, 3);
}

void finalPanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Labels at (418, 340) and (668, 340); buttons at (388, 130), (548, 140), (708, 130).
    panel(cr, 258, down(600), 580, 560, pal::sky, pal::cream);
    ribbon(cr, 548, down(555), 380, 70, pal::coral, words("TIME UP!"));
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? 418 : 668;
        roundedRect(cr, x - 95, down(340) - 55, 190, 110, 26);
        fillOutlined(cr, darker(pal::lilac, 0.1), 4);
        if (i == 0) {
            starPath(cr, x, down(440), 36, 15);
            fillOutlined(cr, pal::sunflower, 3);
        } else {
            drawCoin(cr, x, down(440), 34);
        }
    }
}

void timeBar(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 3, 3, c.w - 6, c.h - 6, (c.h - 6) / 2);
    fillShaded(cr, pal::cream, 3, c.h - 3);
    // The track of the fill: x 118..578, 35..65 up from the bottom.
    roundedRect(cr, 114, c.h - 69, 468, 38, 19);
    fillOutlined(cr, darker(pal::cream, 0.25), 3);
    // A clock.
    circle(cr, 62, c.h / 2, 32);
    fillOutlined(cr, pal::white, 4);
    line(cr, 62, c.h / 2, 62, c.h / 2 - 20, pal::ink, 4);
    line(cr, 62, c.h / 2, 76, c.h / 2 + 6, pal::ink, 4);
    circle(cr, 62, 8, 6);
    fillOutlined(cr, pal::coral, 2);
}

void timeFill(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 0, 0, c.w, c.h, c.h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::coral.r, pal::coral.g, pal::coral.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, pal::sunflower.r, pal::sunflower.g, pal::sunflower.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::mint.r, pal::mint.g, pal::mint.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    highlight(cr, c.w / 2, c.h * 0.3, c.w * 0.46, c.h * 0.12, 0.45);
}

void activity(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    roundedRect(cr, 8, 8, c.w - 16, c.h - 16, 40);
    fillShaded(cr, n == 1 ? pal::mint : pal::pink, 8, c.h - 8, 5);
    roundedRect(cr, 26, 26, c.w - 52, c.h - 52, 28);
    fillOnly(cr, pal::cream, 0.85);
    highlight(cr, c.w * 0.3, 17, c.w * 0.18, 5);
    if (n == 1) {
        // A broom sweeping trash towards a dustbin, with sparkles.
        cairo_save(cr);
        cairo_translate(cr, 125, 150);
        cairo_rotate(cr, -0.5);
        roundedRect(cr, -8, -120, 16, 170, 8);
        fillOutlined(cr, pal::wood);
        cairo_move_to(cr, -40, 50);
        cairo_line_to(cr, 40, 50);
        cairo_line_to(cr, 55, 120);
        cairo_line_to(cr, -55, 120);
        cairo_close_path(cr);
        fillOutlined(cr, pal::sunflower);
        for (int i = -3; i <= 3; ++i)
            line(cr, i * 12, 62, i * 15, 112, darker(pal::sunflower, 0.25), 3);
        cairo_restore(cr);
        roundedRect(cr, 215, 140, 100, 130, 12);
        fillOutlined(cr, pal::sky);
        roundedRect(cr, 205, 125, 120, 24, 10);
        fillOutlined(cr, darker(pal::sky, 0.15));
        for (int i = 0; i < 3; ++i)
            line(cr, 240 + i * 25, 165, 240 + i * 25, 250, darker(pal::sky, 0.2), 5);
        circle(cr, 190, 268, 14);
        fillOutlined(cr, pal::grime);
        starPath(cr, 270, 70, 26, 11);
        fillOutlined(cr, pal::sunflower, 2);
        starPath(cr, 80, 60, 18, 8);
        fillOutlined(cr, pal::sunflower, 2);
    } else {
        drawDesignShoe(cr, 2, 3, 2, 2, 1, 40, 60, 280, 200);
        // A pencil drawing the shoe.
        cairo_save(cr);
        cairo_translate(cr, 270, 230);
        cairo_rotate(cr, 0.6);
        roundedRect(cr, -12, -110, 24, 100, 4);
        fillOutlined(cr, pal::sunflower);
        cairo_move_to(cr, -12, -10);
        cairo_line_to(cr, 12, -10);
        cairo_line_to(cr, 0, 18);
        cairo_close_path(cr);
        fillOutlined(cr, pal::peach);
        cairo_rectangle(cr, -12, -124, 24, 16);
        fillOutlined(cr, pal::pink);
        cairo_restore(cr);
        starPath(cr, 70, 70, 22, 9);
        fillOutlined(cr, pal::sunflower, 2);
    }
}

void levelPanel(const Canvas& c) {
    // Behind the ten level buttons: x 193..883, y 55..485 on screen.
    panel(c.cr, 168, down(500), 760, 470, pal::sky, pal::cream);
}

void designBar(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Drawn at the right edge: this is where the bar ends up after sliding 500 to the left.
    cairo_move_to(cr, c.w + 10, 30);
    cairo_line_to(cr, 960, 30);
    cairo_curve_to(cr, 935, 30, 930, 40, 930, 60);
    cairo_line_to(cr, 930, 580);
    cairo_curve_to(cr, 930, 600, 935, 610, 960, 610);
    cairo_line_to(cr, c.w + 10, 610);
    cairo_close_path(cr);
    fillShaded(cr, pal::lilac, 30, 610, 4);
    for (int i = 0; i < 5; ++i) {
        roundedRect(cr, 940, down(520 - 100 * i) - 46, 150, 92, 20);
        fillOnly(cr, pal::white, 0.3);
    }
}

void designGridPanel(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Behind the six item spots (548..848, 220..420), one soft slot each.
    roundedRect(cr, 462, down(515), 472, 390, 30);
    fillOnly(cr, pal::cream, 0.75);
    roundedRect(cr, 462, down(515), 472, 390, 30);
    strokeOnly(cr, outlineOf(pal::cream), 3);
    for (int j = 0; j < 6; ++j) {
        const double x = 548 + 150 * (j % 3), y = down(j < 3 ? 420 : 220);
        roundedRect(cr, x - 62, y - 72, 124, 144, 18);
        fillOnly(cr, pal::peach, 0.5);
    }
}

// The bubble keeps to the upper right of its canvas; its tail of little puffs points down-left to
// the customer's head beside it.
void thoughtBubble(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    static const double puffs[][3] = {{80, 66, 42},   {132, 44, 44},  {184, 64, 40}, {206, 104, 34},
                                      {162, 128, 36}, {102, 128, 36}, {60, 104, 34}, {132, 90, 64}};
    // The cloud sits 14 left and 6 down in its canvas, so its top-right puff stays clear of the
    // coin counter at x 430 on screen; its middle is then (118, 96).
    for (const auto& p : puffs)
        circle(cr, p[0] - 14, p[1] + 6, p[2]);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, outlineOf(pal::white));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    fillOnly(cr, pal::white);
    circle(cr, 36, 172, 11);
    fillOutlined(cr, pal::white);
    circle(cr, 16, 190, 7);
    fillOutlined(cr, pal::white);
}

void priceTag(const Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string price = c.args.text("price");
    // Only the lower-right corner: the item's own picture shows through the rest.
    const double x = c.w - 96, y = c.h - 50, w = 92, h = 46;
    roundedRect(cr, x, y, w, h, 20);
    fillOutlined(cr, pal::coral, 3);
    drawCoin(cr, x + 20, y + h / 2, 15);
    text(cr, price, x + 60, y + h / 2, price.size() > 2 ? 22 : 26, pal::white, pal::ink, 3);
}

void gameButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    const int n = c.args.number("n");
    static const Rgb colours[] = {pal::mint, pal::sunflower, pal::sky, pal::coral};
    const Rgb col = colours[(n - 1) % 4];
    const double h = c.h - 4;
    roundedRect(cr, 4, 4, c.w - 8, h - 8, 30);
    fillShaded(cr, col, 4, h - 4, 4);
    roundedRect(cr, 16, 16, c.w - 32, h - 32, 20);
    fillOnly(cr, pal::cream);
    highlight(cr, c.w * 0.3, 10, c.w * 0.18, 4);
    switch (n) {
    case 1:
        for (int i = 0; i < 3; ++i)
            drawTile(cr, "fish", i == 1 ? 2 : 1, 30 + i * 70, 42, 64, 58);
        for (int i = 0; i < 3; ++i)
            drawTile(cr, "fish", 1, 30 + i * 70, 96, 64, 58);
        break;
    case 2: // the coloured animal, and its grey copy dashing in
        drawAnimal(cr, 4, 28, 18, 130);
        cairo_push_group(cr);
        drawAnimal(cr, 4, 140, 40, 96);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.75);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        for (int i = 0; i < 3; ++i)
            line(cr, 236, 64 + i * 20, 252, 64 + i * 20, pal::grey, 4);
        break;
    case 3:
        drawTool(cr, 0, 40, 30, 100);
        drawTool(cr, 2, 130, 40, 96);
        break;
    default:
        drawFlyIcon(cr, 100, h / 2, 0.7);
        drawFlyIcon(cr, 190, h / 2 - 10, 0.5);
        break;
    }
}

void swipeZone(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Invisible in play (opacity 0): only its size counts. A faint frame for review.
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 30);
    fillOnly(cr, pal::white, 0.25);
    roundedRect(cr, 6, 6, c.w - 12, c.h - 12, 30);
    strokeOnly(cr, pal::white, 4, 0.6);
}

void selector(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundedRect(cr, 10, 8, c.w - 20, c.h - 16, 26);
    strokeOnly(cr, pal::ink, 14, 0.6);
    roundedRect(cr, 10, 8, c.w - 20, c.h - 16, 26);
    strokeOnly(cr, pal::sunflower, 9);
    for (int side = -1; side <= 1; side += 2) {
        const double x = c.w / 2 + side * (c.w / 2 - 4);
        cairo_move_to(cr, x - side * 12, c.h / 2 - 16);
        cairo_line_to(cr, x, c.h / 2);
        cairo_line_to(cr, x - side * 12, c.h / 2 + 16);
        strokeOnly(cr, pal::ink, 10, 0.6);
        cairo_move_to(cr, x - side * 12, c.h / 2 - 16);
        cairo_line_to(cr, x, c.h / 2);
        cairo_line_to(cr, x - side * 12, c.h / 2 + 16);
        strokeOnly(cr, pal::white, 6);
    }
}

void dropZone(const Canvas& c) {
    // It stays on screen after the bins leave: only a faint dashed ring.
    cairo_t* cr = c.cr;
    const double dash[] = {14, 12};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRect(cr, 8, 8, c.w - 16, c.h - 16, 30);
    strokeOnly(cr, pal::white, 4, 0.12); // any stronger and it reads as a slot for the tools
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace

void addFrontKinds(KindTable& t) {
    t.add("banner", banner);
    t.add("loading_frame", loadingFrame);
    t.add("loading_bar", loadingBar);
    t.add("title", title);
    t.add("exit_panel", exitPanel);
    t.add("gate_panel", gatePanel);
    t.add("parents_panel", parentsPanel);
    t.add("complete_panel", completePanel);
    t.add("buy_panel", buyPanel);
    t.add("store_panel", storePanel);
    t.add("final_panel", finalPanel);
    t.add("time_bar", timeBar);
    t.add("time_fill", timeFill);
    t.add("activity", activity);
    t.add("level_panel", levelPanel);
    t.add("design_bar", designBar);
    t.add("design_grid_panel", designGridPanel);
    t.add("thought_bubble", thoughtBubble);
    t.add("price_tag", priceTag);
    t.add("game_button", gameButton);
    t.add("swipe_zone", swipeZone);
    t.add("selector", selector);
    t.add("drop_zone", dropZone);
}

} // namespace picgen
