/*
 * Draws four illustrated cards and registers each as a picture with a single pattern. AddStory
 * stores one callback per table entry; when it runs, DrawStory applies the frame's mapping, works
 * out the card's box, lays a shadow, clips to the rounded card, runs the scene chosen by index and
 * strokes the border once the clip is gone. The scenes place everything relative to that box and
 * paint from back to front, so the order of calls decides what hides what. Their backgrounds are
 * unbounded paints that rely on the clip set by DrawStory.
 */
#include <cmath>

#include "assetc/art/Art.h"
#include "assetc/art/Characters.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Scatter.h"

namespace vosk::assets::art {

namespace {

// Each story picture is drawn in screen coordinates where the story panel shows it, so the
// four pictures come out the same size beside the panel's text, whatever their scale. Each
// stays left of the lines moved beside it and above the lines under it (the panel rests at
// (222, 118) with nine lines 28 px apart from 136).
struct StoryPicture {
    const char* name;
    // Position and size before scaling, then the two scale factors. Drawn shrinks the frame about
    // its centre, so x and y are not the visible corner.
    SpriteFrame frame;
};

// The position in this table is the scene number: the switch in DrawStory and the loop in AddStory
// both count on four entries in this order.
const StoryPicture kPictures[4] = {
    {"Planet.Speech", {97, 52, 540, 390, 0.4, 0.4}},
    {"Cave.Speech", {197, 102, 360, 280, 0.6, 0.6}},
    {"Room.Speech", {197, 70, 280, 440, 0.5, 0.5}},
    {"Engine.Speech", {102, -30, 470, 580, 0.3, 0.3}},
};

// Opposite corners, not a corner and a size, so widths are always x1 - x0.
struct Box { double x0, y0, x1, y1; };

// Finds the part of the screen the scaled frame covers, less a margin of 3 on each side. For the
// first entry the centre is (97 + 270, 52 + 195) = (367, 247) and the half size 108 by 78, which
// gives a box from (262, 172) to (472, 322).
Box Drawn(const SpriteFrame& f)
{
    double cx = f.x + f.w / 2, cy = f.y + f.h / 2;
    return {cx - f.w * f.sx / 2 + 3, cy - f.h * f.sy / 2 + 3, cx + f.w * f.sx / 2 - 3,
            cy + f.h * f.sy / 2 - 3};
}

void CardPath(cairo_t* cr, const Box& b) { RoundedRectPath(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, 10); }

// Strokes a dark outline and then a thinner blue line inside it. The dark pen is 3 wide and
// centred on the box edge, so it reaches 1.5 outside, which fits in the margin Drawn leaves.
void CardFrame(cairo_t* cr, const Box& b)
{
    CardPath(cr, b);
    Source(cr, Hex(0x0B1026));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inset by 2 with the radius cut from 10 to 8, so both outlines share the same corner centres.
    RoundedRectPath(cr, b.x0 + 2, b.y0 + 2, b.x1 - b.x0 - 4, b.y1 - b.y0 - 4, 8);
    Source(cr, Hex(0x3A86FF), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Sky(cairo_t* cr, const Box& b, Rgb top, Rgb bottom, unsigned seed)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
    AddStop(g, 0, top);
    AddStop(g, 1, bottom);
    cairo_set_source(cr, g);
    // cairo_paint has no shape of its own and fills the whole clip, so Sky must run inside the
    // card's clip.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Scatter r(seed);
    for (int i = 0; i < 60; ++i) {
        // Each star takes its numbers in the order x, y, radius, opacity; adding or swapping a
        // draw changes the stars after it. The factor 0.6 keeps them in the upper part of the
        // card, where the dunes leave sky showing.
        double x = r.Range(b.x0, b.x1), y = r.Range(b.y0, b.y0 + (b.y1 - b.y0) * 0.6);
        cairo_arc(cr, x, y, r.Range(0.3, 1.1), 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, r.Range(0.4, 1));
        cairo_fill(cr);
    }
}

void Planet(cairo_t* cr, const Box& b)
{
    Rgb violet = Hex(0x6B5B95), sand = Hex(0xD9B77E);
    Sky(cr, b, Hex(0x0B1026), Hex(0x3A2F5A), 5);
    Glow(cr, b.x1 - 40, b.y0 + 40, 30, Hex(0x7FC8E8), 0.5);
    cairo_arc(cr, b.x1 - 40, b.y0 + 40, 14, 0, 2 * kPi);
    Source(cr, Hex(0x7FC8E8));
    cairo_fill(cr);
    // dunes
    for (int layer = 0; layer < 3; ++layer) {
        // The three ridges start at 0.55, 0.68 and 0.81 of the card's height, and each later one
        // covers the foot of the one behind. Adding the layer to the sine's phase keeps their
        // crests from lining up.
        double y = b.y0 + (b.y1 - b.y0) * (0.55 + 0.13 * layer);
        cairo_move_to(cr, b.x0, b.y1);
        cairo_line_to(cr, b.x0, y);
        for (int i = 0; i <= 6; ++i) {
            double x = b.x0 + (b.x1 - b.x0) * i / 6.0;
            cairo_line_to(cr, x, y + std::sin(i * 1.7 + layer) * 8);
        }
        cairo_line_to(cr, b.x1, b.y1);
        cairo_close_path(cr);
        Source(cr, Mix(violet, sand, 0.3 + 0.3 * layer));
        cairo_fill(cr);
    }
    // the manning hole, its hatch thrown open
    double hx = b.x0 + (b.x1 - b.x0) * 0.42, hy = b.y1 - 38;
    EllipsePath(cr, hx, hy, 34, 11);
    Source(cr, Hex(0x14101E));
    cairo_fill(cr);
    // cairo_fill has used up the path, so the ellipse is built again for the rim.
    EllipsePath(cr, hx, hy, 34, 11);
    Source(cr, Hex(0x8C98AC));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, hx + 42, hy - 20);
    // Negative angles turn anticlockwise on screen because y grows downwards; 0.5 radians is about
    // 29 degrees.
    cairo_rotate(cr, -0.5);
    Body(cr, [](cairo_t* c) { EllipsePath(c, 0, 0, 12, 30); }, Hex(0x8C98AC), -12, -30, 12, 30);
    cairo_restore(cr);
    // a piece of the ship stuck in the sand
    cairo_save(cr);
    cairo_translate(cr, b.x0 + 46, b.y1 - 64);
    cairo_rotate(cr, 0.4);
    const double fin[] = {-16, 20, -4, -22, 8, -22, 18, 20};
    Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, fin, 4, 4); }, Hex(0xE8333A), -16, -22, 18, 20);
    cairo_restore(cr);
}

void Cave(cairo_t* cr, const Box& b)
{
    Rgb ice = Hex(0x7FC8E8), teal = Hex(0x1E5F74);
    // Both circles share a centre, so the colour depends only on distance. On this card, 210 wide,
    // the top corners lie about 146 away, at offset (146 - 10) / 200 = 0.68, so the last stop is
    // approached but not reached.
    cairo_pattern_t* g = cairo_pattern_create_radial((b.x0 + b.x1) / 2, b.y1 - 60, 10,
                                                     (b.x0 + b.x1) / 2, b.y1 - 60, b.x1 - b.x0);
    AddStop(g, 0, Lighter(ice, 0.3));
    AddStop(g, 0.5, teal);
    AddStop(g, 1, Hex(0x0A2030));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // icicles hanging from the roof
    Scatter r(11);
    // An icicle is 14 wide while the step is drawn from 12 to 22, so neighbours may overlap or
    // leave a gap. The first is centred on the left edge and loses half its width to the clip.
    for (double x = b.x0; x < b.x1; x += r.Range(12, 22)) {
        double len = r.Range(20, 60);
        const double ic[] = {x - 7, b.y0, x + 7, b.y0, x, b.y0 + len};
        Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, ic, 3, 2); }, Lighter(ice, 0.2), x - 7, b.y0, x + 7,
             b.y0 + len, BodyStyle{1, 1, 0.3, 1.2, 0.7, 1, true});
    }
    // the floor and a block of ice with a ship part frozen inside
    cairo_move_to(cr, b.x0, b.y1);
    cairo_curve_to(cr, b.x0 + 60, b.y1 - 50, b.x1 - 60, b.y1 - 40, b.x1, b.y1 - 70);
    cairo_line_to(cr, b.x1, b.y1);
    cairo_close_path(cr);
    Source(cr, Lighter(ice, 0.45));
    cairo_fill(cr);
    double cx = (b.x0 + b.x1) / 2, cy = b.y1 - 70;
    // the cockpit's dome, the first part this stage's monster keeps
    cairo_save(cr);
    cairo_translate(cr, cx - 34, cy - 42);
    // Group and index count from zero here, so 2, 0 is Dome, registered as 3_1.LevelTarget.
    // Pattern 0 gives it no tilt.
    DrawShipPart(cr, 2, 0, 68, 60, 0);
    cairo_restore(cr);
    RoundedRectPath(cr, cx - 36, cy - 42, 72, 62, 8);
    // The ice goes over the finished part at partial opacity, which is what makes the part look
    // enclosed. Its 72 by 62 block is slightly larger than the part's 68 by 60 area.
    Source(cr, Lighter(ice, 0.5), 0.45);
    cairo_fill_preserve(cr);
    Source(cr, Rgb{1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Gloss(cr, cx - 18, cy - 30, 12, 6, 0.7);
}

void Room(cairo_t* cr, const Box& b)
{
    Rgb brass = Hex(0xC89B4B), rust = Hex(0x8C3B2A);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
    AddStop(g, 0, Hex(0x3A2A20));
    AddStop(g, 1, Hex(0x1A1210));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    double w = b.x1 - b.x0, h = b.y1 - b.y0;
    // a round window onto the stars
    double wx = b.x0 + w * 0.5, wy = b.y0 + h * 0.28, wr = w * 0.28;
    cairo_arc(cr, wx, wy, wr, 0, 2 * kPi);
    Source(cr, Hex(0x0B1026));
    cairo_fill(cr);
    Scatter r(3);
    for (int i = 0; i < 20; ++i) {
        // Distances are scaled by 0.9 of the window's radius to hold the stars back from the rim,
        // which is stroked after them.
        double a = r.Next() * 2 * kPi, d = r.Next() * wr * 0.9;
        cairo_arc(cr, wx + d * std::cos(a), wy + d * std::sin(a), 0.8, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    cairo_arc(cr, wx, wy, wr, 0, 2 * kPi);
    Source(cr, brass);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // pipes along the wall
    for (int i = 0; i < 2; ++i) {
        double y = b.y0 + h * (0.58 + 0.1 * i);
        cairo_rectangle(cr, b.x0, y, w, 8);
        Source(cr, i ? rust : brass);
        cairo_fill(cr);
        cairo_rectangle(cr, b.x0, y, w, 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
    }
    // the floor, and the ship's antenna dish lying there
    cairo_rectangle(cr, b.x0, b.y1 - h * 0.2, w, h * 0.2);
    Source(cr, Hex(0x4A3A2A));
    cairo_fill(cr);
    cairo_save(cr);
    // Centred under the window. With a card 214 high the part's area starts 77 above the bottom
    // edge and the floor 43 above it, so the dish stands across the floor's back edge.
    cairo_translate(cr, wx - 40, b.y1 - h * 0.36);
    DrawShipPart(cr, 3, 0, 80, 70, 0);
    cairo_restore(cr);
}

void Engine(cairo_t* cr, const Box& b)
{
    Rgb ember = Hex(0xF28C28), steel = Hex(0x5A6470);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
    AddStop(g, 0, Hex(0x1A1C24));
    AddStop(g, 1, Hex(0x3A1E10));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    double w = b.x1 - b.x0, h = b.y1 - b.y0;
    // a big gear turning in the dark
    cairo_save(cr);
    // The centre is 27 in from the card's left edge and the teeth reach out 34, so the clip cuts
    // the gear off on that side.
    cairo_translate(cr, b.x0 + w * 0.2, b.y0 + h * 0.2);
    for (int i = 0; i < 10; ++i) {
        // The turns add up: ten steps of a tenth bring the axes back to where they began. Each
        // tooth spans radius 24 to 34 and its root is buried in the disc of radius 26.
        cairo_rotate(cr, 2 * kPi / 10);
        cairo_rectangle(cr, -5, -34, 10, 10);
    }
    Source(cr, Scale(steel, 0.8));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 26, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
    Source(cr, Hex(0x1A1C24));
    cairo_fill(cr);
    cairo_restore(cr);
    // the furnace
    double fx = b.x0 + w * 0.55, fy = b.y0 + h * 0.62;
    Body(cr, [&](cairo_t* c) { RoundedRectPath(c, fx - 48, fy - 56, 96, 100, 18); }, steel, fx - 48, fy - 56,
         fx + 48, fy + 44);
    RoundedRectPath(cr, fx - 28, fy - 26, 56, 44, 8);
    Source(cr, Hex(0x200800));
    cairo_fill(cr);
    Glow(cr, fx, fy, 44, ember, 0.9);
    Glow(cr, fx, fy, 16, Hex(0xFFE0A0), 1);
    for (double x : {fx - 36.0, fx + 36.0})
        Rivet(cr, x, fy - 44, 3);
    // a pipe and its steam
    cairo_rectangle(cr, fx + 20, b.y0, 14, fy - 56 - b.y0);
    Source(cr, Scale(steel, 0.9));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
        Glow(cr, fx + 27 - i * 10, b.y0 + 22 + i * 14, 14, Hex(0xC0C8D4), 0.45);
    cairo_rectangle(cr, b.x0, b.y1 - 16, w, 16);
    Source(cr, Hex(0x2A2A30));
    cairo_fill(cr);
}

// The index must be 0 to 3, since it is used on the table unchecked.
void DrawStory(cairo_t* cr, int index)
{
    const StoryPicture& p = kPictures[index];
    MapScreenToPicture(cr, p.frame);
    Box b = Drawn(p.frame);
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    CardPath(cr, b);
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    // This save holds the clip. It has to be restored before CardFrame, or the outer half of the
    // border would be cut away.
    cairo_save(cr);
    CardPath(cr, b);
    cairo_clip(cr);
    switch (index) {
    case 0: Planet(cr, b); break;
    case 1: Cave(cr, b); break;
    case 2: Room(cr, b); break;
    case 3: Engine(cr, b); break;
    }
    cairo_restore(cr);
    CardFrame(cr, b);
}

} // namespace

void AddStory(std::vector<ArtPicture>& out)
{
    for (int i = 0; i < 4; ++i)
        out.push_back({kPictures[i].name, "gdata", int(kPictures[i].frame.w), int(kPictures[i].frame.h), 1,
                       [i](cairo_t* cr, int) { DrawStory(cr, i); }});
}

} // namespace vosk::assets::art
