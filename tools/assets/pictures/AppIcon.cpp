#include "AppIcon.h"

#include "ImageFile.h"
#include "Paint.h"
#include "Things.h"

#include <memory>

namespace picgen {

namespace {

// The boot and its star, on a 512-point canvas.
void drawBoot(cairo_t* cr) {
    shadow(cr, 256, 400, 170, 26, 0.25);
    drawDesignShoe(cr, 1, 5, 2, 1, 3, 64, 88, 384, 320);
    starPath(cr, 408, 104, 44, 20);
    fillOutlined(cr, pal::sunflower, 6);
}

// Drawn on a 512-point canvas and scaled, so every size shows the same picture. A tile keeps
// the margin the hicolor theme's icons keep, so it sits well beside them; a full-bleed icon is
// sky to its edges with the boot shrunk by artScale round the middle.
std::string drawAppIcon(int size, bool tile = true, double artScale = 1.0) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, size / 512.0, size / 512.0);
    if (tile) {
        roundedRect(cr, 24, 24, 464, 464, 96);
        fillShaded(cr, pal::sky, 24, 488, 10);
    } else {
        cairo_rectangle(cr, 0, 0, 512, 512);
        fillShaded(cr, pal::sky, 0, 512, 0);
    }
    highlight(cr, 200, 110, 150, 50, 0.3);
    // The boot and star fill the box 64..452 across, 60..426 down: shrunk round its middle.
    if (artScale != 1.0) {
        cairo_translate(cr, 256, 256);
        cairo_scale(cr, artScale, artScale);
        cairo_translate(cr, -258, -243);
    }
    drawBoot(cr);
    cairo_destroy(cr);
    return encodePng(surface.get());
}

} // namespace

std::vector<std::pair<std::string, std::string>> drawAppIcons() {
    std::vector<std::pair<std::string, std::string>> icons;
    for (int size : kAppIconSizes) {
        std::string side = std::to_string(size);
        icons.emplace_back(side + "x" + side + "/apps/tiptoe.png", drawAppIcon(size));
    }
    return icons;
}

std::vector<std::pair<std::string, std::string>> drawWebIcons() {
    // The box round the boot is 388 x 366 points: half its diagonal, 267, times 0.76 keeps it
    // within the mask's circle of radius 204.8.
    return {{"icon-192.png", drawAppIcon(192)},
            {"icon-512.png", drawAppIcon(512)},
            {"icon-maskable-512.png", drawAppIcon(512, false, 0.76)},
            {"apple-touch-icon.png", drawAppIcon(180, false, 0.84)}};
}

} // namespace picgen
