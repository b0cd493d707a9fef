#pragma once

#include "Paint.h"

#include <string>

namespace picgen {

// Button icons, drawn in `colour` with a thin darker edge, centred on (cx, cy) inside a square
// of side `size`. Names: play, home, replay, next, close, no, yes, star, store, sound, mute,
// buy, collect, video, gamepad, parents, voice, music, hand, moon, shield, reset, hold, snail,
// door. Throws for an unknown name.
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              Rgb colour = pal::white, Rgb edge = pal::ink);

// A gold coin with a star on it.
void drawCoin(cairo_t* cr, double cx, double cy, double r);

// A round button disc with a rim and a highlight, sized to fit w x (h - 4): buttons keep their
// bottom 4 points free for the pressed picture.
void drawDisc(cairo_t* cr, double cx, double cy, double r, Rgb colour);
void drawPill(cairo_t* cr, double x, double y, double w, double h, Rgb colour);

} // namespace picgen
