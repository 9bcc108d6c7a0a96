#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Color.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreImage;

struct TGlyph {
    bool Present = false;
    uint16_t X = 0, Y = 0;   // place in the atlas
    uint8_t W = 0, H = 0;    // size in the atlas
    int8_t OffsetX = 0;      // from the pen position to the glyph's left edge
    int8_t OffsetY = 0;      // from the line's top to the glyph's top edge
    uint8_t Advance = 0;     // pen advance in pixels
};

// A bitmap font: one glyph per 8-bit character code, drawn from an alpha atlas.
// Texts are 8-bit strings; characters without a glyph advance by the space's width.
class TAsphyreFont {
public:
    TAsphyreFont(std::string name, int lineHeight, int ascent, std::array<TGlyph, 256> glyphs,
        std::unique_ptr<TAsphyreImage> atlas);
    ~TAsphyreFont();

    const std::string& Name() const { return m_name; }

    // Draws Text with its top-left corner at (X, Y): the glyphs' upper edge in colour Top,
    // the lower edge in colour Bottom (a vertical gradient), alpha-blended.
    void TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor top, TColor bottom);
    // Width in pixels of Text at the current Scale and Interleave.
    float TextWidth(std::string_view text) const;
    float TextHeight() const; // line height at the current Scale

    float Scale = 1.0f;      // applied to both axes about the text's top-left corner
    float Interleave = 0.0f; // extra pixels between letters (before scaling)

    int LineHeight() const { return m_lineHeight; }
    int Ascent() const { return m_ascent; }
    const TGlyph& Glyph(uint8_t code) const { return m_glyphs[code]; }
    TAsphyreImage& Atlas() { return *m_atlas; }

private:
    std::string m_name;
    int m_lineHeight;
    int m_ascent;
    std::array<TGlyph, 256> m_glyphs;
    std::unique_ptr<TAsphyreImage> m_atlas;
};

} // namespace vosk
