/*
 * Draws the hero's head, eyes and mouth and the four monsters' heads, eyes and mouths, and
 * registers each part as its own picture so that the game can move it apart from the rest. Heads
 * are drawn in screen coordinates, where the parts meet, and a transform built from the sprite's
 * frame carries them into the picture. Eyes and mouths are drawn straight in their own small
 * pictures, except the far eye's white, which must line up with a hole cut in the head. Mouth
 * pictures hold seven moods, each a column in tables of curve, opening and width.
 */
#include "assetc/art/Characters.h"

#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

const Rgb kSkin = Hex(0x6CCFB8);
const Rgb kIris = Hex(0x2B5BA8);

// Where the game puts the hero's parts when the head rests at X -137.
const SpriteFrame kHeadFrame{-137, 25, 440, 420, 0.55, 0.55};
// Centred on the back eye: 149 + 38 / 2 = 168 and 205 + 62 / 2 = 236. At scale 0.5 it covers 19 x
// 31 px, 1 px more than the socket on each side, so no gap shows at the hole's edge.
const SpriteFrame kPupilFrame{149, 205, 38, 62, 0.5, 0.5};
// Screen positions, like the rest of the head's numbers.
constexpr double kFrontEyeX = 144, kFrontEyeY = 230;
constexpr double kBackEyeX = 168, kBackEyeY = 236;
// Half sizes of the hole in the head. They must stay below 9.5 and 15.5, half of what the white
// behind it covers.
constexpr double kSocketRx = 8.5, kSocketRy = 14.5;

// One shared monster mouth, drawn at 0.7 or 1.0 by the game.
constexpr int kMouthW = 150, kMouthH = 142;

} // namespace

// Undoes the placing of a sprite that is scaled about its centre, so later drawing can use screen
// coordinates. Cairo applies the calls to a point in reverse: subtract the frame's centre, divide
// by the scale, add the picture's centre. For the head the front eye's x 144 becomes (144 - 83) /
// 0.55 + 220, about 331. Both scales must be nonzero.
void MapScreenToPicture(cairo_t* cr, const SpriteFrame& f)
{
    cairo_translate(cr, f.w / 2, f.h / 2);
    cairo_scale(cr, 1 / f.sx, 1 / f.sy);
    cairo_translate(cr, -(f.x + f.w / 2), -(f.y + f.h / 2));
}

// Paints a soft shadow, then the ball, then a dark rim, each with a fresh ellipse because a fill
// or stroke uses the path up. The gradient's bright point lies up and to the left of the centre,
// which makes the flat ellipse look round. Only the rim takes the caller's colour, darkened to
// 0.45.
void DrawEyeWhite(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb rim)
{
    EllipsePath(cr, cx + 0.8, cy + 1.2, rx, ry);
    cairo_set_source_rgba(cr, 0.02, 0.05, 0.08, 0.25);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.35, 0.5,
                                                     cx, cy, std::max(rx, ry) * 1.05);
    AddStop(g, 0.0, Rgb{1, 1, 1});
    AddStop(g, 0.7, Hex(0xEEF3F8));
    AddStop(g, 1.0, Hex(0xB8C6D4));
    EllipsePath(cr, cx, cy, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    EllipsePath(cr, cx, cy, rx, ry);
    Source(cr, Scale(rim, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// look is the direction of the gaze in radians, 0 along +x and pi / 2 down the picture. The black
// pupil moves 0.22 r that way; with its own radius of 0.52 r it reaches 0.74 r and stays inside
// the iris.
void DrawIris(cairo_t* cr, double cx, double cy, double r, Rgb iris, double look)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    AddStop(g, 0.0, Lighter(iris, 0.35));
    AddStop(g, 0.75, iris);
    AddStop(g, 1.0, Scale(iris, 0.5));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    double px = cx + std::cos(look) * r * 0.22, py = cy + std::sin(look) * r * 0.22;
    cairo_arc(cr, px, py, r * 0.52, 0, 2 * kPi);
    Source(cr, Hex(0x0A0E18));
    cairo_fill(cr);
    // the catchlight sits on the turning centre, so it stays put as the eye turns
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// mood must be 0 to 6, as it indexes the tables unchecked. k scales all lengths about (cx, cy).
// Moods 0, 1 and 6 have an opening above 0 and get lips, teeth and a tongue; 2 to 5 are a single
// line.
void DrawVoskMouth(cairo_t* cr, double cx, double cy, double k, int mood)
{
    const double smile[7] = {1.0, 0.8, 0.6, 0.3, 0.05, -0.3, -0.6};
    const double open[7] = {1.0, 0.55, 0.0, 0.0, 0.0, 0.0, 0.18};
    const double halfW[7] = {34, 32, 30, 26, 22, 22, 26};
    double s = smile[mood], o = open[mood], hw = halfW[mood];
    // A positive smile lifts the corners and lowers the middle, a negative one does the reverse.
    // With s = 1 and k = 1 the corners lie 10 above cy and the middle 9 below it.
    double cornerY = cy - s * 10 * k, midY = cy + s * 9 * k;
    double lx = cx - hw * k, rx = cx + hw * k;
    Rgb lip = Scale(kSkin, 0.38);
    if (o > 0) {
        // This is a control height, not the lip's lowest point: the curve goes only three quarters
        // of the way from the corners. In the 80 px picture mood 0 has corners at 25.7 and lowY at
        // 90, so the lip ends near 74.
        double lowY = midY + o * 26 * k;
        auto mouthPath = [&](cairo_t* c) {
            cairo_move_to(c, lx, cornerY);
            cairo_curve_to(c, cx - hw * 0.5 * k, midY - 2 * k, cx + hw * 0.5 * k, midY - 2 * k, rx, cornerY);
            cairo_curve_to(c, cx + hw * 0.6 * k, lowY, cx - hw * 0.6 * k, lowY, lx, cornerY);
            cairo_close_path(c);
        };
        mouthPath(cr);
        Source(cr, Hex(0x5A1A2A));
        cairo_fill(cr);
        cairo_save(cr);
        // The fill has used the path up, so it is built again for the clip, and once more for the
        // lip line after the restore has lifted the clip.
        mouthPath(cr);
        cairo_clip(cr);
        // teeth under the upper lip and the tongue below
        cairo_rectangle(cr, lx, midY - 12 * k, 2 * hw * k, 7 * k + 5 * k * o);
        Source(cr, Hex(0xF8F8F0));
        cairo_fill(cr);
        EllipsePath(cr, cx + 3 * k, lowY - 2 * k, hw * 0.55 * k, 11 * k * o + 3 * k);
        Source(cr, Hex(0xE8708A));
        cairo_fill(cr);
        cairo_restore(cr);
        mouthPath(cr);
        Source(cr, lip);
        cairo_set_line_width(cr, 2.2 * k);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, lx, cornerY);
        cairo_curve_to(cr, cx - hw * 0.5 * k, midY + s * 4 * k, cx + hw * 0.5 * k, midY + s * 4 * k, rx,
                       cornerY);
        Source(cr, lip);
        cairo_set_line_width(cr, 3.2 * k);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // the lower lip's soft light
        cairo_move_to(cr, cx - hw * 0.45 * k, midY + s * 3 * k + 4 * k);
        cairo_curve_to(cr, cx - hw * 0.2 * k, midY + s * 5 * k + 5 * k, cx + hw * 0.2 * k,
                       midY + s * 5 * k + 5 * k, cx + hw * 0.45 * k, midY + s * 3 * k + 4 * k);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_set_line_width(cr, 1.6 * k);
        cairo_stroke(cr);
    }
    // dimples at the corners
    for (double x : {lx, rx}) {
        // Dimples point away from the mouth's centre; the sign of s turns them over with the
        // corners.
        double dir = x < cx ? -1 : 1;
        cairo_move_to(cr, x + dir * 1 * k, cornerY - 3 * k * (s >= 0 ? 1 : -1));
        cairo_line_to(cr, x + dir * 3 * k, cornerY + 2 * k * (s >= 0 ? 1 : -1));
        Source(cr, lip, 0.7);
        cairo_set_line_width(cr, 1.8 * k);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Works in screen coordinates, so the caller sets the transform first. The order is back to front:
// collar, head, skin marks, headset, brows, nose, eyes. openSocket cuts the back eye out of the
// picture; without it the skin stays there, and the outline and lid are drawn either way.
void DrawVoskHead(cairo_t* cr, bool openSocket)
{
    // the collar of his suit
    PathFn collar = [](cairo_t* c) { EllipsePath(c, 80, 332, 74, 14); };
    Body(cr, collar, Hex(0x5A667C), 6, 318, 154, 346, BodyStyle{2, 2, 0.3, 1.5, 0.5, 1, true});
    EllipsePath(cr, 80, 329, 64, 8);
    Source(cr, Hex(0x3A86FF), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // the head
    PathFn head = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 84, 126);
        cairo_curve_to(c, 160, 124, 198, 180, 196, 236);
        cairo_curve_to(c, 194, 290, 150, 330, 84, 330);
        cairo_curve_to(c, 10, 330, -32, 286, -32, 226);
        cairo_curve_to(c, -32, 166, 14, 128, 84, 126);
        cairo_close_path(c);
    };
    Body(cr, head, kSkin, -32, 126, 196, 330, BodyStyle{3, 3, 0.35, 1.5, 0.0, 1.0, false});
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip holds the marks inside the head. The rim light needs it: its centre at x 200 lies
    // beyond the head's edge at 196, so only its inner part may show.
    head(cr);
    cairo_clip(cr);
    // a rim of light on his far cheek from the board's glow
    Glow(cr, 200, 250, 40, Hex(0xBFF5E8), 0.35);
    // freckles and spots on the crown
    for (auto [x, y, r] : {std::tuple{40.0, 160.0, 5.0}, {66.0, 146.0, 3.5}, {18.0, 186.0, 3.0},
                           {96.0, 150.0, 2.5}, {2.0, 214.0, 4.0}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        Source(cr, Scale(kSkin, 0.78), 0.6);
        cairo_fill(cr);
    }
    // cheek
    Glow(cr, 118, 276, 22, Hex(0xFF8FA8), 0.45);
    Glow(cr, 186, 276, 9, Hex(0xFF8FA8), 0.35);
    cairo_restore(cr);
    Gloss(cr, 38, 168, 40, 26, 0.55);
    // the headset over his ear
    Body(cr, [](cairo_t* c) { EllipsePath(c, 14, 244, 15, 22); }, Hex(0x7A879E), -1, 222, 29, 266,
         BodyStyle{2, 2, 0.3, 1.5, 0.6, 1, true});
    EllipsePath(cr, 14, 244, 8, 13);
    Source(cr, Hex(0x3A86FF), 0.9);
    cairo_fill(cr);
    cairo_move_to(cr, 8, 224);
    cairo_curve_to(cr, 4, 190, 6, 160, 14, 138);
    Source(cr, Hex(0x4A566C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Glow(cr, 14, 136, 9, Hex(0xF28C28), 0.9);
    cairo_arc(cr, 14, 136, 3.5, 0, 2 * kPi);
    Source(cr, Hex(0xFFD080));
    cairo_fill(cr);
    // brows, a little raised: good-natured
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 124, 202);
    cairo_curve_to(cr, 134, 192, 152, 191, 161, 198);
    cairo_move_to(cr, 164, 211);
    cairo_curve_to(cr, 168, 206, 174, 206, 178, 210);
    Source(cr, Scale(kSkin, 0.4));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // nose, turned towards the board
    Body(cr, [](cairo_t* c) { EllipsePath(c, 180, 258, 10, 8); }, Lighter(kSkin, 0.08), 170, 250,
         190, 266, BodyStyle{1.5, 1.5, 0.3, 1.3, 0.6, 1, true});
    // the front eye's white (its iris is a separate sprite drawn above the head)
    DrawEyeWhite(cr, kFrontEyeX, kFrontEyeY, 15.5, 19, kSkin);
    // Angles between pi and 2 pi lie on the upper side, as y grows downwards, so this is the upper
    // lid.
    cairo_arc(cr, kFrontEyeX, kFrontEyeY + 2, 18.5, kPi * 1.12, kPi * 1.9);
    Source(cr, Scale(kSkin, 0.55));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // the back eye: an open socket through which the white and the iris behind show
    if (openSocket) {
        cairo_save(cr);
        EllipsePath(cr, kBackEyeX, kBackEyeY, kSocketRx, kSocketRy);
        // The clear operator erases to transparent whatever was painted before, so the hole must
        // come after the skin. It is set between save and restore, or the outline and lid below
        // would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The ring is a little larger than the hole and 1.6 wide, so it covers the cut edge.
    EllipsePath(cr, kBackEyeX, kBackEyeY, kSocketRx + 0.6, kSocketRy + 0.6);
    Source(cr, Scale(kSkin, 0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, kBackEyeX, kBackEyeY + 2, kSocketRy, kPi * 1.25, kPi * 1.75);
    Source(cr, Scale(kSkin, 0.55));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

namespace {

// ---- the four monsters, at rest (each slid in 311.75 px from its start) ----

constexpr double kSlide = 311.75;

// One monster's placing and eye measures. Positions are screen coordinates at rest, shared by the
// head's transform and its drawing; irisR is used unscaled in the eye's own picture.
struct MonsterLook {
    SpriteFrame frame;
    double e1x, e1y, e1rx, e1ry; // eye whites around the eye centres
    double e0x, e0y, e0rx, e0ry;
    double irisR;
    Rgb iris;
};

// Indexed by kind - 1. The slide is taken off x only: the first eye of kind 1 comes to 1017 -
// 311.75 = 705.25. Frame and eyes must be shifted alike, or the eyes would leave the face.
const MonsterLook kMonster[4] = {
    {{712 - kSlide, 53, 560, 480, 0.6, 0.6}, 1017 - kSlide, 248, 15, 13.5, 965 - kSlide, 288, 15, 13.5, 6.5,
     Hex(0xD94A3A)},
    {{695 - kSlide, 69, 560, 440, 0.68, 0.68}, 1014 - kSlide, 237, 18, 15.5, 943 - kSlide, 295, 19, 17.5, 7.5,
     Hex(0x1E5F74)},
    {{812 - kSlide, 132, 320, 300, 1.0, 1.0}, 1007 - kSlide, 211, 29, 22, 913 - kSlide, 264, 16.5, 14, 8.5,
     Hex(0x3FB8E8)},
    {{705 - kSlide, 89, 540, 380, 0.63, 0.63}, 945 - kSlide, 222, 15, 15, 922 - kSlide, 250, 13, 12, 6,
     Hex(0xF5B823)},
};

void Brow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Source(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Monster1(cairo_t* cr, const MonsterLook& m)
{
    // a lumpy rock of the violet planet, with sand-coloured craters
    Rgb violet = Hex(0x6B5B95), sand = Hex(0xD9B77E);
    // Ten corners as x, y pairs; their extremes are the box 612, 168 to 830, 396 given to Body
    // below.
    const double rock[] = {640, 200, 690, 172, 760, 168, 812, 200, 830, 290, 806, 372,
                           730, 396, 650, 380, 612, 320, 616, 250};
    PathFn body = [&](cairo_t* c) { RoundedPolyPath(c, rock, 10, 34); };
    // two horn rocks
    for (auto [x, s] : {std::pair{680.0, -1.0}, {760.0, 1.0}}) {
        // s is -1 or 1 and leans the tip outwards by 8. Horns are painted before the rock, which
        // then covers their feet.
        const double horn[] = {x - 14, 190, x + s * 8, 140, x + 16, 186};
        Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, horn, 3, 6); }, sand, x - 14, 140, x + 16, 190);
    }
    Body(cr, body, violet, 612, 168, 830, 396, BodyStyle{3, 3, 0.35, 1.5, 0.6, 1.1, true});
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    for (auto [x, y, r] : {std::tuple{770.0, 230.0, 13.0}, {640.0, 240.0, 8.0}, {780.0, 340.0, 10.0},
                           {700.0, 360.0, 7.0}, {745.0, 195.0, 6.0}}) {
        EllipsePath(cr, x, y, r, r * 0.8);
        Source(cr, Scale(sand, 0.85), 0.75);
        cairo_fill(cr);
        // A smaller, darker ellipse moved right and down inside each crater gives it depth.
        EllipsePath(cr, x + 1, y + 1.5, r * 0.7, r * 0.5);
        Source(cr, Scale(violet, 0.6), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    DrawEyeWhite(cr, m.e1x, m.e1y, m.e1rx, m.e1ry, violet);
    DrawEyeWhite(cr, m.e0x, m.e0y, m.e0rx, m.e0ry, violet);
    Rgb brow = Scale(violet, 0.4);
    Brow(cr, m.e1x - 18, m.e1y - 22, m.e1x + 14, m.e1y - 16, brow, 5);
    Brow(cr, m.e0x - 16, m.e0y - 14, m.e0x + 14, m.e0y - 22, brow, 5);
}

void Monster2(cairo_t* cr, const MonsterLook& m)
{
    // a shaggy ice beast with an icicle crown
    Rgb ice = Hex(0x7FC8E8), teal = Hex(0x1E5F74);
    for (int i = 0; i < 6; ++i) {
        // Tips alternate between 148 and 166. The feet at 200 are hidden by the body, which is
        // painted afterwards.
        double x = 640 + i * 30, tip = 148 + (i % 2) * 18;
        const double icicle[] = {x - 12, 200, x, tip, x + 12, 200};
        Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, icicle, 3, 3); }, Lighter(ice, 0.35), x - 12,
             tip, x + 12, 200, BodyStyle{1.5, 1.5, 0.3, 1.3, 0.7, 1, true});
    }
    PathFn body = [&](cairo_t* c) {
        // a fringe of fur tufts round a big oval
        int n = 28;
        double cx = 722, cy = 292, rx = 118, ry = 112;
        // Corners alternate between 1.08 and 1.0 of the oval, and the curves between them bulge to
        // about 1.1. i runs up to n so that the last corner meets the first; this needs an even n,
        // or the two would have different radii.
        for (int i = 0; i <= n; ++i) {
            double a = 2 * kPi * i / n;
            double r = (i % 2) ? 1.0 : 1.08;
            double x = cx + rx * r * std::cos(a), y = cy + ry * r * std::sin(a);
            if (i == 0)
                cairo_move_to(c, x, y);
            else {
                double am = 2 * kPi * (i - 0.5) / n;
                cairo_curve_to(c, cx + rx * 1.1 * std::cos(am - 0.05), cy + ry * 1.1 * std::sin(am - 0.05),
                               cx + rx * 1.1 * std::cos(am + 0.05), cy + ry * 1.1 * std::sin(am + 0.05), x, y);
            }
        }
        cairo_close_path(c);
    };
    Body(cr, body, ice, 604, 180, 840, 404, BodyStyle{3, 3, 0.35, 1.5, 0.6, 1.1, true});
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // a darker teal muzzle round the mouth
    EllipsePath(cr, 716, 318, 78, 56);
    Source(cr, Mix(ice, teal, 0.45), 0.55);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        // Scatters the fur strokes by remainders instead of random numbers, so the picture is the
        // same on each run. For i = 5, 185 % 170 gives x 655 and 265 % 170 gives y 305.
        double x = 640 + (i * 37) % 170, y = 210 + (i * 53) % 170;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 5, y + 9);
    }
    Source(cr, teal, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    DrawEyeWhite(cr, m.e1x, m.e1y, m.e1rx, m.e1ry, teal);
    DrawEyeWhite(cr, m.e0x, m.e0y, m.e0rx, m.e0ry, teal);
    Rgb brow = Scale(teal, 0.6);
    Brow(cr, m.e1x - 20, m.e1y - 26, m.e1x + 16, m.e1y - 20, brow, 6);
    Brow(cr, m.e0x - 18, m.e0y - 20, m.e0x + 18, m.e0y - 28, brow, 6);
}

void Monster3(cairo_t* cr, const MonsterLook& m)
{
    // a rusty brass robot of the derelict station, its small eye on a periscope arm
    Rgb brass = Hex(0xC89B4B), rust = Hex(0x8C3B2A);
    // the arm to the small eye
    cairo_move_to(cr, 660, 300);
    // The arm ends just beside the small eye's centre, where the cup drawn later hides it. Its
    // other end starts 20 px inside the body, which covers that too.
    cairo_curve_to(cr, 640, 300, 618, 292, m.e0x + 6, m.e0y + 10);
    Source(cr, Scale(brass, 0.45));
    cairo_set_line_width(cr, 10);
    // The wide dark stroke keeps its path for the narrower bright one, leaving an edge of 2 px on
    // each side.
    cairo_stroke_preserve(cr);
    Source(cr, brass);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // antenna
    cairo_move_to(cr, 730, 170);
    cairo_line_to(cr, 742, 140);
    Source(cr, Scale(brass, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Glow(cr, 742, 140, 10, Hex(0xFF6A3A), 0.9);
    PathFn body = [](cairo_t* c) { RoundedRectPath(c, 640, 166, 180, 248, 40); };
    Body(cr, body, brass, 640, 166, 820, 414, BodyStyle{3, 3, 0.35, 1.5, 0.6, 1.1, true});
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    for (auto [x, y, rx, ry] : {std::tuple{790.0, 380.0, 30.0, 22.0}, {660.0, 200.0, 16.0, 12.0},
                                {770.0, 260.0, 10.0, 14.0}}) {
        EllipsePath(cr, x, y, rx, ry);
        Source(cr, rust, 0.55);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 640, 248);
    cairo_line_to(cr, 820, 248);
    Source(cr, Scale(brass, 0.5), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Each rivet sits 16 px in from both edges. That is about 34 px from the centre of the rounded
    // corner, so with its radius of 3.5 it stays within the corner's 40.
    for (double x : {656.0, 804.0})
        for (double y : {182.0, 398.0})
            Rivet(cr, x, y, 3.5);
    // the lens bezel round the big eye, and the small eye's cup
    Body(cr, [&](cairo_t* c) { EllipsePath(c, m.e1x, m.e1y, m.e1rx + 7, m.e1ry + 7); }, Hex(0x9AA6B8),
         m.e1x - m.e1rx - 7, m.e1y - m.e1ry - 7, m.e1x + m.e1rx + 7, m.e1y + m.e1ry + 7);
    Body(cr, [&](cairo_t* c) { EllipsePath(c, m.e0x, m.e0y, m.e0rx + 5, m.e0ry + 5); }, brass,
         m.e0x - m.e0rx - 5, m.e0y - m.e0ry - 5, m.e0x + m.e0rx + 5, m.e0y + m.e0ry + 5);
    // The whites go on after the bezel and cup, which are 7 and 5 px larger, so a ring of metal
    // stays visible round each eye.
    DrawEyeWhite(cr, m.e1x, m.e1y, m.e1rx, m.e1ry, Hex(0x9AA6B8));
    DrawEyeWhite(cr, m.e0x, m.e0y, m.e0rx, m.e0ry, brass);
}

void Monster4(cairo_t* cr, const MonsterLook& m)
{
    // a grumpy furnace of the engine hall with a chimney and ember cracks
    Rgb steel = Hex(0x5A6470), ember = Hex(0xF28C28);
    // the chimney, glowing at its mouth
    Body(cr, [](cairo_t* c) { RoundedRectPath(c, 752, 164, 30, 40, 5); }, steel, 752, 164, 782, 204);
    // The ember goes on the chimney before the body is painted, so the body can cover the
    // chimney's foot.
    EllipsePath(cr, 767, 168, 11, 3);
    Source(cr, ember);
    cairo_fill(cr);
    PathFn body = [](cairo_t* c) {
        cairo_move_to(c, 660, 186);
        cairo_curve_to(c, 720, 166, 800, 170, 828, 200);
        cairo_line_to(c, 830, 392);
        cairo_curve_to(c, 760, 400, 660, 400, 612, 380);
        cairo_curve_to(c, 590, 330, 586, 240, 660, 186);
        cairo_close_path(c);
    };
    Body(cr, body, steel, 590, 170, 830, 396, BodyStyle{3, 3, 0.35, 1.5, 0.6, 1.1, true});
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // the fire door under the mouth glows
    Glow(cr, 700, 360, 70, ember, 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 780, 220); cairo_line_to(cr, 770, 250); cairo_line_to(cr, 786, 270);
    cairo_move_to(cr, 620, 330); cairo_line_to(cr, 640, 345); cairo_line_to(cr, 632, 368);
    cairo_move_to(cr, 800, 320); cairo_line_to(cr, 784, 344);
    Source(cr, ember, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y : {300.0, 390.0}) {
        cairo_move_to(cr, 590, y);
        cairo_line_to(cr, 830, y + 6);
    }
    Source(cr, Scale(steel, 0.5), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the fire door the mouth opens in
    RoundedRectPath(cr, 632, 246, 104, 72, 14);
    Source(cr, Scale(steel, 0.55));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (double x : {640.0, 728.0})
        for (double y : {254.0, 310.0})
            Rivet(cr, x, y, 3);
    // a pressure gauge on its cheek
    Body(cr, [](cairo_t* c) { cairo_arc(c, 790, 250, 16, 0, 2 * kPi); }, Hex(0xE8EEF8), 774, 234, 806, 266);
    cairo_move_to(cr, 790, 250);
    cairo_line_to(cr, 800, 240);
    Source(cr, Hex(0xE8333A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // heavy, sooty lids over grumpy eyes
    for (auto [x, y, rx, ry] : {std::tuple{m.e1x, m.e1y, m.e1rx, m.e1ry}, {m.e0x, m.e0y, m.e0rx, m.e0ry}}) {
        // Painted 4 px larger than the eye, so a sooty ring is left once the white covers the
        // middle.
        EllipsePath(cr, x, y, rx + 4, ry + 4);
        Source(cr, Scale(steel, 0.6));
        cairo_fill(cr);
        DrawEyeWhite(cr, x, y, rx, ry, steel);
        cairo_save(cr);
        // The lid is a plain rectangle; clipping it to the eye gives it the round upper edge. It
        // starts 1 px above the eye, so with ry 15 its 4.5 px cover the top 3.5.
        EllipsePath(cr, x, y, rx + 0.5, ry + 0.5);
        cairo_clip(cr);
        cairo_rectangle(cr, x - rx - 1, y - ry - 1, 2 * rx + 2, ry * 0.3);
        Source(cr, Scale(steel, 0.8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Rgb brow = Hex(0x2A3038);
    Brow(cr, m.e1x - 16, m.e1y - 24, m.e1x + 18, m.e1y - 15, brow, 6);
    Brow(cr, m.e0x - 15, m.e0y - 16, m.e0x + 13, m.e0y - 23, brow, 6);
}

// kind must be 1 to 4: the table is read before the switch. The transform is set once here, so the
// four drawing functions use screen coordinates directly.
void MonsterHead(cairo_t* cr, int kind)
{
    const MonsterLook& m = kMonster[kind - 1];
    cairo_save(cr);
    MapScreenToPicture(cr, m.frame);
    switch (kind) {
    case 1: Monster1(cr, m); break;
    case 2: Monster2(cr, m); break;
    case 3: Monster3(cr, m); break;
    case 4: Monster4(cr, m); break;
    }
    cairo_restore(cr);
}

// Mouth moods: 0 angriest .. 6 most defeated.
void MonsterMouth(cairo_t* cr, int mood)
{
    const double cx = kMouthW / 2.0, cy = kMouthH / 2.0;
    const double hw[7] = {52, 50, 44, 40, 30, 40, 48};
    const double curve[7] = {-0.2, -0.35, -0.55, 0.0, -0.3, -0.7, -1.0}; // corners down < 0
    const double open[7] = {1.0, 0.45, 0.3, 0.0, 0.35, 0.55, 0.7};
    double w = hw[mood], c = curve[mood], o = open[mood];
    // A negative curve lowers the corners and raises the middle. Mood 0 gives corners at 71 + 3.2
    // = 74.2, topY 63 and lowY 111.8. topY and lowY are control heights that the lips approach but
    // don't reach.
    double cornerY = cy - c * 16, topY = cy + c * 10 - 6 * o, lowY = cy + 8 + o * 34 + c * 6;
    Rgb lip = Hex(0x2A0E1A);
    auto path = [&](cairo_t* k) {
        cairo_move_to(k, cx - w, cornerY);
        if (mood == 3) {
            // a wavy, undecided line
            cairo_curve_to(k, cx - w / 2, cornerY - 10, cx - w / 4, cornerY + 10, cx, cornerY);
            cairo_curve_to(k, cx + w / 4, cornerY - 10, cx + w / 2, cornerY + 10, cx + w, cornerY);
        } else {
            cairo_curve_to(k, cx - w / 2, topY, cx + w / 2, topY, cx + w, cornerY);
        }
        // Only mood 3 has no opening. Its path stays a single open line, and the code below takes
        // the closed-mouth branch.
        if (o > 0)
            cairo_curve_to(k, cx + w * 0.6, lowY, cx - w * 0.6, lowY, cx - w, cornerY);
    };
    if (o > 0) {
        path(cr);
        cairo_close_path(cr);
        Source(cr, Hex(0x4A0E1E));
        cairo_fill(cr);
        cairo_save(cr);
        path(cr);
        cairo_close_path(cr);
        cairo_clip(cr);
        if (mood <= 2) {
            // fangs: a jagged row above, a few below when wide open
            int n = mood == 0 ? 7 : 5;
            for (int i = 0; i < n; ++i) {
                // Splits the mouth's width into n equal slots and centres a fang in each. Mood 0
                // has 7 slots of 14.9 px, so the first fang is at x 30.4. A fang fills 0.8 of its
                // slot, which leaves gaps.
                double x = cx - w + (i + 0.5) * 2 * w / n;
                // The roots start above the lip and the clip cuts them off, so the fangs seem to
                // grow from its curve.
                cairo_move_to(cr, x - w / n * 0.8, topY - 10);
                cairo_line_to(cr, x, topY + 12 + (mood == 0 ? 6 : 2));
                cairo_line_to(cr, x + w / n * 0.8, topY - 10);
                cairo_close_path(cr);
            }
            if (mood == 0)
                for (int i = 0; i < 4; ++i) {
                    double x = cx - w * 0.6 + i * w * 0.4;
                    cairo_move_to(cr, x - 7, lowY + 4);
                    cairo_line_to(cr, x, lowY - 16);
                    cairo_line_to(cr, x + 7, lowY + 4);
                    cairo_close_path(cr);
                }
            Source(cr, Hex(0xFFF6DC));
            cairo_fill(cr);
        } else {
            // the tongue of a beaten monster
            EllipsePath(cr, cx + 6, lowY, w * 0.45, 14 + 10 * o);
            Source(cr, Hex(0xE86A8A));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // The lip is stroked after the restore: inside the clip only half of its width would show.
        // It also covers the cut edges of fangs and tongue.
        path(cr);
        cairo_close_path(cr);
        Source(cr, lip);
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        if (mood >= 5) {
            // a bead of sweat: it is going badly for the monster
            double sx = cx + w + 4, sy = cornerY - 30;
            cairo_move_to(cr, sx, sy - 12);
            cairo_curve_to(cr, sx + 9, sy, sx + 7, sy + 8, sx, sy + 8);
            cairo_curve_to(cr, sx - 7, sy + 8, sx - 9, sy, sx, sy - 12);
            Source(cr, Hex(0xBFEFFF));
            cairo_fill_preserve(cr);
            Source(cr, Hex(0x1E5F74));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        if (mood == 6) {
            // the tongue hangs out over the lip
            EllipsePath(cr, cx + 10, lowY + 4, 14, 12);
            Source(cr, Hex(0xE86A8A));
            cairo_fill_preserve(cr);
            Source(cr, lip);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    } else {
        path(cr);
        Source(cr, lip);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // one fang pokes out
        cairo_move_to(cr, cx + w * 0.35 - 6, cornerY + 1);
        cairo_line_to(cr, cx + w * 0.35, cornerY + 14);
        cairo_line_to(cr, cx + w * 0.35 + 6, cornerY + 1);
        cairo_close_path(cr);
        Source(cr, Hex(0xFFF6DC));
        cairo_fill_preserve(cr);
        Source(cr, lip);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Kinds 1, 3 and 4 look along -x in their picture; kind 2 along +y (the game turns it so).
void MonsterEye(cairo_t* cr, int kind)
{
    const MonsterLook& m = kMonster[kind - 1];
    // The diameter plus 2, rounded up: radius 6.5 gives 15, with the iris centred at 7.5 and at
    // least 1 px free around it.
    double s = std::ceil(m.irisR * 2 + 2);
    DrawIris(cr, s / 2, s / 2, m.irisR, m.iris, kind == 2 ? kPi / 2 : kPi);
}

// Must give the same size as the sum in MonsterEye, or the iris would sit off the picture's centre
// and wobble as the eye turns.
int MonsterEyeSize(int kind) { return int(std::ceil(kMonster[kind - 1].irisR * 2 + 2)); }

} // namespace

// Appends the hero's parts, then a head and an eye for each monster, then the shared monster
// mouth. Sizes come from the frames, so a changed frame changes the picture and its transform
// together.
void AddCharacters(std::vector<ArtPicture>& out)
{
    out.push_back({"vosk.head", "gdata", int(kHeadFrame.w), int(kHeadFrame.h), 1, [](cairo_t* cr, int) {
                       MapScreenToPicture(cr, kHeadFrame);
                       DrawVoskHead(cr, true);
                   }});
    // The white of the far eye, seen through the head's socket from behind.
    out.push_back({"vosk.pupil", "gdata", int(kPupilFrame.w), int(kPupilFrame.h), 1, [](cairo_t* cr, int) {
                       MapScreenToPicture(cr, kPupilFrame);
                       // Larger than the area the sprite covers, so the picture is filled to its
                       // edges; the socket in the head gives the eye its shape.
                       cairo_rectangle(cr, 150, 200, 40, 60);
                       cairo_pattern_t* g = cairo_pattern_create_radial(kBackEyeX - 2, kBackEyeY - 4, 1,
                                                                        kBackEyeX, kBackEyeY, 16);
                       AddStop(g, 0, Rgb{1, 1, 1});
                       AddStop(g, 0.6, Hex(0xE8EEF4));
                       AddStop(g, 1, Hex(0x9AAABB));
                       cairo_set_source(cr, g);
                       cairo_fill(cr);
                       cairo_pattern_destroy(g);
                   }});
    // The iris looks along +x; the game draws it upside down (scale 0.75, -0.75) and turns it.
    out.push_back({"vosk.eye", "gdata", 24, 24, 1,
                   [](cairo_t* cr, int) { DrawIris(cr, 12, 12, 10.5, kIris, 0); }});
    // One pattern per mood. The factor 1 / 0.7 widens mood 0 from a half width of 34 to about
    // 48.6, which leaves room for the dimples within 74.
    out.push_back({"vosk.mouth", "gdata", 148, 80, 7, [](cairo_t* cr, int p) {
                       DrawVoskMouth(cr, 74, 40, 1.0 / 0.7, p);
                   }});
    for (int k = 1; k <= 4; ++k) {
        const SpriteFrame& f = kMonster[k - 1].frame;
        // The name carries the kind, 1 to 4, and the lambda copies k because it runs after the
        // loop.
        out.push_back({"Monstr" + std::to_string(k) + ".head", "gdata", int(f.w), int(f.h), 1,
                       [k](cairo_t* cr, int) { MonsterHead(cr, k); }});
        int s = MonsterEyeSize(k);
        out.push_back({"Monstr" + std::to_string(k) + ".eye", "gdata", s, s, 1,
                       [k](cairo_t* cr, int) { MonsterEye(cr, k); }});
    }
    out.push_back({"monstr.mouth", "gdata", kMouthW, kMouthH, 7,
                   [](cairo_t* cr, int p) { MonsterMouth(cr, p); }});
}

} // namespace vosk::assets::art
