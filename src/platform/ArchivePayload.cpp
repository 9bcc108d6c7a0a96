/*
 * Turns images and fonts into flat byte records and back. A record is a header of 16-bit fields,
 * then for a font its glyph entries, then the raw pixel or coverage bytes. Decoding proves the
 * exact record size before copying the body and finishes with the same check a caller can run on
 * its own. Encoding runs no check, so a payload should pass its check first.
 */
#include "platform/ArchivePayload.h"

namespace vosk {

namespace {

// Low byte first, as Get16 reads it; bits above the sixteenth are dropped, so 65536 would be
// written as 0.
void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
int Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }

constexpr size_t ImageHeaderSize = 16;
constexpr size_t FontHeaderSize = 12;
constexpr size_t GlyphSize = 10;

} // namespace

// Returns an empty string for a consistent image, otherwise the first problem found. The pattern
// size is tested first because the slot count divides by it.
std::string CheckImagePayload(const ImagePayload& im)
{
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!in(im.PatternWidth, 1, 4096) || !in(im.PatternHeight, 1, 4096))
        return "pattern size " + std::to_string(im.PatternWidth) + " x " + std::to_string(im.PatternHeight) + " out of 1..4096";
    if (!in(im.PatternCount, 1, 4096))
        return "pattern count " + std::to_string(im.PatternCount) + " out of 1..4096";
    if (!in(im.VisibleWidth, 0, im.PatternWidth) || !in(im.VisibleHeight, 0, im.PatternHeight))
        return "visible size larger than the pattern";
    if (!in(im.TextureWidth, 1, 65535) || !in(im.TextureHeight, 1, 65535))
        return "texture size " + std::to_string(im.TextureWidth) + " x " + std::to_string(im.TextureHeight) + " out of range";
    // Only whole patterns count: a 100 x 64 texture of 32 x 32 patterns has 3 x 2 = 6 slots. The
    // product is 64-bit because 65535 x 65535 does not fit in an int.
    const int64_t slots = int64_t(im.TextureWidth / im.PatternWidth) * (im.TextureHeight / im.PatternHeight);
    if (slots < im.PatternCount)
        return "texture " + std::to_string(im.TextureWidth) + " x " + std::to_string(im.TextureHeight) + " holds "
            + std::to_string(slots) + " patterns, not " + std::to_string(im.PatternCount);
    if (im.Rgba.size() != size_t(im.TextureWidth) * size_t(im.TextureHeight) * 4)
        return "pixel data of " + std::to_string(im.Rgba.size()) + " bytes does not match the texture size";
    return {};
}

std::string CheckFontPayload(const FontPayload& f)
{
    // The upper limits are the largest values the record's 16-bit fields can hold.
    if (f.LineHeight < 1 || f.LineHeight > 65535 || f.Ascent < 0 || f.Ascent > 65535)
        return "line height or ascent out of range";
    if (f.AtlasWidth < 1 || f.AtlasWidth > 65535 || f.AtlasHeight < 1 || f.AtlasHeight > 65535)
        return "atlas size " + std::to_string(f.AtlasWidth) + " x " + std::to_string(f.AtlasHeight) + " out of range";
    if (f.Coverage.size() != size_t(f.AtlasWidth) * size_t(f.AtlasHeight))
        return "atlas data of " + std::to_string(f.Coverage.size()) + " bytes does not match the atlas size";
    for (int code = 0; code < 256; ++code) {
        const TGlyph& g = f.Glyphs[code];
        if (!g.Present)
            continue;
        // The far edges are exclusive: in an atlas 256 wide, a glyph at X 250 with W 6 still fits.
        if (int(g.X) + g.W > f.AtlasWidth || int(g.Y) + g.H > f.AtlasHeight)
            return "glyph " + std::to_string(code) + " lies outside the atlas";
    }
    return {};
}

std::vector<uint8_t> EncodeImagePayload(const ImagePayload& im)
{
    std::vector<uint8_t> out;
    out.reserve(ImageHeaderSize + im.Rgba.size());
    Put16(out, im.PatternWidth);
    Put16(out, im.PatternHeight);
    Put16(out, im.PatternCount);
    Put16(out, im.VisibleWidth);
    Put16(out, im.VisibleHeight);
    Put16(out, im.TextureWidth);
    Put16(out, im.TextureHeight);
    // Reserved field; the decoder refuses a record where it is not zero.
    Put16(out, 0);
    out.insert(out.end(), im.Rgba.begin(), im.Rgba.end());
    return out;
}

std::vector<uint8_t> EncodeFontPayload(const FontPayload& f)
{
    // Counted ahead of the entries because the header, written first, carries the number.
    int count = 0;
    for (const TGlyph& g : f.Glyphs)
        count += g.Present ? 1 : 0;
    std::vector<uint8_t> out;
    out.reserve(FontHeaderSize + size_t(count) * GlyphSize + f.Coverage.size());
    Put16(out, f.LineHeight);
    Put16(out, f.Ascent);
    Put16(out, f.AtlasWidth);
    Put16(out, f.AtlasHeight);
    Put16(out, count);
    Put16(out, 0);
    for (int code = 0; code < 256; ++code) {
        const TGlyph& g = f.Glyphs[code];
        if (!g.Present)
            continue;
        // These writes must add up to GlyphSize and keep the order DecodeFontPayload reads by
        // fixed offsets.
        out.push_back(uint8_t(code));
        Put16(out, g.X);
        Put16(out, g.Y);
        out.push_back(g.W);
        out.push_back(g.H);
        // A negative offset travels as its two's complement byte: -3 is stored as 253 and cast
        // back to -3 on decoding.
        out.push_back(uint8_t(g.OffsetX));
        out.push_back(uint8_t(g.OffsetY));
        out.push_back(g.Advance);
    }
    out.insert(out.end(), f.Coverage.begin(), f.Coverage.end());
    return out;
}

// On failure Error says why and Im may already be partly overwritten; on success Error is left
// empty.
bool DecodeImagePayload(const std::vector<uint8_t>& bytes, ImagePayload& im, std::string& error)
{
    if (bytes.size() < ImageHeaderSize) {
        error = "image record shorter than its header";
        return false;
    }
    const uint8_t* p = bytes.data();
    im.PatternWidth = Get16(p);
    im.PatternHeight = Get16(p + 2);
    im.PatternCount = Get16(p + 4);
    im.VisibleWidth = Get16(p + 6);
    im.VisibleHeight = Get16(p + 8);
    im.TextureWidth = Get16(p + 10);
    im.TextureHeight = Get16(p + 12);
    if (Get16(p + 14) != 0) {
        error = "image record has a non-zero reserved field";
        return false;
    }
    // The size must match exactly, so both cut-off records and trailing bytes are refused: a 2 x 2
    // texture needs 16 + 16 = 32 bytes.
    const size_t expected = ImageHeaderSize + size_t(im.TextureWidth) * size_t(im.TextureHeight) * 4;
    if (bytes.size() != expected) {
        error = "image record of " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expected);
        return false;
    }
    im.Rgba.assign(bytes.begin() + ImageHeaderSize, bytes.end());
    error = CheckImagePayload(im);
    return error.empty();
}

bool DecodeFontPayload(const std::vector<uint8_t>& bytes, FontPayload& f, std::string& error)
{
    if (bytes.size() < FontHeaderSize) {
        error = "font record shorter than its header";
        return false;
    }
    const uint8_t* p = bytes.data();
    f.LineHeight = Get16(p);
    f.Ascent = Get16(p + 2);
    f.AtlasWidth = Get16(p + 4);
    f.AtlasHeight = Get16(p + 6);
    const int count = Get16(p + 8);
    if (Get16(p + 10) != 0) {
        error = "font record has a non-zero reserved field";
        return false;
    }
    // A glyph's code is one byte, so more than 256 entries could not all be distinct.
    if (count > 256) {
        error = "font record has " + std::to_string(count) + " glyphs, more than 256";
        return false;
    }
    const size_t expected = FontHeaderSize + size_t(count) * GlyphSize + size_t(f.AtlasWidth) * size_t(f.AtlasHeight);
    if (bytes.size() != expected) {
        error = "font record of " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expected);
        return false;
    }
    // Clears glyphs left from earlier use; otherwise the duplicate test below would trip over
    // their Present flags.
    f.Glyphs = {};
    const uint8_t* g = p + FontHeaderSize;
    // The size test above guarantees that all Count entries lie inside the record, so the loop
    // needs no bounds check.
    for (int i = 0; i < count; ++i, g += GlyphSize) {
        TGlyph& glyph = f.Glyphs[g[0]];
        if (glyph.Present) {
            error = "font record repeats glyph " + std::to_string(g[0]);
            return false;
        }
        glyph.Present = true;
        glyph.X = uint16_t(Get16(g + 1));
        glyph.Y = uint16_t(Get16(g + 3));
        glyph.W = g[5];
        glyph.H = g[6];
        glyph.OffsetX = int8_t(g[7]);
        glyph.OffsetY = int8_t(g[8]);
        glyph.Advance = g[9];
    }
    // After the loop G points just past the last entry, so the rest is exactly AtlasWidth x
    // AtlasHeight coverage bytes.
    f.Coverage.assign(g, bytes.data() + bytes.size());
    error = CheckFontPayload(f);
    return error.empty();
}

} // namespace vosk
