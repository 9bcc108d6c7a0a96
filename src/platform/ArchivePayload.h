#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TAsphyreFont.h"

namespace vosk {

// The uncompressed payloads of image and font records (docs/archive-format.md), shared by the
// archive writer, the image and font lists and the archive tool.
struct ImagePayload {
    int PatternWidth = 0, PatternHeight = 0, PatternCount = 0;
    int VisibleWidth = 0, VisibleHeight = 0;
    int TextureWidth = 0, TextureHeight = 0;
    std::vector<uint8_t> Rgba; // TextureWidth x TextureHeight x 4
};

struct FontPayload {
    int LineHeight = 0, Ascent = 0;
    int AtlasWidth = 0, AtlasHeight = 0;
    std::array<TGlyph, 256> Glyphs {};
    std::vector<uint8_t> Coverage; // AtlasWidth x AtlasHeight
};

// Each Check returns an empty string when the payload is sound, else what is wrong.
std::string CheckImagePayload(const ImagePayload& image);
std::string CheckFontPayload(const FontPayload& font);

std::vector<uint8_t> EncodeImagePayload(const ImagePayload& image);
std::vector<uint8_t> EncodeFontPayload(const FontPayload& font);
bool DecodeImagePayload(const std::vector<uint8_t>& bytes, ImagePayload& image, std::string& error);
bool DecodeFontPayload(const std::vector<uint8_t>& bytes, FontPayload& font, std::string& error);

} // namespace vosk
