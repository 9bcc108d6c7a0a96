/*
 * Draws the small interface sprites with cairo: the numbered level maps, the pointer, the
 * particles, the on/off switch and the score tab. AddInterface only appends descriptions, each
 * with a name, a size, a pattern count and a callback; the drawing happens when a callback runs
 * with a context and a pattern index. Each painter turns that index into a state or a shape and
 * then paints from back to front, mostly through the Paint.h helpers. The painters share only
 * constants, but context settings such as dash, transform and line width carry over between the
 * steps of a picture.
 */
#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Scatter.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

const Rgb kEdge = Hex(0x3A86FF);
const Rgb kLabel = Hex(0xE8EEF8);
// Both tables are indexed by the stage, so their entries must stay in the same order.
const unsigned kStageColour[4] = {0xD9B77E, 0x7FC8E8, 0xC89B4B, 0xF28C28};
const char* kStageName[4] = {"PLANET", "ICE CAVE", "STATION", "ENGINE"};

// The level map of a stage: four stops on a route; number = the last level won (0: none).
void LevelMap(cairo_t* cr, int number, double w, double h)
{
    // Levels come in fours: number 6 gives stage 1 and lit 2, so ICE CAVE shows stops 5 to 8 with
    // 5 and 6 lit. Number 0 gives stage -1, which must not reach the tables, and 16 is the highest
    // number they can serve.
    int stage = number == 0 ? -1 : (number - 1) / 4;
    int lit = number == 0 ? 0 : (number - 1) % 4 + 1;
    Rgb accent = stage < 0 ? Hex(0x9FB8E8) : Hex(kStageColour[stage]);
    RoundedRectPath(cr, 1, 1, w - 2, h - 2, 7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, Hex(0x10204A));
    AddStop(g, 1, Hex(0x081028));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    SetFont(cr, Face::SansBold, 9);
    DrawText(cr, w / 2, 13, stage < 0 ? "ROUTE" : kStageName[stage], Align::Centre, accent, 0.9);
    // Fixed pixel positions that suit the 124 x 84 picture; they do not follow w and h.
    const double pts[4][2] = {{18, 58}, {46, 34}, {78, 60}, {106, 36}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    // Both control points share the middle x and take the y of one end each, so the curve runs
    // level through the stops. The first segment uses (32, 58) and (32, 34).
    for (int i = 1; i < 4; ++i)
        cairo_curve_to(cr, (pts[i - 1][0] + pts[i][0]) / 2, pts[i - 1][1], (pts[i - 1][0] + pts[i][0]) / 2,
                       pts[i][1], pts[i][0], pts[i][1]);
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    Source(cr, kLabel, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dash belongs to the context, so without this reset the stops' outlines and the border
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 4; ++i) {
        double x = pts[i][0], y = pts[i][1];
        bool on = i < lit;
        // The glow goes under the stop: the disc covers its middle and leaves a halo from radius
        // 8.5 to 15.
        if (on)
            Glow(cr, x, y, 15, accent, 0.8);
        Body(cr, [&](cairo_t* c) { cairo_arc(c, x, y, 8.5, 0, 2 * kPi); },
             on ? accent : Hex(0x3A4660), x - 8.5, y - 8.5, x + 8.5, y + 8.5,
             BodyStyle{1.2, 1.5, 0.35, 1.3, 0.6, 1, true});
        // the first map serves every stage, so only the stages' own maps carry level numbers
        if (stage >= 0) {
            SetFont(cr, Face::SansBold, 9);
            std::string n = std::to_string(stage * 4 + i + 1);
            DrawText(cr, x, y + 3.3, n, Align::Centre, on ? Hex(0x14213D) : Hex(0x9FB0CC));
        }
    }
    // the ship's outline fills in as its parts come back
    cairo_save(cr);
    // The ship's points are given around the origin. The restore below undoes this shift, so that
    // the border is again placed from the picture's corner.
    cairo_translate(cr, w / 2, h - 10);
    const double ship[] = {-16, 4, -6, -4, 10, -4, 18, 0, 10, 4};
    RoundedPolyPath(cr, ship, 5, 1.5);
    // Opacity runs from 0.25 with no stop lit to 0.97 with all four.
    Source(cr, accent, 0.25 + 0.18 * lit);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, 7);
    Source(cr, kEdge, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The pointer: its tip is the sprite's top-left corner, where the game puts the mouse.
void Cursor(cairo_t* cr, int pattern)
{
    bool pressed = pattern == 1;
    const double p[] = {1.5, 1.5, 1.5, 23, 7.2, 18, 11, 26.5, 15, 24.8, 11.4, 16.6, 18.5, 16.2};
    // Kept as a function because the shadow, the fill and the outline each need the path afresh;
    // cairo_fill and cairo_stroke empty it.
    PathFn arrow = [&](cairo_t* c) { RoundedPolyPath(c, p, 7, 1.0); };
    Rgb fill = pressed ? Hex(0xF28C28) : Hex(0x7FD8FF);
    Shadow(cr, arrow, 2, 2, 0.5);
    cairo_new_path(cr);
    arrow(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 14, 24);
    AddStop(g, 0, Lighter(fill, 0.6));
    AddStop(g, 1, fill);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    arrow(cr);
    Source(cr, Hex(0x0B1026));
    cairo_set_line_width(cr, 1.5);
    // Round joins keep the outline from growing a long spike at the sharp tip.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (pressed)
        Glow(cr, 3, 3, 7, Rgb{1, 1, 0.8}, 0.8);
}

// Particle patterns, white so that the templates' colours tint them:
// 0 soft glow, 1 spark, 2 four-point sparkle, 3 ring, 4 smoke puff, 5 streak, 6 dot, 7 bright core.
void Particle(cairo_t* cr, int pattern, double s)
{
    double c = s / 2;
    Rgb white{1, 1, 1};
    // Sizes follow from c, which is 16 for the 32 px sprite. Radius c - 1 leaves a clear pixel at
    // the border, and an index outside 0 to 7 draws nothing.
    switch (pattern) {
    case 0: Glow(cr, c, c, c - 1, white, 1.0); break;
    case 1:
        Glow(cr, c, c, c * 0.55, white, 1.0);
        cairo_arc(cr, c, c, c * 0.16, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case 2:
        Glow(cr, c, c, c * 0.5, white, 0.8);
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            // Rotating before scaling makes the squash act across the turned arm. The two passes
            // give a level and an upright arm, each reaching 15 px by 1.8 px from the centre.
            cairo_rotate(cr, i * kPi / 2);
            cairo_scale(cr, 1, 0.12);
            Glow(cr, 0, 0, c - 1, white, 1.0);
            cairo_restore(cr);
        }
        break;
    case 3: {
        // The gradient starts at radius 7.2 and ends at 15 for a 32 px sprite, so the ring is
        // brightest at 11.1. Inside the first circle cairo extends the clear first stop, which
        // keeps the hole empty.
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, c * 0.45, c, c, c - 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_arc(cr, c, c, c - 1, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
    }
    case 4: {
        Scatter r(4242);
        // Seven faint glows overlap, so the puff is denser where more of them meet.
        for (int i = 0; i < 7; ++i)
            Glow(cr, c + r.Range(-c * 0.35, c * 0.35), c + r.Range(-c * 0.35, c * 0.35), c * 0.5, white, 0.35);
        break;
    }
    case 5:
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_scale(cr, 1, 0.22);
        Glow(cr, 0, 0, c - 1, white, 1.0);
        cairo_restore(cr);
        break;
    case 6: Glow(cr, c, c, c * 0.3, white, 1.0); break;
    case 7:
        Glow(cr, c, c, c - 1, white, 0.6);
        Glow(cr, c, c, c * 0.4, white, 1.0);
        break;
    }
}

// On/off switch for the option buttons: pattern 0 on, 1 off.
void OnOff(cairo_t* cr, int pattern, double w, double h)
{
    bool on = pattern == 0;
    // Half the track's height, which makes its ends full semicircles: 14 for a height of 32.
    double r = (h - 4) / 2;
    PathFn track = [&](cairo_t* c) { RoundedRectPath(c, 2, 2, w - 4, h - 4, r); };
    Body(cr, track, on ? Hex(0x2DBE4E) : Hex(0x3A4660), 2, 2, w - 2, h - 2,
         BodyStyle{1.5, 1.5, 0.35, 1.5, 0, 0.6, false});
    SetFont(cr, Face::SansBold, h * 0.36);
    // The caption sits on the side the knob leaves free. At 64 x 32 it is centred on x 20 for ON
    // and 44 for OFF, with the knob at 48 and 16.
    DrawText(cr, on ? (w - h) / 2 + 4 : w / 2 + h / 2 - 4, h / 2 + h * 0.13, on ? "ON" : "OFF",
             Align::Centre, kLabel, on ? 1.0 : 0.75);
    double kx = on ? w - 2 - r : 2 + r;
    Body(cr, [&](cairo_t* c) { cairo_arc(c, kx, h / 2, r - 2.5, 0, 2 * kPi); }, Hex(0xE8EEF8), kx - r,
         2, kx + r, h - 2, BodyStyle{1.5, 1.5, 0.4, 1.2, 0.8, 1, true});
}

// High-score tab: pattern 1 selected, 0 not; the caption is the button's own.
void Tab(cairo_t* cr, int pattern, double w, double h)
{
    bool sel = pattern == 1;
    // Only the upper corners are round; the sides run straight down to h so that the tab stands
    // flush on its lower edge. cairo_arc adds the top edge itself by joining its start to the
    // current point.
    PathFn tab = [&](cairo_t* c) {
        double r = 9;
        cairo_move_to(c, 1, h);
        cairo_line_to(c, 1, r + 1);
        cairo_arc(c, 1 + r, 1 + r, r, kPi, 1.5 * kPi);
        cairo_arc(c, w - 1 - r, 1 + r, r, 1.5 * kPi, 2 * kPi);
        cairo_line_to(c, w - 1, h);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    tab(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, sel ? Hex(0x3A86FF) : Hex(0x1F3B73));
    AddStop(g, 1, sel ? Hex(0x2B5BA8) : Hex(0x14213D));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    tab(cr);
    Source(cr, sel ? Hex(0xCFE0FF) : Hex(0x3A86FF), sel ? 0.9 : 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (sel) {
        cairo_rectangle(cr, 12, 4, w - 24, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
}

} // namespace

void AddInterface(std::vector<ArtPicture>& out)
{
    // Makes 0_el to 16_el. The number is captured by value because the stored callback outlives
    // the loop variable. The size appears both in the entry and in the call, so change the two
    // together.
    for (int n = 0; n <= 16; ++n)
        out.push_back({std::to_string(n) + "_el", "data", 124, 84, 1,
                       [n](cairo_t* cr, int) { LevelMap(cr, n, 124, 84); }});
    out.push_back({"cursor", "data", 32, 32, 2, [](cairo_t* cr, int p) { Cursor(cr, p); }});
    out.push_back({"particles", "data", 32, 32, 8, [](cairo_t* cr, int p) { Particle(cr, p, 32); }});
    out.push_back({"switch.glyph", "gdata", 64, 32, 2, [](cairo_t* cr, int p) { OnOff(cr, p, 64, 32); }});
    out.push_back({"tab.glyph", "gdata", 108, 32, 2, [](cairo_t* cr, int p) { Tab(cr, p, 108, 32); }});
}

} // namespace vosk::assets::art
