#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TAsphyreFont.h"

namespace vosk::assets {

// One line of assets/fonts.txt: a bitmap font of the game and how to render it.
struct FontSpec {
    std::string Name;     // the name the game looks it up by
    std::string Archive;  // "data", "gdata" or "data1"
    std::string Face;     // file name pattern of the face, e.g. "DejaVuSans-Bold.ttf"
    int PixelSize = 0;    // em size in pixels
    std::string Style;    // "plain", or synthetic "bold", "oblique", "bold-oblique"
    int Line = 0;         // where it was written
};

// A rendered bitmap font: glyphs of the codes 32..126 and 160..255 (Latin-1) in one
// coverage atlas, as the archive's font record holds them.
struct BitmapFont {
    int LineHeight = 0;
    int Ascent = 0;
    int AtlasWidth = 0;
    int AtlasHeight = 0;
    std::array<TGlyph, 256> Glyphs {};
    std::vector<uint8_t> Coverage;
};

class FontCompiler {
public:
    FontCompiler();
    ~FontCompiler();
    FontCompiler(const FontCompiler&) = delete;
    FontCompiler& operator=(const FontCompiler&) = delete;

    // Reads the font list: "name archive face size style" per line, '#' comments.
    bool ParseList(const std::string& text, const std::string& fileName, std::vector<FontSpec>& out);

    // Renders one font from the face file at facePath.
    bool Render(const FontSpec& spec, const std::string& facePath, BitmapFont& out);

    const std::string& Error() const { return m_error; }

private:
    bool Fail(std::string message);

    void* m_library = nullptr; // FT_Library
    std::string m_error;
};

// The face file among `faces` whose file name matches the pattern (shell wildcards);
// empty when none does.
std::string FindFace(const std::string& pattern, const std::vector<std::string>& faces);

} // namespace vosk::assets
