/*
 * Turns a text list of bitmap fonts into glyph atlases drawn with FreeType. ParseList checks the
 * list and yields a FontSpec per font line; FindFace can turn a spec's face pattern into a path;
 * Render takes both, draws the wanted glyphs, packs them onto shelves in one coverage bitmap and
 * records each glyph's place and metrics. Render calls share the FreeType library that the
 * constructor opens and the destructor closes. ParseList and Render return false on failure and
 * leave the reason in m_error.
 */
#include "assetc/FontCompiler.h"

#include <algorithm>
#include <cmath>
#include <fnmatch.h>
#include <sstream>
#include <strings.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace vosk::assets {

namespace {

FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }

struct RenderedGlyph {
    int Code = 0;
    int W = 0, H = 0;
    int Left = 0, Top = 0, Advance = 0;
    std::vector<uint8_t> Pixels;
};

// Leaves out 127 to 159, the delete and C1 control codes, which have no shape to draw.
bool WantedCode(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

} // namespace

// A failed start leaves m_library null; Render reports it, since a constructor has no result to
// return.
FontCompiler::FontCompiler()
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0)
        m_library = lib;
}

FontCompiler::~FontCompiler()
{
    if (m_library)
        FT_Done_FreeType(Lib(m_library));
}

bool FontCompiler::Fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

// Appends to out, so names are also compared with entries the caller already put there. On failure
// the entries of earlier lines stay in out.
bool FontCompiler::ParseList(const std::string& text, const std::string& fileName, std::vector<FontSpec>& out)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        FontSpec spec;
        if (!(fields >> spec.Name))
            continue;
        std::string size, extra;
        if (!(fields >> spec.Archive >> spec.Face >> size >> spec.Style) || (fields >> extra))
            return Fail(fileName + ":" + std::to_string(lineNumber) + ": expected 'name archive face size style'");
        if (spec.Archive != "data" && spec.Archive != "gdata" && spec.Archive != "data1")
            return Fail(fileName + ":" + std::to_string(lineNumber) + ": archive must be data, gdata or data1, not '"
                + spec.Archive + "'");
        char* end = nullptr;
        long px = std::strtol(size.c_str(), &end, 10);
        // strtol stops at the first character that is no digit, so '12px' leaves end on 'p' and is
        // refused.
        if (*end != '\0' || px < 6 || px > 96)
            return Fail(fileName + ":" + std::to_string(lineNumber) + ": pixel size must be 6 to 96, not '" + size + "'");
        spec.PixelSize = int(px);
        if (spec.Style != "plain" && spec.Style != "bold" && spec.Style != "oblique" && spec.Style != "bold-oblique")
            return Fail(fileName + ":" + std::to_string(lineNumber)
                + ": style must be plain, bold, oblique or bold-oblique, not '" + spec.Style + "'");
        for (const FontSpec& earlier : out)
            if (strcasecmp(earlier.Name.c_str(), spec.Name.c_str()) == 0)
                return Fail(fileName + ":" + std::to_string(lineNumber) + ": font '" + spec.Name
                    + "' already defined on line " + std::to_string(earlier.Line));
        spec.Line = lineNumber;
        out.push_back(std::move(spec));
    }
    return true;
}

bool FontCompiler::Render(const FontSpec& spec, const std::string& facePath, BitmapFont& out)
{
    if (!m_library)
        return Fail("FreeType could not be initialised");
    FT_Face face = nullptr;
    if (FT_New_Face(Lib(m_library), facePath.c_str(), 0, &face) != 0)
        return Fail("font '" + spec.Name + "': cannot open face " + facePath);
    struct FaceCloser {
        FT_Face f;
        ~FaceCloser() { FT_Done_Face(f); }
    } closer { face };

    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.PixelSize)) != 0)
        return Fail("font '" + spec.Name + "': face " + facePath + " has no size " + std::to_string(spec.PixelSize));

    const bool embolden = spec.Style == "bold" || spec.Style == "bold-oblique";
    const bool oblique = spec.Style == "oblique" || spec.Style == "bold-oblique";

    const int ascent = int(std::lround(face->size->metrics.ascender / 64.0));
    const int descent = int(std::lround(-face->size->metrics.descender / 64.0));
    out.Ascent = ascent;
    out.LineHeight = ascent + descent;

    std::vector<RenderedGlyph> glyphs;
    for (int code = 0; code < 256; ++code) {
        if (!WantedCode(code))
            continue;
        // Latin-1 codes are their own Unicode code points; the no-break space draws as a space.
        FT_ULong codePoint = code == 160 ? 32 : FT_ULong(code);
        FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index == 0)
            return Fail("font '" + spec.Name + "': face " + facePath + " has no glyph for code " + std::to_string(code));
        // Embedded bitmaps are ignored so that scalable faces give an outline, which the bold and
        // oblique steps need.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
            return Fail("font '" + spec.Name + "': cannot load the glyph of code " + std::to_string(code));
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The strength is in 1/64 pixel: at 20 pixels, 60 units add about 0.94 pixel.
            if (embolden)
                FT_Outline_Embolden(&slot->outline, spec.PixelSize * 3); // 26.6: about 1/20 em
            if (oblique) {
                // 0x366A / 0x10000 is 0.2126, the tangent of 12 degrees, so a point 20 pixels
                // above the baseline moves about 4.25 pixels right.
                FT_Matrix shear { 0x10000, 0x0366A, 0, 0x10000 }; // 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return Fail("font '" + spec.Name + "': cannot render code " + std::to_string(code));

        RenderedGlyph g;
        g.Code = code;
        g.W = int(slot->bitmap.width);
        g.H = int(slot->bitmap.rows);
        g.Left = slot->bitmap_left;
        // bitmap_top counts up from the baseline, while Top counts down from the top of the line:
        // ascent 15 and bitmap_top 11 give 4.
        g.Top = ascent - slot->bitmap_top;
        // Emboldening the outline leaves the slot's advance as it was, so 1/20 of the pixel size,
        // rounded, is added: 1 at 24 pixels, 2 at 30.
        g.Advance = int(std::lround(slot->advance.x / 64.0)) + (embolden ? (spec.PixelSize + 10) / 20 : 0);
        // The glyph record keeps these in 8-bit fields, so larger values are refused before the
        // casts at the end would wrap them.
        if (g.W > 255 || g.H > 255 || g.Left < -128 || g.Left > 127 || g.Top < -128 || g.Top > 127 || g.Advance > 255)
            return Fail("font '" + spec.Name + "': code " + std::to_string(code) + " is too large for the font record");
        g.Pixels.resize(size_t(g.W) * g.H);
        // Rows are copied one by one because pitch may exceed the width, and copied at all because
        // the next FT_Load_Glyph reuses the slot.
        for (int y = 0; y < g.H; ++y)
            std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, g.W, g.Pixels.begin() + size_t(y) * g.W);
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, tallest first, one pixel apart so that filtered drawing never bleeds.
    std::vector<const RenderedGlyph*> order;
    size_t area = 0;
    for (const RenderedGlyph& g : glyphs) {
        order.push_back(&g);
        area += size_t(g.W + 1) * (g.H + 1);
    }
    // A stable sort keeps equal heights in code order, so the same glyphs get the same places on
    // each run.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->H > b->H; });
    int width = 64;
    // Twice the glyph area leaves room for unused shelf space: an area of 5000 needs 10000, so 64
    // doubles to 128 (16384).
    while (size_t(width) * width < area * 2 && width < 4096)
        width *= 2;
    int x = 1, y = 1, shelf = 0;
    struct Place { int X, Y; };
    std::array<Place, 256> places {};
    for (const RenderedGlyph* g : order) {
        if (x + g->W + 1 > width) {
            x = 1;
            // With the tallest glyphs first, the first one on a shelf sets its height; the next
            // shelf starts one pixel below that.
            y += shelf + 1;
            shelf = 0;
        }
        places[g->Code] = { x, y };
        x += g->W + 1;
        shelf = std::max(shelf, g->H);
    }
    int height = y + shelf + 1;
    height = (height + 3) & ~3;
    if (height > 4096)
        return Fail("font '" + spec.Name + "': atlas would be too tall");

    out.AtlasWidth = width;
    out.AtlasHeight = height;
    out.Coverage.assign(size_t(width) * height, 0);
    out.Glyphs = {};
    for (const RenderedGlyph& g : glyphs) {
        Place p = places[g.Code];
        for (int row = 0; row < g.H; ++row)
            std::copy_n(g.Pixels.begin() + size_t(row) * g.W, g.W, out.Coverage.begin() + size_t(p.Y + row) * width + p.X);
        TGlyph& t = out.Glyphs[g.Code];
        t.Present = true;
        // A blank glyph such as the space takes no atlas pixels, so its place is 0, but it stays
        // present for its advance.
        t.X = uint16_t(g.W ? p.X : 0);
        t.Y = uint16_t(g.H ? p.Y : 0);
        t.W = uint8_t(g.W);
        t.H = uint8_t(g.H);
        t.OffsetX = int8_t(g.Left);
        t.OffsetY = int8_t(g.Top);
        t.Advance = uint8_t(g.Advance);
    }
    return true;
}

// Tests the pattern on the part after the last slash only, and returns the full path of the first
// match, so the order of faces decides between several.
std::string FindFace(const std::string& pattern, const std::vector<std::string>& faces)
{
    for (const std::string& path : faces) {
        size_t slash = path.find_last_of('/');
        std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        if (fnmatch(pattern.c_str(), file.c_str(), 0) == 0)
            return path;
    }
    return {};
}

} // namespace vosk::assets
