/*
 * Draws sixteen ship parts and registers each as an animated picture. Every part is a plain
 * function that draws around the origin at a fixed size; DrawShipPart looks it up in kParts, then
 * centres, scales, tilts and lights it for the area asked for. AddTargets wraps that call in one
 * callback per part, and the function can also draw a single part inside another picture. The
 * parts share a palette and the Solid helper, and build up their details from back to front.
 */
#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

// Both the size of the registered picture and the size the parts are designed for, giving them 64
// to each side and 56 up and down from the origin. The coordinates in the parts are literals, so
// raising these numbers enlarges the canvas around a part and not the part itself.
constexpr int kTargetW = 128, kTargetH = 112;
const Rgb kSteel = Hex(0x8C98AC);
const Rgb kDark = Hex(0x4A566C);
const Rgb kBlue = Hex(0x3A86FF);
const Rgb kEmber = Hex(0xF28C28);
const Rgb kGlassBlue = Hex(0x7FC8E8);

using Fn = void (*)(cairo_t*);

// Gives the parts' main shapes one common body style. The last four numbers are the corners of the
// path's bounding box, not a width and height, and repeat what the path says: a rectangle at -20,
// -5 sized 40 by 10 goes with -20, -5, 20, 5. Change both together.
void Solid(cairo_t* cr, const PathFn& p, Rgb c, double x0, double y0, double x1, double y1)
{
    Body(cr, p, c, x0, y0, x1, y1, BodyStyle{2, 2, 0.35, 1.5, 0.6, 1, true});
}

// ---- group 1: the hull ----
void Hatch(cairo_t* cr) // the manning hole's cover
{
    Solid(cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 38, 0, 2 * kPi); }, kSteel, -38, -38, 38, 38);
    cairo_arc(cr, 0, 0, 28, 0, 2 * kPi);
    Source(cr, kDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i)
        Rivet(cr, 33 * std::cos(i * kPi / 4), 33 * std::sin(i * kPi / 4), 2.4);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -20, -5, 40, 10, 5); }, kEmber, -20, -5, 20, 5);
}
void NoseCone(cairo_t* cr)
{
    const double p[] = {-30, 32, 0, -40, 30, 32};
    Solid(cr, [&](cairo_t* c) { RoundedPolyPath(c, p, 3, 8); }, Hex(0xE8EEF8), -30, -40, 30, 32);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -32, 26, 64, 12, 4); }, Hex(0xE8333A), -32, 26, 32, 38);
    cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
    Source(cr, kGlassBlue);
    // The path is kept so that the same circle can be outlined next.
    cairo_fill_preserve(cr);
    Source(cr, kDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
void HullPlate(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -40, -28, 80, 56, 8); }, kSteel, -40, -28, 40, 28);
    for (double x : {-32.0, 32.0})
        for (double y : {-20.0, 0.0, 20.0})
            Rivet(cr, x, y, 2.4);
    cairo_rectangle(cr, -22, -18, 44, 36);
    Source(cr, kBlue, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
void Fin(cairo_t* cr)
{
    const double p[] = {-34, 36, -12, -38, 10, -38, 36, 36};
    Solid(cr, [&](cairo_t* c) { RoundedPolyPath(c, p, 4, 7); }, Hex(0xE8333A), -34, -38, 36, 36);
    // At this height the fin spans roughly -29 to 30, so the stripe stays inside its sloping
    // sides.
    cairo_move_to(cr, -20, 20);
    cairo_line_to(cr, 20, 20);
    Source(cr, Rgb{1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// ---- group 2: the engine ----
void Nozzle(cairo_t* cr)
{
    const double p[] = {-16, -34, 16, -34, 34, 30, -34, 30};
    Solid(cr, [&](cairo_t* c) { RoundedPolyPath(c, p, 4, 5); }, kDark, -34, -34, 34, 30);
    Glow(cr, 0, 30, 24, kEmber, 0.9);
    // The mouth has the same half width, 34, as the bell's lower edge and is centred on it. It is
    // painted after the glow so that it stays crisp.
    EllipsePath(cr, 0, 30, 34, 8);
    Source(cr, Hex(0xFFD080));
    cairo_fill(cr);
}
void FuelTank(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -22, -38, 44, 76, 20); }, Hex(0x2DBE4E), -22, -38, 22, 38);
    for (double y : {-14.0, 14.0}) {
        // The tank's corners have radius 20, so its sides are straight only from -18 to 18. The
        // bands reach 17 at most, which lets their square ends meet the sides.
        cairo_rectangle(cr, -22, y - 3, 44, 6);
        Source(cr, kSteel);
        cairo_fill(cr);
    }
}
void Turbine(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 38, 0, 2 * kPi); }, kDark, -38, -38, 38, 38);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        // The angle is absolute and undone by the restore in each pass, so the blades do not build
        // on one another's rotation.
        cairo_rotate(cr, i * kPi / 4);
        const double blade[] = {0, -6, 32, -12, 32, 2, 0, 6};
        Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, blade, 4, 2); }, kSteel, 0, -12, 32, 6,
             BodyStyle{0, 0, 0, 1.2, 0.5, 1, false});
        cairo_restore(cr);
    }
    // Drawn last to cover the blade roots, which meet at the centre.
    Solid(cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 9, 0, 2 * kPi); }, kEmber, -9, -9, 9, 9);
}
void ReactorCore(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -30, -38, 60, 76, 10); }, kDark, -30, -38, 30, 38);
    RoundedRectPath(cr, -18, -28, 36, 56, 8);
    Source(cr, Hex(0x1A0A04));
    cairo_fill(cr);
    // The wide glow extends past the window, 18 to each side, and tints the casing; the small pale
    // one on top makes the hot centre.
    Glow(cr, 0, 0, 26, kEmber, 1.0);
    Glow(cr, 0, 0, 12, Hex(0xFFE0A0), 1.0);
}

// ---- group 3: the cockpit ----
void Dome(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -42, 10, 84, 18, 6); }, kSteel, -42, 10, 42, 28);
    // With y growing downwards, the sweep from pi to 2 pi passes over the top, and closing the
    // path gives the flat base.
    cairo_arc(cr, 0, 12, 36, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-30, -24, 30, 12);
    AddStop(g, 0, Hex(0xCFF2FF), 0.95);
    AddStop(g, 1, Hex(0x3A86FF), 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so ours can be dropped once the source
    // is set.
    cairo_pattern_destroy(g);
    Source(cr, Scale(kBlue, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Gloss(cr, -14, -8, 12, 7, 0.8);
}
void Wheel(cairo_t* cr)
{
    cairo_arc(cr, 0, 0, 32, 0, 2 * kPi);
    Source(cr, Scale(kDark, 0.45));
    cairo_set_line_width(cr, 11);
    // The same circle is stroked 11 wide in the dark colour and then 8 wide in brass, which leaves
    // a 1.5 dark line on either side.
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xC89B4B));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The spokes point straight up and to the lower right and lower left. Their length of 30
        // ends within the rim's band, 28 to 36, so no gap shows.
        double a = -kPi / 2 + i * 2 * kPi / 3;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 30 * std::cos(a), 30 * std::sin(a));
    }
    Source(cr, kDark);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Solid(cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 10, 0, 2 * kPi); }, Hex(0xE8333A), -10, -10, 10, 10);
}
void ControlPanel(cairo_t* cr)
{
    const double p[] = {-42, 30, -34, -20, 34, -20, 42, 30};
    Solid(cr, [&](cairo_t* c) { RoundedPolyPath(c, p, 4, 5); }, kDark, -42, -20, 42, 30);
    const unsigned lamps[] = {0xE8333A, 0x2DBE4E, 0xF5B823, 0x3A86FF};
    for (int i = 0; i < 4; ++i)
        Glow(cr, -24 + i * 16, -6, 6, Hex(lamps[i]), 1.0);
    RoundedRectPath(cr, -26, 6, 52, 14, 3);
    Source(cr, Hex(0x0A1228));
    cairo_fill(cr);
    cairo_move_to(cr, -22, 14);
    for (int i = 0; i <= 10; ++i)
        cairo_line_to(cr, -22 + i * 4.4, 14 + ((i % 2) ? -4 : 3));
    Source(cr, Hex(0x3FE8A0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}
void Seat(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -22, -40, 44, 52, 12); }, Hex(0x8A43D6), -22, -40, 22, 12);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -30, 6, 60, 18, 8); }, Hex(0x8A43D6), -30, 6, 30, 24);
    cairo_rectangle(cr, -4, 24, 8, 12);
    Source(cr, kDark);
    cairo_fill(cr);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -20, 34, 40, 6, 3); }, kSteel, -20, 34, 20, 40);
}

// ---- group 4: navigation ----
void Dish(cairo_t* cr)
{
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    Solid(cr, [](cairo_t* c) { EllipsePath(c, 0, -4, 36, 14); }, Hex(0xE8EEF8), -36, -18, 36, 10);
    // Only the bowl is tilted; the arm and the stand use upright coordinates.
    cairo_restore(cr);
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, 18, -30);
    Source(cr, kDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Glow(cr, 18, -30, 8, Hex(0xE8333A), 1);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -8, 12, 16, 26, 4); }, kSteel, -8, 12, 8, 38);
}
void Radar(cairo_t* cr)
{
    Solid(cr, [](cairo_t* c) { cairo_arc(c, 0, 0, 38, 0, 2 * kPi); }, kDark, -38, -38, 38, 38);
    cairo_arc(cr, 0, 0, 32, 0, 2 * kPi);
    Source(cr, Hex(0x0A2A1A));
    cairo_fill(cr);
    for (double r : {10.0, 20.0, 30.0}) {
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        Source(cr, Hex(0x3FE8A0), 0.45);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // With a current point set, cairo_arc first draws a line to the start of the arc, so this
    // makes a closed wedge. It covers 60 degrees, from straight up to 30 degrees above the right,
    // and the blip falls inside it.
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 30, -kPi / 2, -kPi / 6);
    cairo_close_path(cr);
    Source(cr, Hex(0x3FE8A0), 0.5);
    cairo_fill(cr);
    Glow(cr, 12, -14, 5, Hex(0xB8FFD8), 1);
}
void SolarPanel(cairo_t* cr)
{
    for (int s = -1; s <= 1; s += 2) {
        // The wings cover -46 to -10 and 10 to 46, and the body drawn after the loop fills the
        // space between them.
        double x0 = s < 0 ? -46 : 10;
        Solid(cr, [&](cairo_t* c) { RoundedRectPath(c, x0, -26, 36, 52, 3); }, Hex(0x2F6FE8), x0, -26,
              x0 + 36, 26);
        for (int i = 1; i < 3; ++i) {
            cairo_move_to(cr, x0 + i * 12, -24);
            cairo_line_to(cr, x0 + i * 12, 24);
        }
        cairo_move_to(cr, x0 + 2, 0);
        cairo_line_to(cr, x0 + 34, 0);
        Source(cr, Hex(0xCFE0FF), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -10, -8, 20, 16, 4); }, kSteel, -10, -8, 10, 8);
}
void Beacon(cairo_t* cr)
{
    // Comes before the lamp so that the light lies behind it.
    Glow(cr, 0, -14, 40, Hex(0xFFD24A), 0.6);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -14, -30, 28, 34, 12); }, Hex(0xF5B823), -14, -30, 14, 4);
    Solid(cr, [](cairo_t* c) { RoundedRectPath(c, -22, 4, 44, 30, 6); }, kSteel, -22, 4, 22, 34);
    cairo_rectangle(cr, -22, 14, 44, 4);
    Source(cr, kDark);
    cairo_fill(cr);
}

// Rows are groups and columns are indices, both from zero. The order fixes which part gets which
// name, and the story pictures pick parts by position too, so moving an entry changes both.
const Fn kParts[4][4] = {{Hatch, NoseCone, HullPlate, Fin},
                         {Nozzle, FuelTank, Turbine, ReactorCore},
                         {Dome, Wheel, ControlPanel, Seat},
                         {Dish, Radar, SolarPanel, Beacon}};

} // namespace

// Fits a part into a w by h area whose corner is the current origin. The smaller ratio is used so
// that the shape is not stretched: 80 by 70 gives 0.625 both ways, while 68 by 60 gives 0.531 from
// the width.
void DrawShipPart(cairo_t* cr, int group, int index, double w, double h, int pattern)
{
    // Runs from 0 up to but not including 1, so the sines complete one full cycle and the last
    // pattern leads back into the first. At a quarter of the cycle the halo peaks at 0.5 opacity
    // and the tilt at 0.12 radians, about 7 degrees.
    double t = (pattern % kAnimFrames) / double(kAnimFrames);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    double k = std::min(w / kTargetW, h / kTargetH);
    cairo_scale(cr, k, k);
    // a soft halo so the part reads on the dark porthole
    Glow(cr, 0, 0, 54, Hex(0x7FC8E8), 0.35 + 0.15 * std::sin(2 * kPi * t));
    // a gentle tumble while it flies
    cairo_rotate(cr, 0.12 * std::sin(2 * kPi * t));
    // The masks wrap both numbers into 0 to 3, so the lookup stays within the table.
    kParts[group & 3][index & 3](cr);
    cairo_restore(cr);
}

void AddTargets(std::vector<ArtPicture>& out)
{
    for (int g = 1; g <= 4; ++g)
        for (int i = 1; i <= 4; ++i)
            out.push_back({std::to_string(g) + "_" + std::to_string(i) + ".LevelTarget", "data", kTargetW,
                           kTargetH, kAnimFrames, [g, i](cairo_t* cr, int p) {
                               DrawShipPart(cr, g - 1, i - 1, kTargetW, kTargetH, p);
                           }});
}

} // namespace vosk::assets::art
