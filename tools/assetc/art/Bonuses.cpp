/*
 * Draws nine animated badge icons and registers each as a picture of eight patterns. The drawing
 * entry point moves the origin to the badge's centre and scales it down, then picks an icon
 * function by code. Each icon function first lays down the shared round backing, then adds its own
 * shapes around (0, 0). Motion comes from the pattern number alone, turned into a fraction of the
 * loop, so a picture can be drawn in any order and comes out the same.
 */
#include <cmath>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

// Indexed by the bonus code itself; the unused entry 0 lets codes 1 to 9 need no offset.
constexpr const char* kBonusNames[kBonusKinds + 1] = {
    "", "clock.bonus", "money.bonus", "dinamit.bonus", "star.bonus", "flash.bonus",
    "energy_ball.bonus", "x2.bonus", "rainbow.bonus", "mix.bonus"};

// The icon is a badge on the piece's lower right corner, clear of the piece's inner mark: the
// game centres the picture on the cell's point (20, 21), so the picture reaches past the cell
// and the badge's centre lies kBadgeX, kBadgeY from the cell's corner. The game places a bonus
// 1 px (clock, money) or 2 px (dinamit) right of the others, so those are drawn that much
// further left.
constexpr double kBadgeX = 37, kBadgeY = 37;
constexpr double kBadgeScale = 0.84; // the icons are drawn for a ring of 11 px

// Turns the badge's place on the cell into a place in the picture. The picture's centre, 30, lies
// on the cell's x 20, so its left edge is at -10 and the badge lands at 37 + 10 = 47. Code 3 gives
// 45, codes 1 and 2 give 46.
double CentreX(int code)
{
    double x = kBadgeX - (20 - kBonusSize / 2);
    if (code == 3)
        x -= 2;
    else if (code == 1 || code == 2)
        x -= 1;
    return x;
}

// Same sum for y: the top edge is at 21 - 30 = -9, so the centre is 46.
constexpr double kCentreY = kBadgeY - (21 - kBonusSize / 2);
constexpr double kRing = 11;

// Expects the origin at the badge's centre and must run before the icon's own shapes, which it
// would otherwise cover. The shadow disc is moved right and down and shows as a thin crescent; the
// white rim is 1.4 wide at radius 10.4, so it hides the edge of the gradient disc.
void Backing(cairo_t* cr, Rgb tint)
{
    cairo_arc(cr, 1.0, 1.3, kRing, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-3, -4, 1, 0, 0, kRing);
    AddStop(g, 0.0, Lighter(tint, 0.25), 0.92);
    AddStop(g, 1.0, Darker(tint, 0.35), 0.92);
    cairo_arc(cr, 0, 0, kRing, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, 0, 0, kRing - 0.6, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Runs from 0 to 7/8 and never reaches 1, so the step from pattern 7 back to 0 is as long as the
// others.
double Phase(int pattern) { return (pattern % kAnimFrames) / double(kAnimFrames); }
// Pattern 0 gives 0, pattern 2 gives 0.5, pattern 4 gives 1, and pattern 6 is back at 0.5.
double Pulse(int pattern) { return 0.5 - 0.5 * std::cos(2 * kPi * Phase(pattern)); } // 0..1..0

void Clock(cairo_t* cr, int pattern)
{
    Rgb blue = Hex(0x2F6FE8);
    Backing(cr, Hex(0x1F3B73));
    // bells
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, s * 5.2, -7.6, 2.4, 0, 2 * kPi);
        Source(cr, Hex(0xF5B823));
        cairo_fill_preserve(cr);
        Source(cr, Scale(Hex(0xF5B823), 0.45));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    PathFn face = [](cairo_t* c) { cairo_arc(c, 0, 0.6, 7.6, 0, 2 * kPi); };
    Body(cr, face, Hex(0xF4F7FF), -7.6, -7, 7.6, 8.2,
         BodyStyle{0.8, 1.0, 0.3, 1.6, 0.5, 0.6, false});
    Outline(cr, face, blue, 1.6);
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        cairo_move_to(cr, 5.6 * std::cos(a), 0.6 + 5.6 * std::sin(a));
        cairo_line_to(cr, 6.6 * std::cos(a), 0.6 + 6.6 * std::sin(a));
    }
    Source(cr, Hex(0x1F3B73));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The red hand starts at twelve o'clock, -90 degrees, and moves 45 degrees a pattern, so
    // pattern 2 points right. The dark hand stays still.
    double a = -kPi / 2 + 2 * kPi * Phase(pattern);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, 0.6);
    cairo_line_to(cr, 5.2 * std::cos(a), 0.6 + 5.2 * std::sin(a));
    Source(cr, Hex(0xE8333A));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0.6);
    cairo_line_to(cr, 3.4, 0.6 - 2.0);
    Source(cr, Hex(0x14213D));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The hub sets no colour: it takes the dark one still set from the hand.
    cairo_arc(cr, 0, 0.6, 1.1, 0, 2 * kPi);
    cairo_fill(cr);
}

void Money(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x6B4A12));
    // the coin turns about its upright axis
    double sx = std::max(0.22, std::abs(std::cos(kPi * Phase(pattern))));
    Rgb gold = Hex(0xF5C542);
    cairo_save(cr);
    if (sx < 0.999) {
        // the rim shows while the coin is turned
        cairo_save(cr);
        cairo_scale(cr, sx, 1);
        // Dividing by sx cancels the scale, so the rim stays 1.2 to the right however far the coin
        // is turned.
        cairo_arc(cr, 1.2 / sx, 0, 8.8, 0, 2 * kPi);
        cairo_restore(cr);
        Source(cr, Scale(gold, 0.6));
        cairo_fill(cr);
    }
    cairo_scale(cr, sx, 1);
    PathFn coin = [](cairo_t* c) { cairo_arc(c, 0, 0, 8.8, 0, 2 * kPi); };
    Body(cr, coin, gold, -8.8, -8.8, 8.8, 8.8, BodyStyle{0, 0, 0, 1.4, 0.7, 1.0, true});
    cairo_arc(cr, 0, 0, 6.6, 0, 2 * kPi);
    Source(cr, Scale(gold, 0.7), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    SetFont(cr, Face::SansBold, 11);
    DrawText(cr, 0.3, 4.0, "$", Align::Centre, Scale(gold, 0.45));
    cairo_restore(cr);
}

void Dinamit(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x5A1A12));
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);
    cairo_rotate(cr, -0.55);
    PathFn stick = [](cairo_t* c) { RoundedRectPath(c, -3.6, -6.5, 7.2, 13, 1.6); };
    Body(cr, stick, Hex(0xE8333A), -3.6, -6.5, 3.6, 6.5, BodyStyle{0.8, 1.0, 0.3, 1.3, 0.6, 1, true});
    for (double y : {-3.4, 3.4}) {
        cairo_rectangle(cr, -3.6, y - 0.8, 7.2, 1.6);
        Source(cr, Hex(0x6B3A1A), 0.85);
        cairo_fill(cr);
    }
    // fuse
    cairo_move_to(cr, 0, -6.5);
    cairo_curve_to(cr, 0.4, -8.2, 2.2, -8.0, 2.2, -9.6);
    Source(cr, Hex(0x3A2A1A));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the spark at the end of the fuse flickers
    double sx = 2.2 * std::cos(-0.55) + 9.6 * std::sin(-0.55);
    double sy = 1.5 + 2.2 * std::sin(-0.55) - 9.6 * std::cos(-0.55);
    // Flickers twice a loop between 0.3 and 1: patterns 0 to 3 give 0.65, 1, 0.65 and 0.3.
    double f = 0.65 + 0.35 * std::sin(2 * kPi * Phase(pattern) * 2);
    Glow(cr, sx, sy, 4.0 * f + 1, Hex(0xFFD24A), 0.95);
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, kPi / 4 * pattern);
    for (int i = 0; i < 4; ++i) {
        cairo_rotate(cr, kPi / 2);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 3.0 * f);
    }
    cairo_set_source_rgba(cr, 1, 1, 0.85, 1);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Ten corners 36 degrees apart, starting at the top and switching between the outer and inner
// radius, stored as x, y pairs.
void StarPath(cairo_t* cr, double outer, double inner)
{
    double pts[20];
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -kPi / 2 + kPi * i / 5;
        pts[2 * i] = r * std::cos(a);
        pts[2 * i + 1] = r * std::sin(a);
    }
    RoundedPolyPath(cr, pts, 10, 0.9);
}

void StarIcon(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x1F3B73));
    double s = 1.0 + 0.07 * Pulse(pattern);
    cairo_save(cr);
    cairo_translate(cr, 0, 0.5);
    // A fifth of a turn is enough for a whole loop, because a five-pointed star turned by 72
    // degrees looks the same.
    cairo_rotate(cr, 2 * kPi / 5 * Phase(pattern));
    cairo_scale(cr, s, s);
    PathFn star = [](cairo_t* c) { StarPath(c, 9.2, 4.0); };
    Body(cr, star, Hex(0xF5C542), -9, -9, 9, 9, BodyStyle{0.8, 1.0, 0.3, 1.3, 0.7, 1, true});
    cairo_restore(cr);
}

void BoltPath(cairo_t* cr)
{
    const double pts[] = {2.5, -9.5, -5.5, 1.2, -0.6, 1.2, -2.8, 9.5, 5.6, -1.6, 0.6, -1.6};
    RoundedPolyPath(cr, pts, 6, 0.5);
}

void Flash(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x14213D));
    double f = Pulse(pattern);
    // the row it sweeps: a streak from side to side
    cairo_pattern_t* g = cairo_pattern_create_linear(-kRing, 0, kRing, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.5, 0.8, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.7, 0.9, 1, 0.45 + 0.35 * f);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.5, 0.8, 1, 0);
    cairo_rectangle(cr, -kRing + 1, -2.2, 2 * kRing - 2, 4.4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The glow goes over the streak but under the bolt, so the bolt's edge stays sharp while the
    // light behind it pulses.
    Glow(cr, 0, 0, 8 + 2 * f, Hex(0xFFF0A0), 0.35 + 0.3 * f);
    Body(cr, BoltPath, Hex(0xFFE14A), -5.5, -9.5, 5.6, 9.5, BodyStyle{0.8, 1.0, 0.3, 1.2, 0.7, 1, true});
}

void EnergyBall(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x2A145A));
    double f = Pulse(pattern);
    // its column: a beam from top to bottom
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -kRing, 0, kRing);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.6, 0.5, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.75, 0.7, 1, 0.5 + 0.3 * f);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.6, 0.5, 1, 0);
    cairo_rectangle(cr, -2.2, -kRing + 1, 4.4, 2 * kRing - 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Glow(cr, 0, 0, 9.5 + 1.2 * f, Hex(0xB59BFF), 0.8);
    double r = 5.2 + 0.6 * f;
    cairo_pattern_t* orb = cairo_pattern_create_radial(-1.6, -1.8, 0.3, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(orb, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(orb, 0.4, 0.75, 0.85, 1, 1);
    cairo_pattern_add_color_stop_rgba(orb, 1.0, 0.42, 0.3, 0.95, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, orb);
    cairo_fill(cr);
    cairo_pattern_destroy(orb);
    // two sparks circle the orb
    for (int i = 0; i < 2; ++i) {
        // The sparks are half a turn apart. Squeezing y to 0.45 makes the circle look tilted:
        // pattern 0 puts them at x 7.5 and -7.5, pattern 2 at y 3.4 and -3.4.
        double a = 2 * kPi * Phase(pattern) + i * kPi;
        Glow(cr, 7.5 * std::cos(a), 7.5 * std::sin(a) * 0.45, 2.2, Rgb{1, 1, 1}, 0.9);
    }
}

void X2(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x8A3A0A));
    double s = 1.0 + 0.08 * Pulse(pattern);
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // The font must be set before the width is measured, or the text would be centred by another
    // font's width.
    SetFont(cr, Face::SansBoldOblique, 12.5);
    cairo_move_to(cr, -TextWidth(cr, "x2") / 2 - 0.5, 4.6);
    cairo_text_path(cr, "x2");
    Source(cr, Hex(0x4A1A00));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline is stroked first and the path kept; the fill then covers its inner half and
    // leaves 1.2 showing round the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -5, 0, 5);
    AddStop(g, 0, Hex(0xFFF3A0));
    AddStop(g, 1, Hex(0xF58A1F));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Rainbow(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x1F3B73));
    const unsigned bands[] = {0xE8333A, 0xF58A1F, 0xF2E14C, 0x2DBE4E, 0x3A86FF, 0x8A43D6};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 6; ++i) {
        // The bands are 1.35 apart but drawn 1.45 wide, so neighbours overlap a little and no
        // backing shows between them.
        double r = 8.4 - i * 1.35;
        cairo_arc(cr, 0, 3.5, r, kPi, 2 * kPi);
        Source(cr, Hex(bands[i]));
        cairo_set_line_width(cr, 1.45);
        cairo_stroke(cr);
    }
    // a glint runs along the arc
    double a = kPi + kPi * Phase(pattern);
    Glow(cr, 7.0 * std::cos(a), 3.5 + 7.0 * std::sin(a), 3.4, Rgb{1, 1, 1}, 0.9);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, s * 6.0, 4.8, 2.6, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
}

// Strokes an arc from a0 to a1 and puts a solid head on its end, both in the colour the caller has
// set. The head is built from the tangent and the radius at a1: its tip lies 3.6 beyond the arc's
// end, its wings 3 to either side, so the caller must leave a gap after a1.
void ArrowArc(cairo_t* cr, double a0, double a1, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, a0, a1);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    double ex = r * std::cos(a1), ey = r * std::sin(a1);
    double tx = -std::sin(a1), ty = std::cos(a1); // direction of travel
    double nx = std::cos(a1), ny = std::sin(a1);
    cairo_move_to(cr, ex + tx * 3.6, ey + ty * 3.6);
    cairo_line_to(cr, ex + nx * 3.0 - tx * 0.6, ey + ny * 3.0 - ty * 0.6);
    cairo_line_to(cr, ex - nx * 3.0 - tx * 0.6, ey - ny * 3.0 - ty * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Mix(cairo_t* cr, int pattern)
{
    Backing(cr, Hex(0x0F5A4A));
    cairo_save(cr);
    // Two arrows half a turn apart look the same after 180 degrees, so half a turn closes the
    // loop.
    cairo_rotate(cr, kPi * Phase(pattern));
    for (int i = 0; i < 2; ++i) {
        double a0 = i * kPi + 0.35, a1 = i * kPi + kPi - 0.55;
        cairo_save(cr);
        cairo_translate(cr, 0.5, 0.7);
        Source(cr, Hex(0x04201A), 0.6);
        ArrowArc(cr, a0, a1, 6.2);
        cairo_restore(cr);
        Source(cr, Hex(0xCFFFF0));
        ArrowArc(cr, a0, a1, 6.2);
    }
    cairo_restore(cr);
}

} // namespace

// Reads the table without a range check; the code must be 1 to 9.
const char* BonusName(int code) { return kBonusNames[code]; }

// The save and restore pair keeps the move, the scale and the icons' line caps, fonts and colours
// from reaching the caller. An unknown code draws nothing.
void DrawBonus(cairo_t* cr, int code, int pattern)
{
    cairo_save(cr);
    cairo_translate(cr, CentreX(code), kCentreY);
    cairo_scale(cr, kBadgeScale, kBadgeScale);
    switch (code) {
    case 1: Clock(cr, pattern); break;
    case 2: Money(cr, pattern); break;
    case 3: Dinamit(cr, pattern); break;
    case 4: StarIcon(cr, pattern); break;
    case 5: Flash(cr, pattern); break;
    case 6: EnergyBall(cr, pattern); break;
    case 7: X2(cr, pattern); break;
    case 8: Rainbow(cr, pattern); break;
    case 9: Mix(cr, pattern); break;
    default: break;
    }
    cairo_restore(cr);
}

void AddBonuses(std::vector<ArtPicture>& out)
{
    // The lambda copies code, as it is called after the loop has ended.
    for (int code = 1; code <= kBonusKinds; ++code)
        out.push_back({kBonusNames[code], "data", kBonusSize, kBonusSize, kAnimFrames,
                       [code](cairo_t* cr, int p) { DrawBonus(cr, code, p); }});
}

} // namespace vosk::assets::art
