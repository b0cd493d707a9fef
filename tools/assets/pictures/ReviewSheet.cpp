/*
 * Lays a list of named pictures out on one contact sheet, eight to a row, and returns the sheet
 * encoded as PNG. Each picture is shrunk to fit its cell, set over a checkerboard and labelled.
 * The surfaces passed in are only read, while the sheet and its context are made and destroyed
 * here.
 */
#include "ReviewSheet.h"

#include "ImageFile.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace picgen {

std::string reviewSheet(const std::vector<std::pair<std::string, cairo_surface_t*>>& pictures) {
    const int cellW = 220, cellH = 200, picH = 170, columns = 8;
    // Rounds up to whole rows: 17 pictures give (17 + 7) / 8 = 3. An empty list still gets one
    // row, so the sheet never has zero height.
    const int rows = std::max(1, int((pictures.size() + columns - 1) / columns));
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns, cellH * rows);
    cairo_t* cr = cairo_create(sheet);
    setColour(cr, hex(0x404048));
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, pic] = pictures[i];
        const double x0 = (i % columns) * cellW, y0 = (i / columns) * cellH;
        const double w = cairo_image_surface_get_width(pic);
        const double h = cairo_image_surface_get_height(pic);
        // The cap of 1.0 keeps small pictures at their own size. A 440 x 200 one gets min(210 /
        // 440, 164 / 200, 1), about 0.48.
        const double scale = std::min({(cellW - 10) / w, (picH - 6) / h, 1.0});
        const double px = x0 + (cellW - w * scale) / 2, py = y0 + 3 + (picH - 6 - h * scale) / 2;
        for (int cy = 0; cy < std::ceil(h * scale / 10); ++cy)
            for (int cx = 0; cx < std::ceil(w * scale / 10); ++cx) {
                // The last column and row of squares are cut to the picture's edge.
                cairo_rectangle(cr, px + cx * 10, py + cy * 10, std::min(10.0, w * scale - cx * 10),
                                std::min(10.0, h * scale - cy * 10));
                setColour(cr, (cx + cy) % 2 ? hex(0xCFCFD6) : hex(0xF2F2F6));
                cairo_fill(cr);
            }
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string label = name;
        if (label.rfind("miniGame/", 0) == 0)
            label = "mG/" + label.substr(9);
        label += " " + std::to_string(int(w)) + "x" + std::to_string(int(h));
        double size = 12;
        while (size > 7 && textWidth(cr, label, size) > cellW - 6)
            size -= 0.5;
        text(cr, label, x0 + cellW / 2.0, y0 + picH + 14, size, pal::white, pal::ink, 0);
    }
    cairo_destroy(cr);
    std::string png = encodePng(sheet);
    cairo_surface_destroy(sheet);
    return png;
}

} // namespace picgen
