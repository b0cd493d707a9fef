// Mini-game 2's fourteen animals, and their outlines. An outline is computed from the animal's
// own pixels (the edge of its silhouette), so the pair lines up pixel for pixel.

#include "Kinds.h"
#include "Paint.h"
#include "Things.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace picgen {

namespace {

// All the face helpers are centred on x = 130, the middle of the 260 box, so only heights and
// sizes are passed in.
void face(cairo_t* cr, double y, double spacing, double eye) {
    smileyEyes(cr, 130, y, spacing, eye, true);
}

void cheeks(cairo_t* cr, double y, double dx) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 130 + s * dx, y, 12, 7);
        fillOnly(cr, pal::coral, 0.35);
    }
}

// The control points hang 0.7 w below the ends and the curve reaches three quarters of that: w =
// 16 dips 8.4.
void smile(cairo_t* cr, double y, double w) {
    cairo_move_to(cr, 130 - w, y);
    cairo_curve_to(cr, 130 - w / 2, y + w * 0.7, 130 + w / 2, y + w * 0.7, 130 + w, y);
    strokeOnly(cr, pal::ink, 4);
}

void nose(cairo_t* cr, double y, double r = 8) {
    ellipse(cr, 130, y, r * 1.3, r);
    fillOnly(cr, pal::ink);
}

// Each animal fills a 260 x 260 box: head and a little round body.
void animal(cairo_t* cr, int n) {
    // Parts are painted back to front, so later shapes hide the joins and outlines of earlier
    // ones. Moving a part within a case changes what covers what. The default case draws animal
    // 14, as checkAnimal has already turned away everything outside 1 to 14.
    switch (n) {
    case 1: { // cat
        const Rgb fur = hex(0xFFA552);
        // Here and below, s = -1 and s = 1 mirror a part about x = 130: this ear's outer corner
        // lands at 50 and at 210.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 130 + s * 80, 90);
            cairo_line_to(cr, 130 + s * 70, 20);
            cairo_line_to(cr, 130 + s * 20, 60);
            cairo_close_path(cr);
            fillOutlined(cr, fur, 4);
        }
        ellipse(cr, 130, 215, 60, 40);
        fillOutlined(cr, fur, 4);
        circle(cr, 130, 130, 85);
        fillOutlined(cr, fur, 4);
        // Three whiskers a side start 4 apart and end 14 apart, so they fan out from the cheeks.
        for (int s = -1; s <= 1; s += 2)
            for (int k = -1; k <= 1; ++k)
                line(cr, 130 + s * 40, 150 + k * 4, 130 + s * 90, 145 + k * 14, pal::ink, 2.5);
        face(cr, 115, 64, 16);
        nose(cr, 145, 6);
        smile(cr, 158, 16);
        break;
    }
    case 2: { // dog
        const Rgb fur = hex(0xD9A066);
        ellipse(cr, 130, 220, 62, 36);
        fillOutlined(cr, fur, 4);
        circle(cr, 130, 125, 82);
        fillOutlined(cr, fur, 4);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 130 + s * 86, 130, 26, 56);
            fillOutlined(cr, pal::grime, 4);
        }
        // The muzzle goes over the head but before the nose and smile, which sit on it.
        ellipse(cr, 130, 160, 40, 30);
        fillOutlined(cr, pal::cream, 3);
        face(cr, 110, 60, 15);
        nose(cr, 148, 10);
        smile(cr, 166, 14);
        break;
    }
    case 3: { // rabbit
        const Rgb fur = hex(0xF4F0FA);
        // The ears reach down to y 110 while the head starts at 80, so the head, drawn later,
        // hides their lower ends.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 130 + s * 34, 56, 22, 54);
            fillOutlined(cr, fur, 4);
            ellipse(cr, 130 + s * 34, 60, 10, 40);
            fillOnly(cr, pal::pink);
        }
        ellipse(cr, 130, 225, 55, 32);
        fillOutlined(cr, fur, 4);
        circle(cr, 130, 150, 70);
        fillOutlined(cr, fur, 4);
        face(cr, 140, 56, 14);
        nose(cr, 168, 6);
        cheeks(cr, 172, 42);
        smile(cr, 180, 10);
        break;
    }
    case 4: { // bear
        const Rgb fur = hex(0xA8703F);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 130 + s * 64, 56, 28);
            fillOutlined(cr, fur, 4);
            circle(cr, 130 + s * 64, 56, 14);
            fillOnly(cr, pal::peach);
        }
        ellipse(cr, 130, 218, 66, 40);
        fillOutlined(cr, fur, 4);
        circle(cr, 130, 125, 82);
        fillOutlined(cr, fur, 4);
        ellipse(cr, 130, 155, 36, 28);
        fillOutlined(cr, pal::peach, 3);
        face(cr, 108, 60, 14);
        nose(cr, 145, 9);
        smile(cr, 162, 12);
        break;
    }
    case 5: { // pig
        const Rgb skin = pal::pink;
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 130 + s * 70, 80);
            cairo_line_to(cr, 130 + s * 84, 36);
            cairo_line_to(cr, 130 + s * 30, 56);
            cairo_close_path(cr);
            fillOutlined(cr, darker(skin, 0.08), 4);
        }
        ellipse(cr, 130, 222, 66, 34);
        fillOutlined(cr, skin, 4);
        circle(cr, 130, 130, 84);
        fillOutlined(cr, skin, 4);
        ellipse(cr, 130, 152, 34, 24);
        fillOutlined(cr, lighter(skin, 0.3), 3);
        // The nostrils stand in for the nose helper, and the smile moves down to 186 because the
        // snout ends at 176.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 130 + s * 12, 152, 6, 9);
            fillOnly(cr, darker(skin, 0.45));
        }
        face(cr, 106, 64, 14);
        smile(cr, 186, 12);
        break;
    }
    case 6: { // lion
        // The mane is 14 circles gathered in one path and painted once. Their centres lie about 36
        // apart with radius 34, so neighbours overlap into a closed ring. The head of radius 76,
        // drawn later, covers the ring's ragged inner side.
        cairo_new_path(cr);
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * M_PI / 14;
            circle(cr, 130 + std::cos(a) * 82, 122 + std::sin(a) * 82, 34);
        }
        fillOutlined(cr, hex(0xE0892E), 4);
        ellipse(cr, 130, 230, 55, 26);
        fillOutlined(cr, pal::sunflower, 4);
        circle(cr, 130, 122, 76);
        fillOutlined(cr, pal::sunflower, 4);
        ellipse(cr, 130, 150, 30, 22);
        fillOutlined(cr, pal::cream, 3);
        face(cr, 108, 56, 14);
        nose(cr, 140, 8);
        smile(cr, 158, 12);
        break;
    }
    case 7: { // elephant
        const Rgb skin = hex(0x9DB4D6);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 130 + s * 82, 110, 52, 66);
            fillOutlined(cr, skin, 4);
            ellipse(cr, 130 + s * 86, 112, 32, 44);
            fillOnly(cr, pal::pink, 0.7);
        }
        circle(cr, 130, 110, 70);
        fillOutlined(cr, skin, 4);
        // The trunk starts inside the head and is drawn over it, taking the place of nose and
        // mouth.
        cairo_move_to(cr, 112, 140);
        cairo_curve_to(cr, 110, 200, 120, 240, 160, 236);
        cairo_line_to(cr, 162, 214);
        cairo_curve_to(cr, 144, 214, 146, 190, 148, 140);
        cairo_close_path(cr);
        fillOutlined(cr, skin, 4);
        face(cr, 96, 58, 13);
        cheeks(cr, 130, 46);
        break;
    }
    case 8: { // frog
        const Rgb skin = pal::leaf;
        ellipse(cr, 130, 210, 80, 42);
        fillOutlined(cr, skin, 4);
        ellipse(cr, 130, 140, 96, 66);
        fillOutlined(cr, skin, 4);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 130 + s * 50, 82, 34);
            fillOutlined(cr, skin, 4);
        }
        // The spacing of 100 matches the two bumps above, centred at 80 and 180; move them
        // together.
        smileyEyes(cr, 130, 82, 100, 20, true);
        cairo_move_to(cr, 74, 150);
        cairo_curve_to(cr, 100, 190, 160, 190, 186, 150);
        strokeOnly(cr, pal::ink, 5);
        cheeks(cr, 156, 64);
        break;
    }
    case 9: { // duck
        const Rgb feathers = pal::sunflower;
        ellipse(cr, 130, 200, 86, 52);
        fillOutlined(cr, feathers, 4);
        circle(cr, 130, 105, 70);
        fillOutlined(cr, feathers, 4);
        ellipse(cr, 130, 140, 44, 18);
        fillOutlined(cr, hex(0xFF8A3D), 4);
        // The line across the bill, from 92 to 168, stays just inside its 86 to 174 and serves as
        // the mouth.
        line(cr, 92, 140, 168, 140, darker(hex(0xFF8A3D), 0.3), 3);
        face(cr, 92, 56, 14);
        ellipse(cr, 180, 200, 30, 20);
        fillOutlined(cr, darker(feathers, 0.08), 3);
        break;
    }
    case 10: { // owl
        const Rgb feathers = hex(0xA07CC8);
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 130 + s * 78, 90);
            cairo_line_to(cr, 130 + s * 88, 22);
            cairo_line_to(cr, 130 + s * 36, 54);
            cairo_close_path(cr);
            fillOutlined(cr, feathers, 4);
        }
        ellipse(cr, 130, 150, 90, 100);
        fillOutlined(cr, feathers, 4);
        ellipse(cr, 130, 186, 54, 58);
        fillOnly(cr, pal::cream);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 130 + s * 36, 108, 32);
            fillOutlined(cr, pal::white, 3);
        }
        // As with the frog, the spacing of 72 equals the distance between the white discs, at 94
        // and 166.
        smileyEyes(cr, 130, 108, 72, 18, true);
        cairo_move_to(cr, 120, 136);
        cairo_line_to(cr, 140, 136);
        cairo_line_to(cr, 130, 156);
        cairo_close_path(cr);
        fillOutlined(cr, pal::sunflower, 3);
        break;
    }
    case 11: { // mouse
        const Rgb fur = hex(0xB9B4C9);
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 130 + s * 72, 70, 48);
            fillOutlined(cr, fur, 4);
            circle(cr, 130 + s * 72, 70, 30);
            fillOnly(cr, pal::pink);
        }
        ellipse(cr, 130, 222, 54, 32);
        fillOutlined(cr, fur, 4);
        ellipse(cr, 130, 148, 70, 64);
        fillOutlined(cr, fur, 4);
        face(cr, 134, 52, 13);
        nose(cr, 170, 7);
        // k steps by 2 and skips the middle, leaving two whiskers a side where the cat has three.
        for (int s = -1; s <= 1; s += 2)
            for (int k = -1; k <= 1; k += 2)
                line(cr, 130 + s * 20, 172 + k * 3, 130 + s * 74, 166 + k * 12, pal::ink, 2.5);
        break;
    }
    case 12: { // penguin
        ellipse(cr, 130, 140, 80, 110);
        fillOutlined(cr, pal::ink, 4);
        ellipse(cr, 130, 160, 56, 84);
        fillOnly(cr, pal::white);
        // The feet come after the belly, whose lower end at 244 they overlap.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 130 + s * 34, 246, 22, 10);
            fillOutlined(cr, hex(0xFF8A3D), 3);
        }
        face(cr, 100, 50, 13);
        cairo_move_to(cr, 116, 124);
        cairo_line_to(cr, 144, 124);
        cairo_line_to(cr, 130, 146);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xFF8A3D), 3);
        cheeks(cr, 128, 40);
        break;
    }
    case 13: { // fox
        const Rgb fur = hex(0xF26B2A);
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 130 + s * 84, 100);
            cairo_line_to(cr, 130 + s * 90, 14);
            cairo_line_to(cr, 130 + s * 26, 60);
            cairo_close_path(cr);
            fillOutlined(cr, fur, 4);
        }
        ellipse(cr, 130, 222, 56, 32);
        fillOutlined(cr, fur, 4);
        // The head outline comes to a point at the chin (130, 196). The white lower face meets
        // that same point, so both paths have to change together.
        cairo_move_to(cr, 40, 110);
        cairo_curve_to(cr, 40, 50, 220, 50, 220, 110);
        cairo_curve_to(cr, 220, 150, 160, 190, 130, 196);
        cairo_curve_to(cr, 100, 190, 40, 150, 40, 110);
        cairo_close_path(cr);
        fillOutlined(cr, fur, 4);
        cairo_move_to(cr, 60, 130);
        cairo_curve_to(cr, 90, 140, 110, 150, 130, 196);
        cairo_curve_to(cr, 150, 150, 170, 140, 200, 130);
        cairo_curve_to(cr, 170, 180, 150, 194, 130, 196);
        cairo_curve_to(cr, 110, 194, 90, 180, 60, 130);
        cairo_close_path(cr);
        fillOnly(cr, pal::white);
        face(cr, 112, 60, 13);
        nose(cr, 184, 8);
        break;
    }
    default: { // panda
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, 130 + s * 64, 54, 28);
            fillOutlined(cr, pal::ink, 4);
        }
        ellipse(cr, 130, 220, 66, 38);
        fillOutlined(cr, pal::ink, 4);
        circle(cr, 130, 125, 82);
        fillOutlined(cr, pal::white, 4);
        for (int s = -1; s <= 1; s += 2) {
            // The tilt, about 29 degrees with the tops leaning outwards, applies to the dark patch
            // only. The restore comes before the eye is drawn, so its circles are placed in the
            // box's own coordinates.
            cairo_save(cr);
            cairo_translate(cr, 130 + s * 32, 116);
            cairo_rotate(cr, s * 0.5);
            ellipse(cr, 0, 0, 20, 28);
            fillOnly(cr, pal::ink);
            cairo_restore(cr);
            // The eyes are built by hand in white on the dark patches, with the pupil one unit
            // further out and down.
            circle(cr, 130 + s * 30, 112, 8);
            fillOnly(cr, pal::white);
            circle(cr, 130 + s * 31, 113, 4);
            fillOnly(cr, pal::ink);
        }
        nose(cr, 152, 9);
        smile(cr, 168, 12);
        cheeks(cr, 160, 52);
        break;
    }
    }
}

// Called by drawAnimal and also by animalKind, so a bad number throws before a surface is created
// or a mark is made.
void checkAnimal(int n) {
    if (n < 1 || n > 14)
        throw std::invalid_argument("animal must be 1..14");
}

// The silhouette's edge, a band `width` wide inside it, in ink; a pale fill inside.
void outlineFrom(cairo_surface_t* animalPixels, cairo_surface_t* target, int width) {
    // The pixel buffers are used directly below, so cairo must first finish any pending drawing
    // into them.
    cairo_surface_flush(animalPixels);
    cairo_surface_flush(target);
    // The target's size rules both loops, so the animal's surface must be at least as large.
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int sa = cairo_image_surface_get_stride(animalPixels),
              st = cairo_image_surface_get_stride(target);
    const unsigned char* a = cairo_image_surface_get_data(animalPixels);
    unsigned char* t = cairo_image_surface_get_data(target);
    // A hard mask: alpha 128 counts as inside and 127 as outside, which settles the half-covered
    // pixels along smooth edges.
    std::vector<uint8_t> inside(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            inside[size_t(y) * w + x] =
                (reinterpret_cast<const uint32_t*>(a + size_t(y) * sa)[x] >> 24) > 127;
    // Anything beyond the canvas counts as outside, so a silhouette touching the border still gets
    // its edge there, and the neighbour search below cannot read out of bounds.
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside[size_t(y) * w + x];
    };
    // At full alpha the premultiplied colour equals the plain one, so the channels go in unscaled.
    const uint32_t ink = 0xff000000u | (uint32_t(pal::ink.r * 255) << 16) |
                         (uint32_t(pal::ink.g * 255) << 8) | uint32_t(pal::ink.b * 255);
    const uint32_t pale = 0x66666666u; // white at 40 % opacity, premultiplied
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(t + size_t(y) * st);
        for (int x = 0; x < w; ++x) {
            // Pixels outside the silhouette keep whatever the target already holds.
            if (!in(x, y))
                continue;
            bool edge = false;
            // Looks for an outside pixel within a disc, not a square, which keeps the band equally
            // wide on slopes. With width 5, an offset of (3, 4) counts, 25 <= 25, while (4, 4)
            // does not. The search stops at the first hit; a pixel deep inside costs all 121
            // steps.
            for (int dy = -width; dy <= width && !edge; ++dy)
                for (int dx = -width; dx <= width && !edge; ++dx)
                    if (dx * dx + dy * dy <= width * width && !in(x + dx, y + dy))
                        edge = true;
            row[x] = edge ? ink : pale;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so later drawing does not use
    // stale contents.
    cairo_surface_mark_dirty(target);
}

// Draws either the coloured animal or, with the outline flag, its silhouette. Both go through
// drawAnimal with the same origin and size, and that is what makes the pair line up.
void animalKind(const Canvas& c) {
    const int n = c.args.number("n");
    checkAnimal(n);
    if (!c.args.flag("outline")) {
        drawAnimal(c.cr, n, 0, 0, c.w);
        return;
    }
    // The animal is drawn on a scratch surface because only its alpha is wanted; its colours must
    // not reach the canvas.
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(c.w), int(c.h));
    cairo_t* cr = cairo_create(pixels);
    drawAnimal(cr, n, 0, 0, c.w);
    cairo_destroy(cr);
    // Writes straight into the canvas's surface, past any transform or clip set on c.cr.
    outlineFrom(pixels, cairo_get_target(c.cr), 5);
    cairo_surface_destroy(pixels);
}

} // namespace

// Maps the 260 x 260 design box onto the wanted square. At size 130 the scale is 0.5 and the
// centre line lands 65 to the right of x. The save and restore pair keeps the caller's transform
// as it was.
void drawAnimal(cairo_t* cr, int n, double x, double y, double size) {
    checkAnimal(n);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 260, size / 260);
    animal(cr, n);
    cairo_restore(cr);
}

// One kind serves both pictures of a pair, told apart by the outline flag.
void addAnimalKinds(KindTable& t) {
    t.add("animal", animalKind);
}

} // namespace picgen
