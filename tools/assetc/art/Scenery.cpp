/*
 * Paints the backdrops, title, logos and character pictures with cairo. AddScenery registers each
 * picture with a function that draws it; those functions build their scenes from shared helpers
 * such as Stars, Planet, Ship, DrawMirel and DrawVoskWhole. Everything is painted back to front,
 * so the order of calls decides what covers what. Many positions are fixed pixel values that suit
 * the sizes registered at the end, even where a function also takes a width and height. With
 * cairo's y axis pointing down, angles from 0 to pi lie in the lower half of a circle.
 */
#include <cmath>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/Characters.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Scatter.h"
#include "assetc/art/Text.h"

namespace vosk::assets::art {

namespace {

const Rgb kDeep = Hex(0x0B1026);
const Rgb kMid = Hex(0x1B2A5A);
const Rgb kLabel = Hex(0xE8EEF8);

// Scatters count stars over the given rectangle. One random value b drives both size and opacity,
// so larger stars are also brighter: b = 0.5 gives radius 0.75 and opacity 0.675.
void Stars(cairo_t* cr, unsigned seed, int count, double x0, double y0, double w, double h)
{
    Scatter r(seed);
    for (int i = 0; i < count; ++i) {
        double x = x0 + r.Next() * w, y = y0 + r.Next() * h;
        double b = r.Next();
        // Squaring b keeps most stars small; the radius runs from 0.4 to just under 1.8.
        double size = 0.4 + b * b * 1.4;
        Rgb tint = Mix(Rgb{1, 1, 1}, r.Next() < 0.5 ? Hex(0x9FC8FF) : Hex(0xFFE0B0), r.Next() * 0.6);
        // Roughly the brightest 7 % get a halo, laid down before the star so that the disc stays
        // crisp.
        if (b > 0.93)
            Glow(cr, x, y, size * 5, tint, 0.35);
        cairo_arc(cr, x, y, size, 0, 2 * kPi);
        Source(cr, tint, 0.35 + 0.65 * b);
        cairo_fill(cr);
    }
}

// Deep space, radially even so that it can turn without showing an edge.
void Cosmos(cairo_t* cr, double size)
{
    double c = size / 2;
    // The corners lie 1.414 * c from the centre, so a radius of 1.42 * c lets the gradient end
    // just beyond them: 852 against 848.5 for size 1200.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c * 1.42);
    AddStop(g, 0.0, kMid);
    AddStop(g, 0.55, Mix(kMid, kDeep, 0.6));
    AddStop(g, 1.0, kDeep);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // a faint nebula in soft clouds
    Scatter r(77);
    const unsigned tints[] = {0x6B5B95, 0x1E5F74, 0x8A43D6, 0x3A86FF, 0xC77D8F};
    for (int i = 0; i < 26; ++i) {
        // Cloud centres keep within 0.95 of the half size, between 60 and 570 px from the middle
        // at size 1200.
        double a = r.Next() * 2 * kPi, d = r.Range(60, c * 0.95);
        Glow(cr, c + d * std::cos(a), c + d * std::sin(a), r.Range(90, 260), Hex(tints[i % 5]),
             r.Range(0.06, 0.14));
    }
    Stars(cr, 1234, 1700, 0, 0, size, size);
}

// The ring is drawn in two halves with the globe between them: the upper, fainter half first, then
// the body, then the lower half across its front. This order is what makes the ring pass around
// the planet.
void Planet(cairo_t* cr, double cx, double cy, double r, Rgb base, bool ring)
{
    if (ring) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.25);
        cairo_scale(cr, 1, 0.22);
        cairo_arc(cr, 0, 0, r * 1.6, kPi, 2 * kPi);
        // The path survives the restore while the squashed scale does not, so the stroke keeps an
        // even width instead of thinning at top and bottom.
        cairo_restore(cr);
        Source(cr, Hex(0xD9B77E), 0.55);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
    Body(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * kPi); }, base, cx - r, cy - r, cx + r, cy + r,
         BodyStyle{0, 0, 0, 0, 0.3, 1.2, true});
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The clip keeps the paint call for the night side, which would otherwise fill the whole
    // picture, on the disc.
    cairo_clip(cr);
    // The seed depends on the position, so planets in different places get different spots: (690,
    // 560) gives 5390, (735, 215) gives 5360. Moving a planet therefore changes its surface.
    Scatter s(unsigned(cx * 7 + cy));
    for (int i = 0; i < 9; ++i) {
        // A spot's centre lies within 0.8 r and its half-width stays below 0.14 r, so spots end
        // before the rim.
        double a = s.Next() * 2 * kPi, d = s.Next() * r * 0.8;
        EllipsePath(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * s.Range(0.05, 0.14), r * s.Range(0.04, 0.1));
        Source(cr, Scale(base, 0.75), 0.5);
        cairo_fill(cr);
    }
    // night side
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    // The gradient runs between opposite corners of the bounding square. It is clear up to 0.45,
    // just short of the centre, and the lower right rim lies at about 0.854, where the darkness
    // has reached about 0.55.
    cairo_pattern_add_color_stop_rgba(g, 0.45, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.02, 0.03, 0.1, 0.75);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    if (ring) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.25);
        cairo_scale(cr, 1, 0.22);
        cairo_arc(cr, 0, 0, r * 1.6, 0, kPi);
        cairo_restore(cr);
        Source(cr, Hex(0xD9B77E), 0.7);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
}

// The little ship, whole again.
void Ship(cairo_t* cr, double cx, double cy, double k, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, k, k);
    // The engine glow and the fins come before the hull, which then hides their inner ends.
    Glow(cr, -62, 0, 34, Hex(0xF28C28), 0.9);
    Glow(cr, -70, 0, 16, Hex(0xFFE0A0), 1.0);
    const double fin1[] = {-40, -10, -58, -36, -26, -12};
    const double fin2[] = {-40, 10, -58, 36, -26, 12};
    for (const double* f : {fin1, fin2})
        Body(cr, [&](cairo_t* c) { RoundedPolyPath(c, f, 3, 4); }, Hex(0xE8333A), -58, -36, -26, 36);
    PathFn hull = [](cairo_t* c) {
        cairo_move_to(c, -50, -17);
        cairo_curve_to(c, -10, -30, 40, -22, 66, 0);
        cairo_curve_to(c, 40, 22, -10, 30, -50, 17);
        cairo_curve_to(c, -56, 8, -56, -8, -50, -17);
        cairo_close_path(c);
    };
    Body(cr, hull, Hex(0xE8EEF8), -50, -28, 62, 28);
    cairo_arc(cr, 18, -4, 10, 0, 2 * kPi);
    Source(cr, Hex(0x7FC8E8));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0x4A566C));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, -12, 0, 7, 0, 2 * kPi);
    Source(cr, Hex(0x8C98AC));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Mirel, a round heroine with lilac skin and a flower on her antenna, facing left.
void DrawMirel(cairo_t* cr, double cx, double cy, double k, bool blink)
{
    Rgb skin = Hex(0xE8A6D2);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    Body(cr, [](cairo_t* c) { EllipsePath(c, 0, 96, 62, 13); }, Hex(0x5A667C), -62, 83, 62, 109);
    cairo_move_to(cr, 30, -82);
    cairo_curve_to(cr, 44, -100, 56, -106, 66, -112);
    Source(cr, Scale(skin, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart, sit 9 units from the flower's centre; the red disc
        // painted afterwards covers where they meet.
        double a = i * 2 * kPi / 5;
        Body(cr, [&](cairo_t* c) { EllipsePath(c, 66 + 9 * std::cos(a), -112 + 9 * std::sin(a), 7, 7); },
             Hex(0xF5B823), 56, -124, 76, -102, BodyStyle{1, 1, 0.2, 1.2, 0.5, 1, false});
    }
    cairo_arc(cr, 66, -112, 5, 0, 2 * kPi);
    Source(cr, Hex(0xE8333A));
    cairo_fill(cr);
    PathFn head = [](cairo_t* c) { EllipsePath(c, 0, 0, 92, 88); };
    Body(cr, head, skin, -92, -88, 92, 88, BodyStyle{3, 3, 0.35, 1.5, 0.6, 1, true});
    Glow(cr, -52, 26, 20, Hex(0xFF6A8A), 0.45);
    Glow(cr, 30, 26, 16, Hex(0xFF6A8A), 0.4);
    const double eyes[2][2] = {{-46, -8}, {-6, -6}};
    for (auto& e : eyes) {
        if (blink) {
            // A closed eye is just the lower part of a circle, drawn as a sagging line in a dark
            // shade of the skin.
            cairo_arc(cr, e[0], e[1] + 2, 11, 0.15 * kPi, 0.85 * kPi);
            Source(cr, Scale(skin, 0.35));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            DrawEyeWhite(cr, e[0], e[1], 13, 16, skin);
            DrawIris(cr, e[0] - 3, e[1] + 2, 8.5, Hex(0x8A43D6), kPi);
        }
        // lashes
        for (int j = 0; j < 3; ++j) {
            // The lashes stand at about 207, 239 and 272 degrees, on the upper left of the eye.
            // They start on the 13 by 16 outline of the eye white and reach 6 units beyond it; all
            // three are stroked as one path.
            double a = kPi * (1.15 + j * 0.18);
            cairo_move_to(cr, e[0] + 13 * std::cos(a), e[1] + 16 * std::sin(a));
            cairo_line_to(cr, e[0] + 19 * std::cos(a), e[1] + 22 * std::sin(a));
        }
        Source(cr, Scale(skin, 0.3));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -44, 34);
    cairo_curve_to(cr, -34, 48, -14, 48, -6, 34);
    Source(cr, Scale(skin, 0.4));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Vosk as the game shows him, all parts in place, looking at a point.
void DrawVoskWhole(cairo_t* cr, int mood, double look, bool blink)
{
    if (!blink) {
        // the far eye first: it shows through the socket
        DrawEyeWhite(cr, 168, 236, 9.5, 15.5, Hex(0x6CCFB8));
        DrawIris(cr, 168 + 2 * std::cos(look), 236 + 3 * std::sin(look), 7.9, Hex(0x2B5BA8), look);
    }
    // The head is painted on its own transparent layer and then laid over the picture. Anything it
    // erases while drawing affects only that layer, so the far eye beneath stays intact.
    cairo_push_group(cr);
    DrawVoskHead(cr, !blink);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (blink) {
        for (auto [x, y, w] : {std::tuple{144.0, 232.0, 14.0}, {168.0, 238.0, 8.0}}) {
            // A skin-coloured ellipse slightly wider than the lid line clears the eye area before
            // the closed lid is drawn on it.
            EllipsePath(cr, x, y, w + 1.5, 19);
            Source(cr, Hex(0x6CCFB8));
            cairo_fill(cr);
            cairo_arc(cr, x, y, w, 0.15 * kPi, 0.85 * kPi);
            Source(cr, Scale(Hex(0x6CCFB8), 0.4));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    } else {
        // The near iris goes on after the head, unlike the far one, which has to lie beneath it.
        DrawIris(cr, 144 + 3 * std::cos(look), 230 + 4 * std::sin(look), 7.9, Hex(0x2B5BA8), look);
    }
    DrawVoskMouth(cr, 150, 282, 1.0, mood);
}

// Vosk and Mirel beside the menus; pattern 1 is the one the game shows, 0 blinks.
void VoskAndMirel(cairo_t* cr, int pattern, double w, double h)
{
    bool blink = pattern == 0;
    // Vosk a little behind, Mirel leaning in at his side
    cairo_save(cr);
    // Shifts Vosk's own coordinates: his mouth at (150, 282) lands on (186, 170), above Mirel's
    // head centre at (190, 288). She is painted second and overlaps him.
    cairo_translate(cr, 36, -112);
    DrawVoskWhole(cr, 1, 0.6, blink);
    cairo_restore(cr);
    DrawMirel(cr, 190, 288, 0.85, blink);
    (void)w;
    (void)h;
}

void Title(cairo_t* cr, double w, double h)
{
    // an orbit swoosh behind the letters
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 6);
    cairo_scale(cr, 1, 0.22);
    // The arc goes over the top and dips a little below the middle at both ends. As with the
    // planet's ring, the squash is undone before stroking to keep the line even.
    cairo_arc(cr, 0, 0, w * 0.46, kPi * 0.9, kPi * 2.15);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.5, 0.78, 1, 0.55);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Works out the arc's end by hand, since the squashed transform is gone: in an 800 by 200
    // picture that is about (728, 143). The factors 0.46, 0.22 and 2.15 must follow those of the
    // arc.
    Glow(cr, w / 2 + w * 0.46 * std::cos(kPi * 2.15), h / 2 + 6 + w * 0.46 * 0.22 * std::sin(kPi * 2.15),
         18, Hex(0xFFE0A0), 0.9);
    // The size has to be set first, because DrawHeading takes none.
    SetFont(cr, Face::Heading, 112);
    DrawHeading(cr, w / 2, h / 2 + 40, "Vosk Adrift", Align::Centre, Hex(0x7FD8FF), Hex(0x14213D), 5);
    Ship(cr, w - 118, 40, 0.5, -0.35);
}

void Back(cairo_t* cr, double w, double h)
{
    // The opaque gradient replaces whatever was there, so it has to come first; glows, stars and
    // planets then build up on it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, kDeep);
    AddStop(g, 1, kMid);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Glow(cr, 620, 180, 320, Hex(0x6B5B95), 0.22);
    Glow(cr, 160, 420, 260, Hex(0x1E5F74), 0.22);
    Stars(cr, 99, 420, 0, 0, w, h);
    // Deliberately large: with radius 190 it runs past the right and bottom edges of an 800 by 600
    // picture.
    Planet(cr, 690, 560, 190, Hex(0x6B5B95), true);
    Planet(cr, 735, 215, 34, Hex(0x7FC8E8), false);
}

void EndGame(cairo_t* cr, double w, double h)
{
    // Has to stay first, as it repaints the whole picture.
    Back(cr, w, h);
    Planet(cr, 150, 520, 150, Hex(0xD9B77E), false);
    // the trail of the ship flying home
    cairo_move_to(cr, 60, 330);
    cairo_curve_to(cr, 220, 300, 380, 230, 520, 200);
    cairo_set_source_rgba(cr, 1, 0.75, 0.4, 0.45);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // At this scale and tilt the tail sits near (492, 206), so the hull covers the trail's end at
    // (520, 200). Moving the ship means moving the trail too.
    Ship(cr, 570, 190, 1.6, -0.2);
    // the two of them at the window
    cairo_save(cr);
    cairo_arc(cr, 604, 182, 14, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_restore(cr);
    SetFont(cr, Face::Heading, 54);
    DrawHeading(cr, w / 2, 90, "Home at last!", Align::Centre, Hex(0xFFD24A), Hex(0x14213D), 4);
    cairo_save(cr);
    cairo_translate(cr, 440, 330);
    cairo_scale(cr, 0.9, 0.9);
    // Makes point (60, 150) of Vosk's drawing the one that lands on (440, 330); his mouth ends up
    // at about (521, 449).
    cairo_translate(cr, -60, -150);
    DrawVoskWhole(cr, 0, -0.4, false);
    cairo_restore(cr);
    DrawMirel(cr, 610, 420, 0.8, false);
}

// Font sizes and baselines follow the height, so the same layout serves other sizes. Only the
// small line is also fitted to the width.
void Badge(cairo_t* cr, double w, double h, const char* big, const char* small, Rgb accent)
{
    GlassPanel(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.2);
    SetFont(cr, Face::Heading, h * 0.42);
    DrawHeading(cr, w / 2, h * 0.58, big, Align::Centre, accent, Hex(0x0B1026), h * 0.03);
    SetFont(cr, Face::SansBold, h * 0.13);
    // Measured with the font just set. If the line is wider than 80 % of the badge, the size
    // shrinks in proportion: at 400 by 200, a text 400 px wide goes from size 26 to 20.8.
    double tw = TextWidth(cr, small);
    if (tw > w * 0.8)
        SetFont(cr, Face::SansBold, h * 0.13 * w * 0.8 / tw);
    DrawText(cr, w / 2, h * 0.82, small, Align::Centre, kLabel, 0.9);
}

// The main menu's link to more games: a plaque of glass over metal with the portal's planet,
// its name and a button-like strip that says where the link leads.
void LinkBadge(cairo_t* cr, double w, double h)
{
    const Rgb accent = Hex(0x7FD8FF);
    GlassPanel(cr, 2, 2, w - 4, h - 4, 12);
    Glow(cr, 30, 27, 20, Hex(0x3A86FF), 0.35);
    // The ring reaches 1.6 * 11 = 17.6 px from the centre, so the planet stays between x = 12.4
    // and 47.6.
    Planet(cr, 30, 27, 11, Hex(0x6CCFB8), true);
    SetFont(cr, Face::Heading, 25);
    DrawHeading(cr, 84, 36, "zqvw", Align::Centre, accent, Hex(0x0B1026), 2);
    // the strip: the buttons' blue, lit along its upper edge
    double x = 11, y = 45, sw = w - 22, sh = 15;
    RoundedRectPath(cr, x, y, sw, sh, sh / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + sh);
    AddStop(g, 0, Hex(0x2B5BA8));
    AddStop(g, 1, Hex(0x1F3B73));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The fill consumed the path, so the outline is built anew. Its half-pixel inset lets the 1 px
    // line cover whole pixels along the straight edges instead of blurring over two.
    RoundedRectPath(cr, x + 0.5, y + 0.5, sw - 1, sh - 1, sh / 2);
    Source(cr, Hex(0x8FB8FF), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    SetFont(cr, Face::SansBold, 8.5);
    // Centred 5 px left of the strip's middle to leave room for the arrow at its right end.
    DrawText(cr, x + sw / 2 - 5, y + 10.8, "MORE GAMES", Align::Centre, kLabel);
    double ax = x + sw - 14, ay = y + sh / 2;
    cairo_move_to(cr, ax, ay - 3.5);
    cairo_line_to(cr, ax + 5, ay);
    cairo_line_to(cr, ax, ay + 3.5);
    cairo_close_path(cr);
    Source(cr, accent);
    cairo_fill(cr);
}

void Logo(cairo_t* cr, double w, double h)
{
    // At 400 by 260 this passes 128, 2 px less than the distance from the centre to the top and
    // bottom edges.
    Glow(cr, w / 2, h / 2, std::min(w, h) * 0.5 - 2, Hex(0x3A86FF), 0.3);
    Planet(cr, w / 2, h * 0.42, h * 0.26, Hex(0x6CCFB8), true);
    SetFont(cr, Face::Heading, h * 0.14);
    DrawHeading(cr, w / 2, h * 0.9, "Vosk Adrift team", Align::Centre, kLabel, Hex(0x0B1026), 2);
}

} // namespace

void AddScenery(std::vector<ArtPicture>& out)
{
    // Each size appears twice, in the picture's entry and in the call that draws it; the two must
    // be changed together or the layout no longer fits its canvas.
    out.push_back({"Cosmos", "gdata", 1200, 1200, 1, [](cairo_t* cr, int) { Cosmos(cr, 1200); }});
    out.push_back({"back", "gdata", 800, 600, 1, [](cairo_t* cr, int) { Back(cr, 800, 600); }});
    out.push_back({"endgame", "gdata", 800, 600, 1, [](cairo_t* cr, int) { EndGame(cr, 800, 600); }});
    out.push_back({"title", "gdata", 800, 200, 1, [](cairo_t* cr, int) { Title(cr, 800, 200); }});
    out.push_back({"logo", "gdata", 400, 260, 1, [](cairo_t* cr, int) { Logo(cr, 400, 260); }});
    out.push_back({"logo_kxj", "gdata", 400, 200, 1, [](cairo_t* cr, int) {
                       Badge(cr, 400, 200, "KXJ", "GAMES FOR STARGAZERS", Hex(0xF28C28));
                   }});
    out.push_back({"logo_zqvw", "gdata", 130, 70, 1, [](cairo_t* cr, int) {
                       LinkBadge(cr, 130, 70);
                   }});
    // The one entry here with two patterns; the others ignore the pattern number.
    out.push_back({"VoskAndMirel", "gdata", 280, 390, 2,
                   [](cairo_t* cr, int p) { VoskAndMirel(cr, p, 280, 390); }});
}

} // namespace vosk::assets::art
