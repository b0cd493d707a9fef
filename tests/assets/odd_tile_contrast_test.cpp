// Mini-game 1's odd tile must stand out for every child, not only by its colour: each pair's
// two pictures differ clearly in a good share of their pixels as a colour-blind child (red-
// or green-blind, simulated after Machado, Oliveira and Fernandes 2009 at full severity) and
// as a grey picture show them.

#include "PictureManifest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace picture_test;

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Linear-light sRGB to what a dichromat sees, severity 1.
constexpr Matrix kProtan{{{0.152286, 1.052583, -0.204868},
                          {0.114503, 0.786281, 0.099216},
                          {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeutan{{{0.367322, 0.860646, -0.227968},
                          {0.280085, 0.672501, 0.047413},
                          {-0.011820, 0.042940, 0.968881}}};

// Two pixels count as different beyond this CIELAB distance: plainly another colour or shade.
constexpr double kClearlyDifferent = 20;
// The share of a tile's pixels that must differ so that the odd one is seen at a glance.
constexpr double kEnough = 0.15;

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

// CIELAB (D65) of a linear-light sRGB colour.
Rgb lab(const Rgb& c) {
    const double x = 0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2];
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = 0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2];
    const double fx = labF(x / 0.95047), fy = labF(y), fz = labF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

enum class View { Colour, Grey, Protan, Deutan };

// A pixel over the white of the card table, as seen in `view`, in CIELAB.
Rgb seen(const Pixels& p, int x, int y, View view) {
    const unsigned char* px = p.at(x, y);
    const double a = px[3] / 255.0;
    Rgb c;
    for (int i = 0; i < 3; ++i)
        c[static_cast<size_t>(i)] = toLinear(px[i] / 255.0) * a + (1 - a);
    auto apply = [&c](const Matrix& m) {
        Rgb out;
        for (size_t r = 0; r < 3; ++r)
            out[r] = std::clamp(m[r][0] * c[0] + m[r][1] * c[1] + m[r][2] * c[2], 0.0, 1.0);
        return out;
    };
    switch (view) {
    case View::Colour:
        return lab(c);
    case View::Grey: {
        const double l = lab(c)[0];
        return {l, 0, 0};
    }
    case View::Protan:
        return lab(apply(kProtan));
    case View::Deutan:
        return lab(apply(kDeutan));
    }
    return {};
}

// The share of pixels two same-sized pictures show clearly differently in `view`.
double shareDifferent(const Pixels& a, const Pixels& b, View view) {
    int different = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = seen(a, x, y, view), q = seen(b, x, y, view);
            const double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
            different += d > kClearlyDifferent;
        }
    return static_cast<double>(different) / (a.width * a.height);
}

} // namespace

// The measure itself: a red and a green of the same lightness are far apart in colour but
// close to a red-blind or green-blind eye, and a picture never differs from itself.
TEST(OddTileContrast, TheMeasureSeesWhatAColourBlindChildSees) {
    auto plain = [](unsigned char r, unsigned char g, unsigned char b) {
        Pixels p;
        p.width = p.height = 4;
        for (int i = 0; i < 16; ++i)
            p.rgba.insert(p.rgba.end(), {r, g, b, 255});
        return p;
    };
    const Pixels red = plain(200, 90, 60), green = plain(120, 140, 60);
    EXPECT_EQ(shareDifferent(red, green, View::Colour), 1.0);
    EXPECT_EQ(shareDifferent(red, green, View::Protan), 0.0);
    EXPECT_EQ(shareDifferent(red, green, View::Deutan), 0.0);
    EXPECT_EQ(shareDifferent(red, red, View::Colour), 0.0);
    // Black on white is as different as can be, in every view.
    EXPECT_EQ(shareDifferent(plain(0, 0, 0), plain(255, 255, 255), View::Grey), 1.0);
}

TEST(OddTileContrast, EveryOddTileStandsOutInGreyAndToRedAndGreenBlindEyes) {
    const std::array<std::pair<View, const char*>, 4> views{{{View::Colour, "colour"},
                                                             {View::Grey, "grey"},
                                                             {View::Protan, "protan"},
                                                             {View::Deutan, "deutan"}}};
    for (const char* theme : {"fish", "khumbi", "bear"})
        for (int pair = 0; pair < 3; ++pair) {
            const std::string base = std::string("miniGame/mg_p1_") + theme + "_";
            const std::string common = base + std::to_string(2 * pair + 1) + ".png";
            const std::string odd = base + std::to_string(2 * pair + 2) + ".png";
            SCOPED_TRACE(common + " / " + odd);
            const auto a = readPackPicture(common), b = readPackPicture(odd);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->width, b->width);
            ASSERT_EQ(a->height, b->height);
            for (const auto& [view, name] : views)
                EXPECT_GE(shareDifferent(*a, *b, view), kEnough) << name;
        }
}
