#pragma once

#include <cairo.h>

#include "assetc/art/Paint.h"

// The characters are drawn in screen coordinates at their resting place, so that their parts
// (eyes, pupils and mouths, separate sprites in the game) meet exactly where the game puts them.
namespace vosk::assets::art {

// A plain-mode sprite: top-left (x, y) unscaled, scaled about the centre of that rectangle.
struct SpriteFrame {
    double x, y, w, h, sx, sy;
};
// Sets the context so that drawing in screen coordinates lands in the sprite's picture.
void MapScreenToPicture(cairo_t* cr, const SpriteFrame& f);

// Vosk's head in screen coordinates at rest (X -137): the back eye's socket left open.
void DrawVoskHead(cairo_t* cr, bool openSocket);
// The white of an eye, shaded.
void DrawEyeWhite(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb rim);
// A round iris of radius r with its pupil towards the angle look (radians).
void DrawIris(cairo_t* cr, double cx, double cy, double r, Rgb iris, double look);
// Vosk's mouth of a mood (0 happiest .. 6 saddest) centred on (cx, cy), k pixels per unit.
void DrawVoskMouth(cairo_t* cr, double cx, double cy, double k, int mood);

} // namespace vosk::assets::art
