/*
 * Provides the colour arithmetic, path builders and layered fills that the art painters share. The
 * path builders append to the context's current path, while the helpers that take a PathFn clear
 * it and call the function once per layer, so that function must give the same path each time.
 * Body chains shadow, lit fill, outline and gloss, and Rivet is a small Body; GlassPanel and Well
 * stack their own gradients instead. Nothing is remembered here between calls, but many helpers
 * leave their source, line width or line join set on the context, so callers set their own before
 * they stroke.
 */
#include "assetc/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vosk::assets::art {

// Clamping lets a factor above 1 saturate: 0.8 times 1.5 gives 1.0, not 1.2.
Rgb Scale(Rgb c, double f)
{
    return Rgb{std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0),
               std::clamp(c.b * f, 0.0, 1.0)};
}

// Not clamped, so t should stay within 0 to 1. Lighter by 0.6 takes a channel of 0.5 to 0.8.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void Source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side, or the corner arcs would overlap: 40 x 10
    // with r = 7 uses 5 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, so the first arc is not joined to an earlier shape. The straight
    // sides come from cairo_arc linking each arc to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The path keeps its shape after the restore, and a later stroke gets an even line width
    // because the scale is gone. Neither radius may be 0, since cairo rejects a scale it cannot
    // invert.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Replaces each corner with an arc that touches both of its edges. Neighbouring points must differ
// and three in a row must not lie on one line, because the edge and bisector lengths are divisors.
void RoundedPolyPath(cairo_t* cr, const double* xy, int count, double cornerRadius)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the index from going negative at i = 0, where the previous point is
        // the last one.
        const double* p0 = xy + 2 * ((i + count - 1) % count);
        const double* p1 = xy + 2 * i;
        const double* p2 = xy + 2 * ((i + 1) % count);
        double ax = p0[0] - p1[0], ay = p0[1] - p1[1];
        double bx = p2[0] - p1[0], by = p2[1] - p1[1];
        double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        ax /= la; ay /= la; bx /= lb; by /= lb;
        double cosang = std::clamp(ax * bx + ay * by, -1.0, 1.0);
        double half = std::acos(cosang) / 2;
        // The cut is the distance from the corner to where the arc starts. Half of each edge is
        // the limit, so two neighbouring cuts cannot overlap; the radius then shrinks to match. A
        // right angle with radius 7 and edges of 10 gets cut 5 and radius 5.
        double cut = std::min({cornerRadius / std::tan(half), la / 2, lb / 2});
        double r = cut * std::tan(half);
        double sx = p1[0] + ax * cut, sy = p1[1] + ay * cut;
        double ex = p1[0] + bx * cut, ey = p1[1] + by * cut;
        if (i == 0)
            cairo_move_to(cr, sx, sy);
        else
            cairo_line_to(cr, sx, sy);
        if (r > 0.01) {
            // centre of the corner arc lies on the bisector
            double mx = ax + bx, my = ay + by;
            double ml = std::hypot(mx, my);
            mx /= ml; my /= ml;
            double d = r / std::sin(half);
            double cx = p1[0] + mx * d, cy = p1[1] + my * d;
            double a1 = std::atan2(sy - cy, sx - cx), a2 = std::atan2(ey - cy, ex - cx);
            // The sign tells which way the path turns. At (10, 0), coming from (0, 0) and going to
            // (10, 10), it is -1, so the arc runs with rising angles, clockwise on screen; inward
            // notches take the other branch.
            double cross = ax * by - ay * bx;
            if (cross < 0)
                cairo_arc(cr, cx, cy, r, a1, a2);
            else
                cairo_arc_negative(cr, cx, cy, r, a1, a2);
        } else {
            cairo_line_to(cr, ex, ey);
        }
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double angle0,
                 double cornerRadius)
{
    std::vector<double> pts;
    for (int i = 0; i < sides; ++i) {
        double a = angle0 + 2 * kPi * i / sides;
        pts.push_back(cx + radius * std::cos(a));
        pts.push_back(cy + radius * std::sin(a));
    }
    RoundedPolyPath(cr, pts.data(), sides, cornerRadius);
}

// The box only places the light and does not clip, so it should match the path's bounds. At
// contrast 1 the colour goes from 45 % towards white, through the base, to 62 % of its value; a
// lower contrast narrows both ends.
void FillLit(cairo_t* cr, const PathFn& path, Rgb base, double x0, double y0, double x1, double y1,
             double contrast)
{
    double w = x1 - x0, h = y1 - y0;
    double r = std::max(w, h);
    cairo_pattern_t* g = cairo_pattern_create_radial(x0 + w * 0.3, y0 + h * 0.28, r * 0.05,
                                                     x0 + w * 0.42, y0 + h * 0.42, r * 0.78);
    AddStop(g, 0.0, Lighter(base, 0.45 * contrast));
    AddStop(g, 0.45, base);
    AddStop(g, 1.0, Scale(base, 1.0 - 0.38 * contrast));
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Shadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha)
{
    // The restore also takes back the colour, line width and join, so a shadow leaves no settings
    // behind.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, dx, dy);
    path(cr);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, alpha * 0.55);
    cairo_fill_preserve(cr);
    // A fainter stroke over the fill's edge softens it. An offset of 2 gives a width of 1.2, so
    // the shadow spreads 0.6 beyond the path.
    cairo_set_line_width(cr, std::max(std::abs(dx), std::abs(dy)) * 0.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, alpha * 0.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The line is centred on the path, so half of its width lies outside the shape.
void Outline(cairo_t* cr, const PathFn& path, Rgb base, double width)
{
    cairo_new_path(cr);
    path(cr);
    Source(cr, Scale(base, 0.45));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    // cairo ties a pattern to the transform in force when it is set, so setting it after the scale
    // stretches the round gradient into the ellipse.
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Opacity drops to 45 % of alpha at 35 % of the radius, then fades out slowly. Any path still
// pending on the context is discarded.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(g, 0.0, c, alpha);
    AddStop(g, 0.35, c, alpha * 0.45);
    AddStop(g, 1.0, c, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Body(cairo_t* cr, const PathFn& path, Rgb base, double x0, double y0, double x1, double y1,
          const BodyStyle& style)
{
    // A zero shadowAlpha or outline skips that layer, as the floor tiles do for the shadow.
    if (style.shadowAlpha > 0)
        Shadow(cr, path, style.shadowDx, style.shadowDy, style.shadowAlpha);
    FillLit(cr, path, base, x0, y0, x1, y1, style.contrast);
    if (style.outline > 0)
        Outline(cr, path, base, style.outline);
    if (style.gloss) {
        // The clip keeps the highlight inside the shape, and only the restore can widen it again
        // for later drawing.
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        double w = x1 - x0, h = y1 - y0;
        // For a box of 100 x 50 at the origin the highlight is centred on (33, 13.5) with radii 22
        // and 7.5.
        Gloss(cr, x0 + w * 0.33, y0 + h * 0.27, w * 0.22, h * 0.15, style.glossAlpha);
        cairo_restore(cr);
    }
}

namespace {
const Rgb kGlass = Hex(0x14213D);
// Interface.cpp and Panels.cpp hold their own kEdge, so a change here does not reach them.
const Rgb kEdge = Hex(0x3A86FF);
} // namespace

// Paints from the rim inwards and finishes with the outer line. The path must be empty on entry,
// as anything pending would be filled along with the rim.
void GlassPanel(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // metal rim
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    AddStop(rim, 0.0, Hex(0x8A97AD));
    AddStop(rim, 0.45, Hex(0x4A566C));
    AddStop(rim, 1.0, Hex(0x262E3E));
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // dark glass
    double i = 4;
    cairo_pattern_t* glass = cairo_pattern_create_linear(x, y, x, y + h);
    AddStop(glass, 0.0, Lighter(kGlass, 0.12), 0.96);
    AddStop(glass, 1.0, Darker(kGlass, 0.25), 0.96);
    // The inset leaves 4 px of metal showing, and taking it off the radius keeps both corners
    // concentric: 14 outside gives 10 inside.
    RoundedRectPath(cr, x + i, y + i, w - 2 * i, h - 2 * i, std::max(1.0, r - i));
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // blue edge light
    RoundedRectPath(cr, x + i + 0.75, y + i + 0.75, w - 2 * i - 1.5, h - 2 * i - 1.5,
                    std::max(1.0, r - i));
    // An inset of half the line width puts the outer side of this stroke exactly on the edge of
    // the glass.
    Source(cr, kEdge, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // sheen on the upper part of the glass
    cairo_save(cr);
    RoundedRectPath(cr, x + i, y + i, w - 2 * i, h - 2 * i, std::max(1.0, r - i));
    cairo_clip(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y, x, y + std::min(h, 60.0));
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(sheen, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    // cairo_paint fills the whole clip, so the clip above is what confines the sheen. Below its 60
    // px, or the panel's height if less, the clear last stop adds nothing.
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    // outer outline
    RoundedRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    Source(cr, Hex(0x0A1020), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Darker at the top than at the bottom, the reverse of GlassPanel's glass, which makes it look
// sunken. The lip is drawn just below y + h, so leave a pixel free there.
void Well(cairo_t* cr, double x, double y, double w, double h, double r)
{
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    AddStop(g, 0.0, Hex(0x060A16));
    AddStop(g, 1.0, Hex(0x101A33));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    RoundedRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    Source(cr, kEdge, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // lower lip catches the light
    cairo_move_to(cr, x + r, y + h + 0.5);
    cairo_line_to(cr, x + w - r, y + h + 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_stroke(cr);
}

void Rivet(cairo_t* cr, double cx, double cy, double r)
{
    // The shadow offset and outline width are fixed, so they weigh more on a smaller rivet.
    Body(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * kPi); }, Hex(0x9AA6B8), cx - r,
         cy - r, cx + r, cy + r, BodyStyle{0.6, 0.8, 0.5, 0.8, 0.6, 1.0, true});
}

} // namespace vosk::assets::art
