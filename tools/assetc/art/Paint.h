#pragma once

#include <functional>

#include <cairo.h>

// Shared drawing helpers: every picture of the game is built from these, so the light, the
// outlines and the highlights look the same everywhere.
namespace vosk::assets::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(unsigned v)
{
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

constexpr double kPi = 3.14159265358979323846;

Rgb Scale(Rgb c, double f);          // multiplies the value (f = 0.45 gives the outline shade)
Rgb Mix(Rgb a, Rgb b, double t);     // t = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double t);        // towards white
Rgb Darker(Rgb c, double t);         // towards black

void Source(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

using PathFn = std::function<void(cairo_t*)>;

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A regular polygon with softly rounded corners; angle0 is the direction of the first corner.
void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double angle0,
                 double cornerRadius);
// A closed path through the points (x, y pairs) with rounded corners.
void RoundedPolyPath(cairo_t* cr, const double* xy, int count, double cornerRadius);

// Fills the path with the base colour lit from the upper left of the box (x0, y0)-(x1, y1).
void FillLit(cairo_t* cr, const PathFn& path, Rgb base, double x0, double y0, double x1, double y1,
             double contrast = 1.0);
// Soft shadow of the path, offset to the lower right.
void Shadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha);
// Outline in the darker shade of the fill.
void Outline(cairo_t* cr, const PathFn& path, Rgb base, double width);
// The glossy highlight spot: white fading out, centred on (cx, cy).
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// Soft round glow of a colour, full at the centre and gone at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Shadow, lit fill, outline and highlight: the standard look of a solid object.
struct BodyStyle {
    double shadowDx = 2, shadowDy = 2, shadowAlpha = 0.35;
    double outline = 1.5;
    double glossAlpha = 0.7;
    double contrast = 1.0;
    bool gloss = true;
};
void Body(cairo_t* cr, const PathFn& path, Rgb base, double x0, double y0, double x1, double y1,
          const BodyStyle& style = {});

// A panel of dark glass over metal with a light edge, as the game's frames are.
void GlassPanel(cairo_t* cr, double x, double y, double w, double h, double r);
// A recessed dark well (for texts and gauges on panels).
void Well(cairo_t* cr, double x, double y, double w, double h, double r);
// Small screw head.
void Rivet(cairo_t* cr, double cx, double cy, double r);

} // namespace vosk::assets::art
