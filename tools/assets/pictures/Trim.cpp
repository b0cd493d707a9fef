#include "Trim.h"

#include <algorithm>
#include <cstdint>

namespace picgen {

Trimmed trimToVisible(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    int left = w, top = h, right = -1, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            if (a != 255)
                opaque = false;
            if (a == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Trimmed t;
    t.opaque = opaque;
    if (right < 0) {
        t.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        return t;
    }
    t.left = std::max(0, left - 1);
    t.top = std::max(0, top - 1);
    t.width = std::min(w, right + 2) - t.left;
    t.height = std::min(h, bottom + 2) - t.top;
    t.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
    cairo_t* cr = cairo_create(t.surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, -t.left, -t.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(t.surface);
    return t;
}

} // namespace picgen
