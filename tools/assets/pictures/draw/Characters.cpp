// The shopkeeper (home scene) and the customer (design and counter scenes). Each is drawn by one
// function whose `part` picks the layer, so the eyes, lips and body of a character always line up.

#include "Kinds.h"
#include "Paint.h"

#include <cmath>
#include <stdexcept>

namespace picgen {

namespace {

bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

enum class Part { All, Body, EyesOpen, EyesClosed, Lips };

struct Look {
    Rgb hair, top, bottom, shoes, skin;
    bool bun; // the shopkeeper's hair bun; the customer has pigtails
    bool apron;
};

// A standing person about 480 tall, feet at y 470, head centre (0, 110), in local units.
void person(cairo_t* cr, const Look& look, Part part) {
    const bool body = part == Part::All || part == Part::Body;
    if (body) {
        // Legs and shoes.
        for (int s = -1; s <= 1; s += 2) {
            roundedRect(cr, s * 34 - 16, 330, 32, 130, 14);
            fillOutlined(cr, look.skin);
            ellipse(cr, s * 38, 462, 30, 16);
            fillOutlined(cr, look.shoes);
            highlight(cr, s * 38 - 8, 455, 10, 4);
        }
        // Skirt or trousers, then the top.
        cairo_move_to(cr, -70, 280);
        cairo_line_to(cr, 70, 280);
        cairo_line_to(cr, 92, 360);
        cairo_line_to(cr, -92, 360);
        cairo_close_path(cr);
        fillOutlined(cr, look.bottom);
        // Arms.
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, s * 70, 200);
            cairo_rotate(cr, s * -0.25);
            roundedRect(cr, -16, 0, 32, 120, 16);
            fillOutlined(cr, look.top);
            circle(cr, 0, 124, 17);
            fillOutlined(cr, look.skin);
            cairo_restore(cr);
        }
        roundedRect(cr, -74, 180, 148, 130, 40);
        fillShaded(cr, look.top, 180, 310);
        if (look.apron) {
            // A shop apron: straps round the neck, a small bib, a waist tie and a skirt that
            // flares over the dress, with a pocket; a plain white slab looked like a sign.
            const Rgb apron = pal::pink;
            line(cr, -30, 212, -16, 176, darker(apron, 0.2), 7);
            line(cr, 30, 212, 16, 176, darker(apron, 0.2), 7);
            cairo_move_to(cr, -34, 206);
            cairo_line_to(cr, 34, 206);
            cairo_line_to(cr, 40, 262);
            cairo_line_to(cr, 62, 350);
            cairo_curve_to(cr, 30, 362, -30, 362, -62, 350);
            cairo_line_to(cr, -40, 262);
            cairo_close_path(cr);
            fillOutlined(cr, apron);
            cairo_move_to(cr, -54, 338);
            cairo_curve_to(cr, -26, 348, 26, 348, 54, 338);
            strokeOnly(cr, pal::white, 3, 0.9);
            roundedRect(cr, -46, 256, 92, 14, 6);
            fillOutlined(cr, darker(apron, 0.15), 2.5);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, s * 46, 263);
                cairo_curve_to(cr, s * 62, 262, s * 66, 282, s * 58, 296);
                strokeOnly(cr, darker(apron, 0.15), 6);
            }
            roundedRect(cr, -24, 290, 48, 36, 10);
            fillOutlined(cr, lighter(apron, 0.4), 2.5);
            heartPath(cr, 0, 306, 18);
            fillOnly(cr, pal::coral);
            highlight(cr, -16, 222, 8, 4, 0.4);
        } else {
            heartPath(cr, 0, 240, 34);
            fillOnly(cr, pal::white, 0.85);
        }
        // Neck, hair behind, head, hair in front.
        roundedRect(cr, -16, 160, 32, 30, 8);
        fillOutlined(cr, look.skin);
        if (look.bun) {
            circle(cr, 0, 30, 34);
            fillOutlined(cr, look.hair);
            // Hair around the top and sides only; the face shows below the ears.
            ellipse(cr, 0, 100, 82, 66);
            fillOutlined(cr, look.hair);
        } else {
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, s * 82, 130, 24, 38);
                fillOutlined(cr, look.hair);
                circle(cr, s * 78, 96, 10);
                fillOutlined(cr, pal::pink, 2);
            }
        }
        circle(cr, 0, 110, 70);
        fillOutlined(cr, look.skin);
        // Ears and cheeks.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, s * 68, 114, 10, 14);
            fillOutlined(cr, look.skin, 2);
            ellipse(cr, s * 40, 138, 13, 8);
            fillOnly(cr, pal::coral, 0.35);
        }
        // Fringe over the forehead.
        cairo_move_to(cr, -70, 104);
        cairo_curve_to(cr, -76, 12, 76, 12, 70, 104);
        cairo_curve_to(cr, 52, 70, 20, 60, 0, 66);
        cairo_curve_to(cr, -20, 74, -50, 72, -70, 104);
        cairo_close_path(cr);
        fillOutlined(cr, look.hair);
        highlight(cr, -26, 56, 16, 6, 0.3);
        ellipse(cr, 0, 126, 6, 5);
        fillOnly(cr, look.skin == pal::skin ? pal::skinDark : darker(look.skin, 0.25), 0.6);
    }
    if (part == Part::All || part == Part::EyesOpen)
        smileyEyes(cr, 0, 106, 52, 14, true);
    if (part == Part::EyesClosed)
        smileyEyes(cr, 0, 106, 52, 14, false);
    if (part == Part::All || part == Part::Lips) {
        cairo_move_to(cr, -24, 142);
        cairo_curve_to(cr, -12, 162, 12, 162, 24, 142);
        cairo_curve_to(cr, 10, 150, -10, 150, -24, 142);
        cairo_close_path(cr);
        fillOutlined(cr, pal::coral, 2.5);
    }
}

const Look kShopkeeper{pal::hair, pal::sky, pal::lilac, pal::coral, pal::skin, true, true};
const Look kCustomer{hex(0xE07A3C), pal::coral, pal::sunflower, pal::sky,
                     hex(0xE8B48E), false,      false};

Part partFrom(const std::string& s) {
    if (s == "body")
        return Part::Body;
    if (s == "eyes_open")
        return Part::EyesOpen;
    if (s == "eyes_closed")
        return Part::EyesClosed;
    if (s == "lips")
        return Part::Lips;
    throw std::invalid_argument("unknown part \"" + s + "\"");
}

// The shopkeeper stands on the right of the home screen; every layer is full-screen and the same
// transform puts eyes and lips on the face.
void shopkeeper(const Canvas& c) {
    cairo_save(c.cr);
    cairo_translate(c.cr, 880, 150);
    person(c.cr, kShopkeeper, partFrom(c.args.text("part")));
    cairo_restore(c.cr);
}

// The break: the shop at night, the moon and stars through the window, and the shopkeeper
// asleep, her head on her folded arms on the counter. Nothing to read, nothing to press.
void breakScreen(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.14, 0.33);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.42, 0.33, 0.6);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Moon and stars.
    // The moon: a disc with a bite taken out of it, drawn apart and cut out so the sky's own
    // gradient shows through the bite.
    cairo_push_group(cr);
    circle(cr, 860, 150, 56);
    fillOutlined(cr, lighter(pal::sunflower, 0.3));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circle(cr, 892, 126, 50);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    const double stars[][3] = {{120, 90, 14}, {260, 170, 9}, {420, 70, 12}, {600, 140, 10},
                               {700, 60, 8},  {980, 260, 9}, {80, 260, 8},  {1010, 90, 11},
                               {520, 240, 7}, {330, 40, 7}};
    for (const auto& st : stars) {
        starPath(cr, st[0], st[1], st[2], st[2] * 0.45);
        fillOnly(cr, pal::cream, 0.85);
    }
    // Asleep behind the counter, her arms folded on it.
    cairo_save(cr);
    cairo_translate(cr, 548, 262);
    cairo_rotate(cr, 0.16);
    person(cr, kShopkeeper, Part::Body);
    person(cr, kShopkeeper, Part::EyesClosed);
    cairo_restore(cr);
    roundedRect(cr, 160, 430, 776, 260, 26);
    fillShaded(cr, darker(pal::wood, 0.25), 430, 640);
    roundedRect(cr, 140, 410, 816, 40, 18);
    fillOutlined(cr, darker(pal::wood, 0.1));
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 548 + side * 105, 408, 62, 22);
        fillOutlined(cr, pal::sky);
        circle(cr, 548 + side * 52, 410, 16);
        fillOutlined(cr, pal::skin, 2.5);
    }
    // Three soft "z" shapes rising from her.
    for (int i = 0; i < 3; ++i) {
        const double x = 650 + i * 42, y = 300 - i * 50, s = 16 + i * 7;
        cairo_move_to(cr, x - s, y - s);
        cairo_line_to(cr, x + s, y - s);
        cairo_line_to(cr, x - s, y + s);
        cairo_line_to(cr, x + s, y + s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        strokeOnly(cr, pal::cream, 7, 0.9);
    }
}

void customer(const Canvas& c) {
    const std::string eyes = c.args.text("eyes");
    if (eyes != "open" && eyes != "closed")
        throw std::invalid_argument("eyes must be open or closed");
    cairo_save(c.cr);
    // A little left of centre: in the design scene the thought bubble stands at her right.
    cairo_translate(c.cr, c.w / 2 - 18, 4);
    cairo_scale(c.cr, 1.0, 0.99);
    person(c.cr, kCustomer, Part::Body);
    person(c.cr, kCustomer, eyes == "open" ? Part::EyesOpen : Part::EyesClosed);
    person(c.cr, kCustomer, Part::Lips);
    cairo_restore(c.cr);
}

} // namespace

void addCharacterKinds(KindTable& t) {
    t.add("shopkeeper", shopkeeper);
    t.add("customer", customer);
    t.add("break_screen", breakScreen);
}

} // namespace picgen
