#pragma once

#include "Paint.h"

#include <string>

// Drawings that more than one picture uses (a game button shows its game, a box shows its tool).
namespace picgen {

// Tile picture `n` (1..6) of a theme ("fish", "khumbi", "bear"), filling w x h at (x, y).
void drawTile(cairo_t* cr, const std::string& theme, int n, double x, double y, double w, double h);
// Animal `n` (1..14) fitted into the square (x, y, size).
void drawAnimal(cairo_t* cr, int n, double x, double y, double size);
// Tool `n` (0..7) fitted into the square (x, y, size).
void drawTool(cairo_t* cr, int n, double x, double y, double size);
// A fly seen from above, centred, about 150 x 170 at scale 1.
void drawFlyIcon(cairo_t* cr, double cx, double cy, double scale);
// A shop shoe seen from the side, filling w x h at (x, y); `shade` draws its dark silhouette.
void drawShopShoe(cairo_t* cr, int n, double x, double y, double w, double h, bool shade);
// A finished design shoe (sole, upper, design, heel, decoration items 1..6; heel 0 for none)
// fitted into the box.
void drawDesignShoe(cairo_t* cr, int sole, int upper, int design, int heel, int decoration,
                    double x, double y, double w, double h);

} // namespace picgen
