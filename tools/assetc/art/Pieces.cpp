#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/ColourVision.h"
#include "assetc/art/Paint.h"

namespace vosk::assets::art {

namespace {

// The edge of a piece, from the outside in: a lit rim, then the outline in a deep shade of
// the fill. The outline alone, dark against the dark floor tiles and the bare board, would let
// a piece melt into either; the rim keeps its silhouette at 3:1 or more against both, and the
// outline keeps the rim apart from a light fill.
constexpr double kOutlineShade = 0.36;
constexpr double kRimOutside = 0.95;  // past the shape's path: the edge of the silhouette
constexpr double kRimInside = 1.25;   // inside the path: a rim of 2.2 px in all
constexpr double kOutlineWidth = 1.2; // inside the rim
// The rim is a tint of the fill light enough for this relative luminance at least, so that
// the dark kinds get as clear an edge as the light ones.
constexpr double kRimLuminance = 0.30;

enum class Shape { Circle, Pentagon, HexFlat, HexPointy, Rhomb, Square, TriUp, TriDown };
// The inner mark: every kind has one that no other kind of its levels shares, in a tone far
// from its fill (near white or deep shade), so that kinds whose colours a colour-blind player
// confuses still differ at a glance, even in grey.
enum class Mark {
    RingLight, RingDark, DotLight, DotDark, Star4Light, Star5Light, GemLight, GemDark, SpokesDark,
    CrossDark, PlanetDark
};

struct PieceDef {
    const char* name;
    unsigned colour;
    Shape shape;
    Mark mark;
};

// Close colours that share a level also differ in lightness: the red circle is deeper than
// the green one, the claret square darkest of all.
constexpr PieceDef kPieces[kPieceKinds] = {
    {"AquaPentagon.piece", 0x3FE8E8, Shape::Pentagon, Mark::RingDark},
    {"FuchsiaCircle.piece", 0xE83DC4, Shape::Circle, Mark::RingLight},
    {"YellowHexagon.piece", 0xF5B823, Shape::HexFlat, Mark::DotDark},
    {"RedCircle.piece", 0xD92B35, Shape::Circle, Mark::Star4Light},
    {"GreenCircle.piece", 0x3CD35C, Shape::Circle, Mark::GemDark},
    {"SkyBlueRhomb.piece", 0x5BC2F5, Shape::Rhomb, Mark::SpokesDark},
    {"LiteMaroonHexagon.piece", 0xC77D8F, Shape::HexPointy, Mark::CrossDark},
    {"ClaretSquare.piece", 0x7A1838, Shape::Square, Mark::GemLight},
    {"LimeHexagon.piece", 0x9BE53A, Shape::HexFlat, Mark::RingDark},
    {"OliveRhomb.piece", 0x9A9A2E, Shape::Rhomb, Mark::DotLight},
    {"BlueHexagon.piece", 0x2F6FE8, Shape::HexPointy, Mark::Star4Light},
    {"OrangeTriangle.piece", 0xF58A1F, Shape::TriUp, Mark::DotDark},
    {"PurplePentagon.piece", 0x8A43D6, Shape::Pentagon, Mark::Star5Light},
    {"SandCircle.piece", 0xE0C08A, Shape::Circle, Mark::PlanetDark},
    {"TealTriangle.piece", 0x138A72, Shape::TriDown, Mark::RingLight},
    {"YellowSquare.piece", 0xF2E14C, Shape::Square, Mark::CrossDark},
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

// The two tones of the marks: a light mark is nearly white with a deep rim, a dark mark a deep
// shade of the fill with a light rim, so either stands out from the fill around it.
struct MarkTone {
    Rgb fill, rim;
};
MarkTone Light(Rgb base) { return {Lighter(base, 0.86), Scale(base, 0.38)}; }
MarkTone Dark(Rgb base) { return {Scale(base, 0.28), Lighter(base, 0.55)}; }

void FillMark(cairo_t* cr, const MarkTone& t, double rim)
{
    Source(cr, t.fill);
    cairo_fill_preserve(cr);
    Source(cr, t.rim, 0.9);
    cairo_set_line_width(cr, rim);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A stroked mark: the rim's colour, wider, under the mark's own.
void StrokeMark(cairo_t* cr, const MarkTone& t, double rimWidth, double width, double rimAlpha)
{
    Source(cr, t.rim, rimAlpha);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke_preserve(cr);
    Source(cr, t.fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Ring(cairo_t* cr, const MarkTone& t)
{
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.5, 9.6, 0, 2 * kPi);
    cairo_arc_negative(cr, 0, 0.5, 5.0, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillMark(cr, t, 1.1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Gem(cairo_t* cr, const MarkTone& t)
{
    double rh[8] = {0, -11, 8.5, 0, 0, 11, -8.5, 0};
    RoundedPolyPath(cr, rh, 4, 1.2);
    FillMark(cr, t, 1.1);
    // the gem's facets
    cairo_move_to(cr, -8.5, 0);
    cairo_line_to(cr, 8.5, 0);
    cairo_move_to(cr, 0, -11);
    cairo_line_to(cr, 0, 11);
    Source(cr, t.rim, 0.45);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void DrawMark(cairo_t* cr, const PieceDef& d, Rgb base)
{
    switch (d.mark) {
    case Mark::RingLight: Ring(cr, Light(base)); break;
    case Mark::RingDark: Ring(cr, Dark(base)); break;
    case Mark::DotLight:
    case Mark::DotDark:
        cairo_new_path(cr);
        cairo_arc(cr, 0, d.shape == Shape::TriUp ? 3.0 : 0.5, d.shape == Shape::TriUp ? 6.8 : 7.5, 0,
                  2 * kPi);
        FillMark(cr, d.mark == Mark::DotLight ? Light(base) : Dark(base), 1.1);
        break;
    case Mark::Star4Light:
        Star(cr, 4, 11.0, 3.8, -kPi / 2);
        FillMark(cr, Light(base), 1.0);
        break;
    case Mark::Star5Light:
        cairo_translate(cr, 0, 1.2);
        Star(cr, 5, 10.5, 4.4, -kPi / 2);
        FillMark(cr, Light(base), 1.0);
        break;
    case Mark::GemLight: Gem(cr, Light(base)); break;
    case Mark::GemDark: Gem(cr, Dark(base)); break;
    case Mark::SpokesDark: {
        // an ice crystal: three crossing bars
        MarkTone t = Dark(base);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            double a = kPi / 2 + i * kPi / 3;
            cairo_move_to(cr, 9.5 * std::cos(a), 9.5 * std::sin(a));
            cairo_line_to(cr, -9.5 * std::cos(a), -9.5 * std::sin(a));
        }
        StrokeMark(cr, t, 5.2, 3.2, 0.9);
        break;
    }
    case Mark::CrossDark: {
        const double a = 3.3, b = 9.5;
        const double plus[24] = {-a, -b, a, -b, a, -a, b, -a, b, a, a, a,
                                 a, b, -a, b, -a, a, -b, a, -b, -a, -a, -a};
        RoundedPolyPath(cr, plus, 12, 1.0);
        FillMark(cr, Dark(base), 1.1);
        break;
    }
    case Mark::PlanetDark: {
        // a ringed planet, the sand world of the first stage, in deep shade
        MarkTone t = Dark(base);
        auto ringHalf = [&](double a0, double a1) {
            cairo_save(cr);
            cairo_rotate(cr, -0.35);
            cairo_scale(cr, 1.0, 0.34);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 13.0, a0, a1);
            cairo_restore(cr);
            StrokeMark(cr, t, 4.4, 2.4, 0.95);
        };
        ringHalf(kPi, 2 * kPi);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 7.2, 0, 2 * kPi);
        FillMark(cr, t, 1.1);
        ringHalf(0, kPi);
        break;
    }
    }
}

// The least tint of the fill, from 30 % towards white, that reaches the rim's luminance.
Rgb RimTone(Rgb base)
{
    auto luminance = [](Rgb c) {
        return RelativeLuminance(Linear{SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)});
    };
    double t = 0.3;
    while (t < 0.9 && luminance(Lighter(base, t)) < kRimLuminance)
        t += 0.05;
    return Lighter(base, t);
}

// The rim, lit from the upper left like the fill; its darkest part is the rim's tone.
void SourceRim(cairo_t* cr, Rgb base)
{
    Rgb rim = RimTone(base);
    cairo_pattern_t* g = cairo_pattern_create_linear(-15, -15, 15, 15);
    AddStop(g, 0, Lighter(rim, 0.45));
    AddStop(g, 1, rim);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Rim and outline over the piece's edge, in the box of the shape's path.
void DrawEdge(cairo_t* cr, const PathFn& path, Rgb base)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // the inner part: the outline and the rim's inner half, inside the path
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    path(cr);
    Source(cr, Scale(base, kOutlineShade));
    cairo_set_line_width(cr, 2 * (kRimInside + kOutlineWidth));
    cairo_stroke_preserve(cr);
    SourceRim(cr, base);
    cairo_set_line_width(cr, 2 * kRimInside);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the rim's outer half, out to the silhouette
    cairo_new_path(cr);
    path(cr);
    SourceRim(cr, base);
    cairo_set_line_width(cr, 2 * kRimOutside);
    cairo_stroke(cr);
}

} // namespace

const char* PieceName(int kind) { return kPieces[kind].name; }

// The frame of a hovered or selected piece: a bright rounded ring at the cell's edge with a
// soft glow inside it, pulsing over patterns 1 to 7, so the fast loop of the selected piece
// is seen at once on any floor.
void DrawSelectionFrame(cairo_t* cr, int pattern)
{
    double s = ((pattern % kAnimFrames) - 1) / 6.0; // 0 .. 1
    double pulse = 0.8 + 0.2 * std::sin(kPi * s);
    cairo_save(cr);
    RoundedRectPath(cr, 3.5, 3.5, kPieceSize - 7, kPieceSize - 7, 8);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.35, 0.4 * pulse);
    cairo_set_line_width(cr, 4.4);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.12, 0.85);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.5, pulse);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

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
    style.outline = 0;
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
    Gloss(cr, -8.5, -10.5, 7.0, 4.5, 0.6);
    // the shine that sweeps across on patterns 1 to 7
    if (pattern % kAnimFrames != 0) {
        double s = ((pattern % kAnimFrames) - 1) / 6.0; // 0 .. 1
        double c = -17 + 34 * s; // the band crosses from the upper left to the lower right
        cairo_pattern_t* g = cairo_pattern_create_linear(c - 9, c - 9, c + 9, c + 9);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    DrawEdge(cr, path, base);
    cairo_restore(cr);
    // on top, so neither the swollen piece nor its shadow dims it
    if (pattern % kAnimFrames != 0)
        DrawSelectionFrame(cr, pattern);
}

void AddPieces(std::vector<ArtPicture>& out)
{
    for (int k = 0; k < kPieceKinds; ++k)
        out.push_back({kPieces[k].name, "data", kPieceSize, kPieceSize, kAnimFrames,
                       [k](cairo_t* cr, int p) { DrawPiece(cr, k, p); }});
}

} // namespace vosk::assets::art
