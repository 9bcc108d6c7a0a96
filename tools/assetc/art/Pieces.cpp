#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"

namespace vosk::assets::art {

namespace {

enum class Shape { Circle, Pentagon, HexFlat, HexPointy, Rhomb, Square, TriUp, TriDown };
// The inner mark tells apart pieces of one shape that share a level.
enum class Mark { Facet, Ring, Star4, Gem, Planet, Star5, Spokes, Dot };

struct PieceDef {
    const char* name;
    unsigned colour;
    Shape shape;
    Mark mark;
};

constexpr PieceDef kPieces[kPieceKinds] = {
    {"AquaPentagon.piece", 0x3FE8E8, Shape::Pentagon, Mark::Facet},
    {"FuchsiaCircle.piece", 0xE83DC4, Shape::Circle, Mark::Ring},
    {"YellowHexagon.piece", 0xF5B823, Shape::HexFlat, Mark::Facet},
    {"RedCircle.piece", 0xE8333A, Shape::Circle, Mark::Star4},
    {"GreenCircle.piece", 0x2DBE4E, Shape::Circle, Mark::Gem},
    {"SkyBlueRhomb.piece", 0x5BC2F5, Shape::Rhomb, Mark::Facet},
    {"LiteMaroonHexagon.piece", 0xC77D8F, Shape::HexPointy, Mark::Dot},
    {"ClaretSquare.piece", 0x7A1838, Shape::Square, Mark::Facet},
    {"LimeHexagon.piece", 0x9BE53A, Shape::HexFlat, Mark::Spokes},
    {"OliveRhomb.piece", 0x9A9A2E, Shape::Rhomb, Mark::Dot},
    {"BlueHexagon.piece", 0x2F6FE8, Shape::HexPointy, Mark::Facet},
    {"OrangeTriangle.piece", 0xF58A1F, Shape::TriUp, Mark::Facet},
    {"PurplePentagon.piece", 0x8A43D6, Shape::Pentagon, Mark::Star5},
    {"SandCircle.piece", 0xE0C08A, Shape::Circle, Mark::Planet},
    {"TealTriangle.piece", 0x138A72, Shape::TriDown, Mark::Facet},
    {"YellowSquare.piece", 0xF2E14C, Shape::Square, Mark::Ring},
};

// Corners of the polygonal shapes around the origin; circles have none.
int Corners(Shape s, double k, double* xy)
{
    auto poly = [&](int n, double r, double a0, double dy) {
        for (int i = 0; i < n; ++i) {
            double a = a0 + 2 * kPi * i / n;
            xy[2 * i] = k * r * std::cos(a);
            xy[2 * i + 1] = k * (r * std::sin(a) + dy);
        }
        return n;
    };
    switch (s) {
    case Shape::Circle: return 0;
    case Shape::Pentagon: return poly(5, 20.0, -kPi / 2, 1.2);
    case Shape::HexFlat: return poly(6, 19.5, 0, 0);
    case Shape::HexPointy: return poly(6, 19.5, -kPi / 2, 0);
    case Shape::Rhomb:
        xy[0] = 0; xy[1] = -19.5 * k; xy[2] = 16.5 * k; xy[3] = 0;
        xy[4] = 0; xy[5] = 19.5 * k; xy[6] = -16.5 * k; xy[7] = 0;
        return 4;
    case Shape::Square:
        xy[0] = -16 * k; xy[1] = -16 * k; xy[2] = 16 * k; xy[3] = -16 * k;
        xy[4] = 16 * k; xy[5] = 16 * k; xy[6] = -16 * k; xy[7] = 16 * k;
        return 4;
    case Shape::TriUp: return poly(3, 22.0, -kPi / 2, 3.5);
    case Shape::TriDown: return poly(3, 22.0, kPi / 2, -3.5);
    }
    return 0;
}

double CornerRadius(Shape s)
{
    switch (s) {
    case Shape::Square: return 6;
    case Shape::TriUp:
    case Shape::TriDown: return 5;
    case Shape::Rhomb: return 4;
    default: return 3.5;
    }
}

void ShapePath(cairo_t* cr, Shape s, double k)
{
    double xy[12];
    int n = Corners(s, k, xy);
    if (n == 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 18.5 * k, 0, 2 * kPi);
        cairo_close_path(cr);
    } else {
        RoundedPolyPath(cr, xy, n, CornerRadius(s) * k);
    }
}

void Star(cairo_t* cr, int points, double outer, double inner, double a0)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = a0 + kPi * i / points;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

void DrawMark(cairo_t* cr, const PieceDef& d, Rgb base)
{
    Rgb light = Lighter(base, 0.35);
    Rgb dark = Scale(base, 0.62);
    switch (d.mark) {
    case Mark::Facet: {
        // a raised table facet joined to the corners by bevel lines
        double outer[12], inner[12];
        int n = Corners(d.shape, 1.0, outer);
        Corners(d.shape, 0.55, inner);
        cairo_set_line_width(cr, 1.0);
        for (int i = 0; i < n; ++i) {
            cairo_move_to(cr, inner[2 * i], inner[2 * i + 1]);
            cairo_line_to(cr, outer[2 * i] * 0.9, outer[2 * i + 1] * 0.9);
        }
        Source(cr, Scale(base, 0.7), 0.6);
        cairo_stroke(cr);
        PathFn p = [&](cairo_t* c) { ShapePath(c, d.shape, 0.55); };
        cairo_new_path(cr);
        p(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(-10, -10, 10, 10);
        AddStop(g, 0, Lighter(base, 0.42));
        AddStop(g, 1, Lighter(base, 0.08));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        Source(cr, Scale(base, 0.72), 0.7);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        break;
    }
    case Mark::Ring:
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0.5, 9.5, 0, 2 * kPi);
        Source(cr, dark, 0.85);
        cairo_set_line_width(cr, 4.2);
        cairo_stroke(cr);
        cairo_arc(cr, -0.4, -0.2, 9.5, kPi * 0.95, kPi * 1.75);
        Source(cr, light, 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        break;
    case Mark::Star4:
        Star(cr, 4, 13.0, 4.0, -kPi / 2);
        Source(cr, Lighter(base, 0.75), 0.97);
        cairo_fill_preserve(cr);
        Source(cr, dark, 0.6);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        break;
    case Mark::Gem: {
        // a dark sunken gem with a light rim: the opposite of the red circle's bright star
        double rh[8] = {0, -12, 10, 0, 0, 12, -10, 0};
        RoundedPolyPath(cr, rh, 4, 1.5);
        cairo_pattern_t* g = cairo_pattern_create_linear(-10, -12, 10, 12);
        AddStop(g, 0, Scale(base, 0.35));
        AddStop(g, 1, Scale(base, 0.6));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        Source(cr, Lighter(base, 0.6), 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, 10, 0);
        cairo_move_to(cr, 0, -12);
        cairo_line_to(cr, 0, 12);
        Source(cr, Lighter(base, 0.4), 0.4);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    }
    case Mark::Planet:
        // a ringed planet: the sand world of the first stage
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.34);
        cairo_arc(cr, 0, 0, 14.5, kPi, 2 * kPi);
        Source(cr, Scale(base, 0.55), 0.8);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_arc(cr, 0, 0, 7.5, 0, 2 * kPi);
        Source(cr, Lighter(base, 0.3));
        cairo_fill_preserve(cr);
        Source(cr, dark, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.34);
        cairo_arc(cr, 0, 0, 14.5, 0, kPi);
        Source(cr, Scale(base, 0.55), 0.9);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case Mark::Star5:
        Star(cr, 5, 10.5, 4.3, -kPi / 2);
        cairo_translate(cr, 0, 1.0);
        Source(cr, Lighter(base, 0.5), 0.95);
        cairo_fill_preserve(cr);
        Source(cr, dark, 0.7);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        break;
    case Mark::Spokes:
        for (int i = 0; i < 3; ++i) {
            double a = kPi / 6 + i * kPi / 3;
            cairo_move_to(cr, 10 * std::cos(a), 10 * std::sin(a));
            cairo_line_to(cr, -10 * std::cos(a), -10 * std::sin(a));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Source(cr, dark, 0.55);
        cairo_set_line_width(cr, 4.2);
        cairo_stroke_preserve(cr);
        Source(cr, Lighter(base, 0.5));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        break;
    case Mark::Dot:
        cairo_arc(cr, 0, 0, 6.5, 0, 2 * kPi);
        {
            cairo_pattern_t* g = cairo_pattern_create_radial(-2, -2, 0.5, 0, 0, 7);
            AddStop(g, 0, Lighter(base, 0.6));
            AddStop(g, 1, Lighter(base, 0.12));
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
        }
        Source(cr, dark, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    }
}

} // namespace

const char* PieceName(int kind) { return kPieces[kind].name; }

void DrawPiece(cairo_t* cr, int kind, int pattern)
{
    const PieceDef& d = kPieces[kind];
    Rgb base = Hex(d.colour);
    // a swell of up to 6 % that comes back to rest smoothly at pattern 0
    double t = (pattern % kAnimFrames) / double(kAnimFrames);
    // 0.94 leaves room for the shadow at the height of the swell
    double swell = 0.94 * (1.0 + 0.06 * std::pow(std::sin(kPi * t), 2));
    cairo_save(cr);
    cairo_translate(cr, kPieceSize / 2.0, kPieceSize / 2.0);
    cairo_scale(cr, swell, swell);
    PathFn path = [&](cairo_t* c) { ShapePath(c, d.shape, 1.0); };
    BodyStyle style;
    style.shadowDx = 1.5 / swell;
    style.shadowDy = 1.8 / swell;
    style.glossAlpha = 0.0;
    style.gloss = false;
    Body(cr, path, base, -19, -19, 19, 19, style);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    DrawMark(cr, d, base);
    cairo_restore(cr);
    // the glossy spot, upper left
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    Gloss(cr, -7.5, -9.5, 8.5, 5.5, 0.72);
    // the shine that sweeps across on patterns 1 to 7
    if (pattern % kAnimFrames != 0) {
        double s = ((pattern % kAnimFrames) - 1) / 6.0; // 0 .. 1
        double c = -17 + 34 * s; // the band crosses from the upper left to the lower right
        cairo_pattern_t* g = cairo_pattern_create_linear(c - 9, c - 9, c + 9, c + 9);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

void AddPieces(std::vector<ArtPicture>& out)
{
    for (int k = 0; k < kPieceKinds; ++k)
        out.push_back({kPieces[k].name, "data", kPieceSize, kPieceSize, kAnimFrames,
                       [k](cairo_t* cr, int p) { DrawPiece(cr, k, p); }});
}

} // namespace vosk::assets::art
