#include "AppIcon.h"

#include "ImageFile.h"
#include "Paint.h"
#include "Things.h"

#include <memory>

namespace picgen {

namespace {

// Drawn on a 512-point canvas and scaled, so every size shows the same picture.
std::string drawAppIcon(int size) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, size / 512.0, size / 512.0);
    // A tile with the margin the hicolor theme's icons keep, so it sits well beside them.
    roundedRect(cr, 24, 24, 464, 464, 96);
    fillShaded(cr, pal::sky, 24, 488, 10);
    highlight(cr, 200, 110, 150, 50, 0.3);
    shadow(cr, 256, 400, 170, 26, 0.25);
    drawDesignShoe(cr, 1, 5, 2, 1, 3, 64, 88, 384, 320);
    starPath(cr, 408, 104, 44, 20);
    fillOutlined(cr, pal::sunflower, 6);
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

} // namespace picgen
