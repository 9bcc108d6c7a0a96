/*
 * Paints two small button pictures with cairo and returns them as entries that each carry a name,
 * a size and a draw function. A draw function turns its pattern number into one flag, lit or
 * unlit, and that flag picks the colours and positions. Layers go down from back to front: shadow,
 * gradient body, outline, then the details on top.
 */
#include "assetc/UiGlyphs.h"

#include <cmath>
#include <numbers>

namespace vosk::assets {

namespace {

// The four arcs run clockwise from the upper right, and cairo joins each to the next with a
// straight side. The new sub path keeps a leftover current point from being joined to the first
// arc. r may be at most half the shorter side; the switch uses exactly that, 14 of 28, so its ends
// are half circles.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Splits 0xRRGGBB into bytes and scales them to cairo's 0 to 1: 0x3A86FF gives 58/255, 134/255 and
// 1.
void Rgb(cairo_pattern_t* p, double offset, unsigned rgb, double alpha = 1)
{
    cairo_pattern_add_color_stop_rgba(p, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
        (rgb & 0xFF) / 255.0, alpha);
}

// A pill switch, light from the upper left: on is lit blue with the knob to the right,
// off is dark glass with the knob to the left.
void DrawSwitch(cairo_t* cr, int pattern)
{
    const double w = 64, h = 32, r = 14;
    const bool on = pattern == 0;
    RoundedRect(cr, 3, 3, w - 4, h - 4, r); // soft shadow to the lower right
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 1, 0, h - 2);
    Rgb(body, 0, on ? 0x3A86FF : 0x1F3B73);
    Rgb(body, 1, on ? 0x2B5BA8 : 0x14213D);
    RoundedRect(cr, 1, 1, w - 4, h - 4, r);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, on ? 0.62 : 0.23, on ? 0.78 : 0.53, 1, 1);
    cairo_stroke(cr);

    // The word beside the knob.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    const char* word = on ? "ON" : "OFF";
    cairo_text_extents_t ext;
    cairo_text_extents(cr, word, &ext);
    const double textX = on ? 9 : w - 10 - ext.x_advance;
    cairo_move_to(cr, textX, 15 + ext.height / 2);
    cairo_set_source_rgba(cr, 0.91, 0.93, 0.97, on ? 1 : 0.7);
    cairo_show_text(cr, word);

    // The knob shares its centre with the body's round end: x is 64 - 3 - 14 = 47 when on and 1 +
    // 14 = 15 when off; y is 15 for both.
    const double kx = on ? w - 3 - r : 1 + r, ky = 1 + (h - 4) / 2;
    cairo_pattern_t* knob = cairo_pattern_create_radial(kx - 4, ky - 4, 1, kx, ky, r - 2);
    Rgb(knob, 0, 0xFFFFFF);
    Rgb(knob, 1, on ? 0xCFE0FF : 0x9AA8C0);
    cairo_arc(cr, kx, ky, r - 3, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, knob);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(knob);
    cairo_set_source_rgba(cr, 0.2, 0.3, 0.5, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A tab with rounded upper corners; the selected one is lit and has a bright top edge.
void DrawTab(cairo_t* cr, int pattern)
{
    const double w = 108, h = 32, r = 7;
    const bool selected = pattern == 1;
    const double pi = std::numbers::pi;
    auto path = [&](double x, double y) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 1, y + h - 1);
        cairo_line_to(cr, x + 1, y + r + 1);
        cairo_arc(cr, x + 1 + r, y + r + 1, r, pi, 3 * pi / 2);
        cairo_arc(cr, x + w - 3 - r, y + r + 1, r, 3 * pi / 2, 2 * pi);
        cairo_line_to(cr, x + w - 3, y + h - 1);
        cairo_close_path(cr);
    };
    // The shadow is the tab's outline moved 2 px right, painted first so that the body covers all
    // but its right edge.
    path(2, 0);
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.3);
    cairo_fill(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 1, 0, h);
    Rgb(body, 0, selected ? 0x3A86FF : 0x24437E, selected ? 1 : 0.85);
    Rgb(body, 1, selected ? 0x2B5BA8 : 0x14213D, selected ? 1 : 0.85);
    path(0, 0);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, selected ? 0.75 : 0.23, selected ? 0.85 : 0.45, 1, 1);
    cairo_stroke(cr);
    if (selected) { // gloss on the upper left
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 2, 0, h / 2);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        RoundedRect(cr, 4, 3, w - 11, h / 2 - 2, 5);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
}

} // namespace

std::vector<ArtPicture> UiGlyphs()
{
    // The sizes repeat w and h inside the draw functions, so a change to one needs the other.
    return {
        { "switch.glyph", "gdata", 64, 32, 2, DrawSwitch },
        { "tab.glyph", "gdata", 108, 32, 2, DrawTab },
    };
}

} // namespace vosk::assets
