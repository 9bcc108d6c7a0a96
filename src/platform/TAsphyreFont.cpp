/*
 * Measures and draws text from a table of 256 glyphs indexed by character byte; there is no line
 * breaking, so a newline is looked up like any other code. TextWidth and TextOut advance the pen
 * by the same rules in unscaled pixels and apply Scale afterwards, so the two must change together
 * or measured text no longer matches what is drawn. Drawing turns each glyph that has an area into
 * one quad of the atlas on the canvas.
 */
#include "platform/TAsphyreFont.h"

#include <cmath>

#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

namespace {
// Expects t between 0 and 1, which TextOut ensures by clamping; outside it a channel could leave
// the byte range.
TColor Mix(TColor a, TColor b, float t)
{
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (float(y) - float(x)) * t)); };
    return MakeColor(mix(ColorR(a), ColorR(b)), mix(ColorG(a), ColorG(b)), mix(ColorB(a), ColorB(b)),
        mix(ColorA(a), ColorA(b)));
}
} // namespace

TAsphyreFont::TAsphyreFont(std::string name, int lineHeight, int ascent, std::array<TGlyph, 256> glyphs,
    std::unique_ptr<TAsphyreImage> atlas)
    : m_name(std::move(name))
    , m_lineHeight(lineHeight)
    , m_ascent(ascent)
    , m_glyphs(glyphs)
    , m_atlas(std::move(atlas))
{
}

TAsphyreFont::~TAsphyreFont() = default;

float TAsphyreFont::TextWidth(std::string_view text) const
{
    const float space = m_glyphs[uint8_t(' ')].Present ? m_glyphs[uint8_t(' ')].Advance : 0.0f;
    float width = 0;
    // Interleave follows the last character too: two glyphs of advance 8 with Interleave 1 and
    // Scale 2 give (9 + 9) * 2 = 36.
    for (char ch : text) {
        const TGlyph& g = m_glyphs[uint8_t(ch)];
        width += (g.Present ? float(g.Advance) : space) + Interleave;
    }
    return width * Scale;
}

float TAsphyreFont::TextHeight() const
{
    return float(m_lineHeight) * Scale;
}

void TAsphyreFont::TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor top, TColor bottom)
{
    if (!m_atlas)
        return;
    const float space = m_glyphs[uint8_t(' ')].Present ? m_glyphs[uint8_t(' ')].Advance : 0.0f;
    const float line = m_lineHeight > 0 ? float(m_lineHeight) : 1.0f;
    float pen = 0;
    for (char ch : text) {
        const TGlyph& g = m_glyphs[uint8_t(ch)];
        if (!g.Present) {
            pen += space + Interleave;
            continue;
        }
        if (g.W > 0 && g.H > 0) {
            // The gradient runs over the whole line, so neighbouring glyphs match.
            const TColor ct = Mix(top, bottom, std::fmax(0.0f, std::fmin(1.0f, g.OffsetY / line)));
            // On a 20 pixel line, a glyph with OffsetY 5 and H 10 gets its colours at 0.25 and
            // 0.75 of the gradient.
            const TColor cb = Mix(top, bottom, std::fmax(0.0f, std::fmin(1.0f, (g.OffsetY + g.H) / line)));
            const float gx = x + (pen + g.OffsetX) * Scale, gy = y + g.OffsetY * Scale;
            canvas.TexMapRegion(m_atlas.get(), PointRect(gx, gy, g.W * Scale, g.H * Scale), TColor4 { { ct, ct, cb, cb } },
                float(g.X), float(g.Y), float(g.X + g.W), float(g.Y + g.H), EffectBlend);
        }
        pen += g.Advance + Interleave;
    }
}

} // namespace vosk
