// Text on the software renderer must show every pixel of its glyphs, at any scale: the feet of
// "E" and "L" and the descenders of "g", "p" and "y" live in the last rows of their cells.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImage.h"

using namespace vosk;

namespace {

// Glyph shapes, '#' opaque. Widths and heights differ so that no size is special.
struct TShape {
    char Code;
    int OffsetY;
    std::vector<std::string> Rows;
};

const std::vector<TShape> Shapes {
    { 'E', 0, { "#####", "#....", "####.", "#....", "#....", "#####" } },
    { 'L', 0, { "#...", "#...", "#...", "#...", "#...", "####" } },
    { 'g', 2, { ".###.", "#..#.", "#..#.", ".###.", "...#.", "###.." } },
    { 'p', 2, { "###.", "#..#", "###.", "#...", "#..." } },
    { 'y', 2, { "#...#", ".#.#.", "..#..", ".#...", "#...." } },
    { 'i', 0, { "#", ".", "#", "#", "#", "#" } },
};

constexpr int CellHeight = 7; // one row more than the tallest glyph: a bar that must never show

// An atlas with the glyphs packed side by side, each cell's unused texels and the row under
// every glyph opaque, so that a sample taken one texel too far shows up as a stray pixel.
std::unique_ptr<TAsphyreFont> MakeFont()
{
    int width = 0;
    for (const TShape& s : Shapes)
        width += int(s.Rows[0].size());
    width += 1;
    std::vector<uint8_t> rgba(size_t(width) * CellHeight * 4, 255);
    std::array<TGlyph, 256> glyphs {};
    int x = 0;
    for (const TShape& s : Shapes) {
        const int w = int(s.Rows[0].size()), h = int(s.Rows.size());
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx)
                rgba[(size_t(gy) * width + size_t(x + gx)) * 4 + 3] = s.Rows[size_t(gy)][size_t(gx)] == '#' ? 255 : 0;
        glyphs[uint8_t(s.Code)] = TGlyph { true, uint16_t(x), 0, uint8_t(w), uint8_t(h), 0, int8_t(s.OffsetY),
            uint8_t(w + 1) };
        x += w;
    }
    glyphs[' '] = TGlyph { true, 0, 0, 0, 0, 0, 0, 3 };
    auto atlas = std::make_unique<TAsphyreImage>("test.atlas", width, CellHeight, 1, width, CellHeight, std::move(rgba));
    return std::make_unique<TAsphyreFont>("Shapes", 8, 6, glyphs, std::move(atlas));
}

// The picture the text should make at Scale: true where the centre of a frame pixel lies on an
// opaque texel of a glyph.
std::vector<bool> Expected(const TAsphyreFont& font, const std::string& text, int x0, int y0, float scale)
{
    std::vector<bool> lit(800 * 600, false);
    int pen = 0;
    for (char ch : text) {
        const TGlyph& g = font.Glyph(uint8_t(ch));
        for (const TShape& s : Shapes) {
            if (s.Code != ch)
                continue;
            const double left = x0 + (pen + g.OffsetX) * double(scale), top = y0 + g.OffsetY * double(scale);
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) {
                    const double u = (x + 0.5 - left) / scale, v = (y + 0.5 - top) / scale;
                    if (u >= 0 && v >= 0 && u < double(s.Rows[0].size()) && v < double(s.Rows.size())
                        && s.Rows[size_t(v)][size_t(u)] == '#')
                        lit[size_t(y) * 800 + size_t(x)] = true;
                }
        }
        pen += g.Advance;
    }
    return lit;
}

class SoftwareText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void SetUp() override { ASSERT_TRUE(device.Initialize()) << device.LastError(); }
    TAsphyreDevice device;
};

TEST_F(SoftwareText, CaptionsMatchTheAtlasPixelForPixel)
{
    auto font = MakeFont();
    const struct {
        const char* what;
        TColor top, bottom;
        bool antialias, directCopies;
        float scale;
    } cases[] = {
        { "one colour", MakeColor(255, 255, 255), MakeColor(255, 255, 255), false, true, 1.0f },
        { "a gradient, as the menus' fonts have", MakeColor(255, 240, 120), MakeColor(200, 90, 40), false, true, 1.0f },
        { "a gradient with filtering on", MakeColor(120, 255, 255), MakeColor(60, 120, 250), true, true, 1.0f },
        { "one colour through the geometry path", MakeColor(255, 255, 255), MakeColor(255, 255, 255), false, false, 1.0f },
        { "a gradient enlarged, as the level clock is", MakeColor(255, 240, 120), MakeColor(200, 90, 40), false, true, 1.2f },
        { "a gradient enlarged further", MakeColor(120, 255, 255), MakeColor(60, 120, 250), false, true, 2.6f }, // an even tenth: no pixel centre falls on a texel edge
        { "a tint enlarged", MakeColor(250, 60, 60), MakeColor(250, 60, 60), false, true, 1.2f },
        { "white, shrunk to fit a label", MakeColor(255, 255, 255), MakeColor(255, 255, 255), false, true, 0.8f },
        { "a gradient made smaller", MakeColor(255, 240, 120), MakeColor(200, 90, 40), false, true, 0.8f },
    };
    const std::string text = "Eg Lpy iEL";
    const struct {
        int x, y;
    } places[] = { { 10, 10 }, { 397, 281 }, { 731, 585 } };
    for (const auto& c : cases) {
        for (const auto& at : places) {
            device.Canvas().SetAntialias(c.antialias);
            device.Canvas().SetDirectCopies(c.directCopies);
            font->Scale = c.scale;
            device.OnRender = [&] { font->TextOut(device.Canvas(), text, float(at.x), float(at.y), c.top, c.bottom); };
            device.Render(MakeColor(0, 0, 0), true);
            device.PresentFrame();
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(device.ReadPixels(rgba));
            const std::vector<bool> want = Expected(*font, text, at.x, at.y, c.scale);
            int wrong = 0;
            std::string first;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) {
                    const uint8_t* p = &rgba[(size_t(y) * 800 + size_t(x)) * 4];
                    const bool lit = p[0] + p[1] + p[2] > 0;
                    if (lit != want[size_t(y) * 800 + size_t(x)] && wrong++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") "
                            + (lit ? "lit, should be clear" : "clear, should be lit");
                }
            EXPECT_EQ(wrong, 0) << c.what << " at (" << at.x << ", " << at.y << "): first " << first;
            if (c.top == c.bottom && c.scale == 1.0f) {
                // One colour is drawn as it is, not only where.
                const TGlyph& e = font->Glyph('E');
                const uint8_t* p = &rgba[(size_t(at.y + e.H - 1) * 800 + size_t(at.x)) * 4];
                EXPECT_EQ(MakeColor(p[0], p[1], p[2]), c.top) << c.what << ": the foot of the E";
            }
        }
    }
}

} // namespace
