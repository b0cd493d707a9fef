#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// The pack's one palette and one line style, and the small drawing helpers every picture is
// made of. Coordinates are cairo's: origin top-left, y down.
namespace picgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount = 0.2);
Rgb lighter(Rgb c, double amount = 0.3);

namespace pal {
inline constexpr Rgb cream = hex(0xFFF4E0);
inline constexpr Rgb peach = hex(0xFFD8B0);
inline constexpr Rgb coral = hex(0xFF6F61);
inline constexpr Rgb sunflower = hex(0xFFC94A);
inline constexpr Rgb mint = hex(0x5CD6B4);
inline constexpr Rgb sky = hex(0x5AB8FF);
inline constexpr Rgb lilac = hex(0xB38CFF);
inline constexpr Rgb ink = hex(0x3B2F4A);
inline constexpr Rgb grime = hex(0x8A6B4E);
inline constexpr Rgb water = hex(0x7EC8F0);
inline constexpr Rgb white = hex(0xFFFFFF);
inline constexpr Rgb skin = hex(0xF6C29A);
inline constexpr Rgb skinDark = hex(0xB97A53);
inline constexpr Rgb wood = hex(0xC98B5A);
inline constexpr Rgb leaf = hex(0x6CC644);
inline constexpr Rgb pink = hex(0xFF9CC2);
inline constexpr Rgb grey = hex(0xB8B2C2);
inline constexpr Rgb hair = hex(0x6B4226);
} // namespace pal

// Looks a palette colour up by its name ("coral", "mint", ...); throws for an unknown name.
Rgb paletteColour(const std::string& name);

// The outline colour of a shape of the given fill: the fill pulled towards ink.
Rgb outlineOf(Rgb fill);

inline constexpr double kLine = 3.0; // the pack's outline width

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (they do not paint).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Painting the current path: fill, then the soft darker outline. The path is consumed.
void fillOutlined(cairo_t* cr, Rgb fill, double line = kLine);
void fillOnly(cairo_t* cr, Rgb fill, double alpha = 1.0);
void strokeOnly(cairo_t* cr, Rgb colour, double width, double alpha = 1.0);
// Fills with the gentle top-to-bottom shade used on big surfaces.
void fillShaded(cairo_t* cr, Rgb fill, double top, double bottom, double line = kLine);

// The one highlight per shape: a soft white oval.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// A soft shadow under a thing standing on the floor.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.18);
void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb colour, double width);

// Centred text in DejaVu Sans Bold, filled and outlined.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline = pal::ink, double outlineWidth = 4);
// The width text would take, to fit it into a box.
double textWidth(cairo_t* cr, const std::string& s, double size);
// The size, at most `size`, at which the text is no wider than `width`: a sign keeps a longer
// language's words on it.
double fittedSize(cairo_t* cr, const std::string& s, double size, double width);

// A round face with big eyes and a smile; used by characters and icons alike.
void smileyEyes(cairo_t* cr, double cx, double cy, double spacing, double size, bool open);

} // namespace picgen
