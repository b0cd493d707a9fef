/*
 * Builds pictures out of cairo calls: colour arithmetic, path builders, painters that consume the
 * current path, and text. A shape is drawn in two steps, first a path helper, then a fill or
 * stroke helper, and the cairo context carries the path, source colour and font between them. Text
 * selects its font, checks that each letter has a glyph, and only then measures and paints.
 * Unknown colour names and missing letters throw.
 */
#include "Paint.h"

#include <cairo-ft.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace picgen {

// Linear blend per channel: t = 0 gives a, t = 1 gives b. Nothing clamps t, so a value outside
// 0..1 runs past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb darker(Rgb c, double amount) {
    return mix(c, Rgb{0, 0, 0}, amount);
}
Rgb lighter(Rgb c, double amount) {
    return mix(c, pal::white, amount);
}

Rgb paletteColour(const std::string& name) {
    // Built once, on the first call; C++ makes that initialisation thread-safe, which matters
    // because pictures are drawn on several threads. Only the names listed here resolve, so a new
    // palette colour also needs a line here.
    static const std::map<std::string, Rgb> colours = {
        {"cream", pal::cream},         {"peach", pal::peach}, {"coral", pal::coral},
        {"sunflower", pal::sunflower}, {"mint", pal::mint},   {"sky", pal::sky},
        {"lilac", pal::lilac},         {"ink", pal::ink},     {"grime", pal::grime},
        {"water", pal::water},         {"white", pal::white}, {"pink", pal::pink},
        {"leaf", pal::leaf},           {"wood", pal::wood}};
    auto it = colours.find(name);
    if (it == colours.end())
        throw std::invalid_argument("unknown colour \"" + name + "\"");
    return it->second;
}

Rgb outlineOf(Rgb fill) {
    return mix(fill, pal::ink, 0.62);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corner arcs can't overlap: a 100 x 20 box
    // asked for r = 15 gets 10, which makes round ends. The straight sides come from cairo_arc,
    // which joins each arc to the previous point.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state, after which it draws nothing
    // more. No path is added in this case.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring before anyone paints drops the scale but keeps the path, so a later stroke has an
    // even width instead of being stretched with the oval.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts at the top, since y points down, and alternates outer and inner corners. With 5
        // points there are 10 corners, 36 degrees apart.
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left side to the notch at cy - 0.3 s, then comes back
    // down the mirrored right side.
    cairo_move_to(cr, cx, cy + s * 0.55);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.05, cx - s * 0.55, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.55, cy - s * 0.75, cx + s * 0.9, cy - s * 0.05, cx,
                   cy + s * 0.55);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth) {
    setColour(cr, fill);
    // Keeps the path for the stroke, which goes on top of the fill, centred on the edge.
    cairo_fill_preserve(cr);
    setColour(cr, outlineOf(fill));
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, Rgb fill, double alpha) {
    setColour(cr, fill, alpha);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, Rgb colour, double width, double alpha) {
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillShaded(cairo_t* cr, Rgb fill, double top, double bottom, double lineWidth) {
    // The shade runs between these two y values, not the shape's own bounds; beyond them the end
    // colours continue.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb t = lighter(fill, 0.12), b = darker(fill, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
    if (lineWidth > 0) {
        setColour(cr, outlineOf(fill));
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // Without an outline the preserved path must be cleared by hand, or it would join the next
        // shape.
        cairo_new_path(cr);
    }
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    fillOnly(cr, pal::white, alpha);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    fillOnly(cr, pal::ink, alpha);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb colour, double width) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    // Strokes the whole current path, so anything left unpainted before this call is stroked too.
    strokeOnly(cr, colour, width);
}

namespace {
void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// The code points of UTF-8 text; a byte that starts no character is returned as itself, so it
// is reported rather than skipped.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        if (b >= 0xF0 && b < 0xF8)
            more = 3;
        else if (b >= 0xE0)
            more = 2;
        else if (b >= 0xC0)
            more = 1;
        // True for a byte that can't start a character and for a sequence cut off by the end of
        // the string. The last term keeps a plain ASCII byte at the very end from counting as cut
        // off.
        if (b >= 0xF8 || (b >= 0x80 && b < 0xC0) || i + more >= s.size() + (more ? 0 : 1)) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3
        // A9 gives 3, then (3 << 6) | 0x29 = E9.
        char32_t cp = more ? b & (0x3F >> more) : b;
        for (size_t k = 1; k <= more; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += more + 1;
    }
    return out;
}

// A letter the font lacks would be drawn as an empty box: the picture is refused instead, so
// the build stops and says which letter of which words.
void requireGlyphs(cairo_t* cr, const std::string& s) {
    // Checks the font currently set on the context, so selectFont must run first. The locked face
    // has to be unlocked on both ways out, including before the throw.
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT)
        throw std::runtime_error("the pictures' font is not one FreeType can read");
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face)
        throw std::runtime_error("the pictures' font cannot be opened");
    const std::string family = face->family_name ? face->family_name : "the font";
    for (char32_t cp : codePoints(s)) {
        // Glyph index 0 is FreeType's answer for a character the font doesn't map.
        if (cp == ' ' || FT_Get_Char_Index(face, cp) != 0)
            continue;
        cairo_ft_scaled_font_unlock_face(font);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        throw std::runtime_error(family + " has no letter " + code + " for \"" + s + "\"");
    }
    cairo_ft_scaled_font_unlock_face(font);
}
} // namespace

double textWidth(cairo_t* cr, const std::string& s, double size) {
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    return ext.width;
}

double fittedSize(cairo_t* cr, const std::string& s, double size, double width) {
    // Steps down by 1 and stops at 1 or below, even if the text is still wider.
    while (size > 1 && textWidth(cr, s, size) > width)
        size -= 1;
    return size;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth) {
    selectFont(cr, size);
    requireGlyphs(cr, s);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Centres the inked box rather than the pen position. With width 40, bearing 2 and cx 100, the
    // pen starts at 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // Doubled because the fill painted afterwards covers the inner half of the stroke.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
}

void smileyEyes(cairo_t* cr, double cx, double cy, double spacing, double size, bool open) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * spacing / 2;
        if (open) {
            ellipse(cr, x, cy, size * 0.8, size);
            fillOutlined(cr, pal::white, 2);
            // Pupil and glint shift the same way in both eyes, so they look in one direction.
            ellipse(cr, x + size * 0.1, cy + size * 0.15, size * 0.5, size * 0.6);
            fillOnly(cr, pal::ink);
            circle(cr, x + size * 0.28, cy - size * 0.12, size * 0.2);
            fillOnly(cr, pal::white);
        } else {
            cairo_move_to(cr, x - size * 0.8, cy);
            cairo_curve_to(cr, x - size * 0.4, cy + size * 0.6, x + size * 0.4, cy + size * 0.6,
                           x + size * 0.8, cy);
            // The floor keeps small closed eyes visible: size 8 would give 2, so 2.5 is used.
            strokeOnly(cr, pal::ink, std::max(2.5, size * 0.25));
        }
    }
}

} // namespace picgen
