/*
 * Finds and caches the fonts, then measures, aligns, outlines and wraps text on a cairo context.
 * SetFont must come first on a context, because the measuring and drawing functions use whatever
 * font is current there. They share TextWidth, so alignment and line breaks follow the same
 * widths. The font faces live in one cache that is filled on demand and emptied when the program
 * exits.
 */
#include "assetc/art/Text.h"

#include <array>
#include <cstdio>
#include <sstream>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace vosk::assets::art {

namespace {

const char* Pattern(Face face)
{
    switch (face) {
    case Face::Sans: return "DejaVu Sans:style=Book";
    case Face::SansBold: return "DejaVu Sans:style=Bold";
    case Face::SansBoldOblique: return "DejaVu Sans:style=Bold Oblique";
    case Face::Heading: return "Comfortaa:style=Bold";
    }
    return "sans";
}

// The name Find compares with the match, so it has to agree with the family part of Pattern. A new
// face needs an entry in both and a larger array in FontCache.
const char* Family(Face face) { return face == Face::Heading ? "Comfortaa" : "DejaVu Sans"; }

// Owns the FreeType library and the faces for the life of the program; released at exit so
// that the asset compiler stays clean under the leak checker.
class FontCache {
public:
    ~FontCache()
    {
        for (auto& f : faces_)
            if (f)
                cairo_font_face_destroy(f);
        // The order matters: cairo's own caches can still refer to the FreeType faces, so they are
        // flushed before those faces are closed, and the library goes last. No cairo object may
        // still be in use at this point.
        cairo_debug_reset_static_data();
        for (auto& f : ftFaces_)
            if (f)
                FT_Done_Face(f);
        if (library_)
            FT_Done_FreeType(library_);
    }

    // Returns a borrowed pointer that the cache keeps owning. The fallback is cached too, so a
    // missing font is reported once per face and not searched for again.
    cairo_font_face_t* Get(Face face)
    {
        auto i = static_cast<size_t>(face);
        if (faces_[i])
            return faces_[i];
        std::string file = Find(face);
        // The library is started by the first face that has a file and reused afterwards.
        if (!file.empty() && (library_ || FT_Init_FreeType(&library_) == 0) &&
            FT_New_Face(library_, file.c_str(), 0, &ftFaces_[i]) == 0) {
            faces_[i] = cairo_ft_font_face_create_for_ft_face(ftFaces_[i], 0);
        } else {
            std::fprintf(stderr, "vosk-art: font \"%s\" not found (install fonts-dejavu-core "
                                 "and fonts-comfortaa); using a fallback face\n",
                         Pattern(face));
            faces_[i] = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                   face == Face::Sans ? CAIRO_FONT_WEIGHT_NORMAL
                                                                      : CAIRO_FONT_WEIGHT_BOLD);
        }
        return faces_[i];
    }

private:
    static std::string Find(Face face)
    {
        std::string result;
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config)
            return result;
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(Pattern(face)));
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &res);
        if (match) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // Fontconfig offers its closest font when the wanted one is absent, so a match alone
            // proves nothing; the family name must agree as well. The path is copied into the
            // result because the match owns the string and is destroyed next.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(family)) == Family(face))
                result = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
        FcConfigDestroy(config);
        return result;
    }

    FT_Library library_ = nullptr;
    std::array<FT_Face, 4> ftFaces_{};
    std::array<cairo_font_face_t*, 4> faces_{};
};

// Built on first use and destroyed at exit.
FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

} // namespace

void SetFont(cairo_t* cr, Face face, double size)
{
    cairo_set_font_face(cr, Cache().Get(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    // With hinting off, glyph shapes and advances are not rounded to whole pixels, so measured
    // widths scale evenly with the size.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

double TextWidth(cairo_t* cr, const std::string& text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance, not the inked width, so spaces at the ends count too.
    return e.x_advance;
}

// For x = 100 and a text 40 wide, the start is 100 for left, 80 for centre and 60 for right.
static double AlignedX(cairo_t* cr, double x, const std::string& text, Align align)
{
    if (align == Align::Left)
        return x;
    double w = TextWidth(cr, text);
    return align == Align::Centre ? x - w / 2 : x - w;
}

void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align, Rgb colour,
              double alpha)
{
    cairo_move_to(cr, AlignedX(cr, x, text, align), y);
    Source(cr, colour, alpha);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point after the last glyph, which would otherwise join on to
    // the next shape.
    cairo_new_path(cr);
}

// The position is the baseline, and the alignment ignores the edge, which therefore sticks out by
// edgeWidth on both sides.
void DrawHeading(cairo_t* cr, double x, double y, const std::string& text, Align align, Rgb fill,
                 Rgb edge, double edgeWidth)
{
    double ax = AlignedX(cr, x, text, align);
    cairo_save(cr);
    // cairo_save does not cover the path, so leftovers are cleared by hand.
    cairo_new_path(cr);
    cairo_move_to(cr, ax + edgeWidth * 0.6, y + edgeWidth * 0.8);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.1, 0.45);
    cairo_set_line_width(cr, edgeWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, ax, y);
    cairo_text_path(cr, text.c_str());
    Source(cr, edge);
    // Half of the stroke falls inside the letters and is hidden by the fill, so twice the width
    // leaves edgeWidth showing.
    cairo_set_line_width(cr, edgeWidth * 2);
    cairo_stroke_preserve(cr);
    double ascent = 0;
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    ascent = fe.ascent;
    // Runs from the ascent down to the baseline; descenders below it keep the plain fill colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ascent, 0, y);
    AddStop(g, 0.0, Lighter(fill, 0.5));
    AddStop(g, 1.0, fill);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Breaks lines greedily at whitespace, so newlines and repeated spaces count as one space. If "one
// two" measures 90 and "one two six" 130 against a width of 100, the first line is "one two" and
// "six" starts the next. Empty text gives no lines.
std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, double width)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string word, line;
    while (in >> word) {
        std::string tryLine = line.empty() ? word : line + " " + word;
        // The check for an empty line lets a word wider than the limit stand alone instead of
        // pushing out a blank line.
        if (!line.empty() && TextWidth(cr, tryLine) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tryLine;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

double DrawParagraph(cairo_t* cr, double x, double y, double width, double lineHeight,
                     const std::string& text, Rgb colour)
{
    for (const auto& line : WrapText(cr, text, width)) {
        DrawText(cr, x, y, line, Align::Left, colour);
        y += lineHeight;
    }
    // The baseline for whatever follows: three lines from 100 at a height of 20 return 160, and
    // empty text returns y unchanged.
    return y;
}

} // namespace vosk::assets::art
