#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>

#include <SDL.h>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/PictureFile.h"
#include "platform/TAnimatedSprite.h"
#include "platform/TApplication.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImages.h"
#include "platform/TAsphyreTimer.h"
#include "platform/TSpriteEngine.h"

using namespace vosk;

namespace {

std::unique_ptr<TAsphyreImage> MakeImage(const std::string& name, int pw, int ph, int count, int tw, int th,
    const std::function<TColor(int x, int y)>& pixel)
{
    std::vector<uint8_t> rgba(size_t(tw) * th * 4);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const TColor c = pixel(x, y);
            uint8_t* p = &rgba[(size_t(y) * tw + x) * 4];
            p[0] = ColorR(c);
            p[1] = ColorG(c);
            p[2] = ColorB(c);
            p[3] = ColorA(c);
        }
    return std::make_unique<TAsphyreImage>(name, pw, ph, count, tw, th, std::move(rgba));
}

// An opaque 1000 x 1000 picture shaded across and down, as large as the turning sky.
std::unique_ptr<TAsphyreImage> MakeSky()
{
    return MakeImage("sky", 1000, 1000, 1, 1000, 1000, [](int x, int y) { return MakeColor(uint8_t(x / 4), uint8_t(y / 4), 90); });
}

// A blocky test font: every capital letter is a filled 5 x 7 box with a notch that depends on the letter.
std::unique_ptr<TAsphyreFont> MakeFont()
{
    const int cell = 6, count = 26;
    std::vector<uint8_t> rgba(size_t(cell * count) * 8 * 4, 0);
    std::array<TGlyph, 256> glyphs {};
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool notch = y == (i % 5) + 1 && x >= 1 && x <= 3;
                uint8_t* p = &rgba[(size_t(y) * cell * count + size_t(i * cell + x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = notch ? 0 : 255;
            }
        glyphs['A' + i] = TGlyph { true, uint16_t(i * cell), 0, 5, 7, 0, 1, 6 };
    }
    glyphs[' '] = TGlyph { true, 0, 0, 0, 0, 0, 0, 4 };
    auto atlas = std::make_unique<TAsphyreImage>("font.atlas", cell * count, 8, 1, cell * count, 8, std::move(rgba));
    return std::make_unique<TAsphyreFont>("Block", 9, 8, glyphs, std::move(atlas));
}

// The largest difference of any colour channel between two RGBA frames of one size.
int WorstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int worst = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
    return worst;
}

class Headless : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void SetUp() override
    {
        device.OnInitialize = [this](bool& ok) { initialized = ok; };
        ASSERT_TRUE(device.Initialize()) << device.LastError();
        ASSERT_TRUE(TAsphyreDevice::Headless());
        ASSERT_TRUE(initialized);
    }
    TColor Pixel(const std::vector<uint8_t>& rgba, int x, int y) const
    {
        const uint8_t* p = &rgba[(size_t(y) * 800 + x) * 4];
        return MakeColor(p[0], p[1], p[2], p[3]);
    }
    std::vector<uint8_t> Frame(const std::function<void(TAsphyreCanvas&)>& draw, TColor clear = MakeColor(100, 100, 100))
    {
        device.OnRender = [&] { draw(device.Canvas()); };
        device.Render(clear, true);
        device.PresentFrame();
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadPixels(rgba));
        return rgba;
    }
    // The largest difference between Draw's frame laid on in memory and the same frame drawn by
    // SDL. A frame of another colour goes before each, so that pixels a draw leaves unwritten show.
    int DifferenceFromSdl(const std::function<void(TAsphyreCanvas&)>& draw, TColor clear = MakeColor(100, 100, 100))
    {
        std::vector<uint8_t> pictures[2];
        for (bool laidOn : { true, false }) {
            Frame([](TAsphyreCanvas&) {}, MakeColor(0, 250, 0));
            device.Canvas().SetComposeInMemory(laidOn);
            pictures[laidOn] = Frame(draw, clear);
            device.Canvas().SetComposeInMemory(true);
        }
        return WorstDifference(pictures[0], pictures[1]);
    }
    TAsphyreDevice device;
    bool initialized = false;
};

void ExpectNear(TColor got, TColor want, int tolerance, const std::string& what)
{
    EXPECT_NEAR(ColorR(got), ColorR(want), tolerance) << what;
    EXPECT_NEAR(ColorG(got), ColorG(want), tolerance) << what;
    EXPECT_NEAR(ColorB(got), ColorB(want), tolerance) << what;
}

} // namespace

TEST_F(Headless, BlendEffectsCombineSourceAndDestination)
{
    const TColor src = MakeColor(200, 0, 40, 128);
    const struct {
        int effect;
        TColor expect;
    } cases[] = {
        { EffectOpaque, MakeColor(200, 0, 40) },
        { EffectBlend, MakeColor(150, 50, 70) },
        { EffectAdd, MakeColor(200, 100, 120) },
        { 777, MakeColor(150, 50, 70) }, // unknown codes blend
    };
    for (const auto& c : cases) {
        auto rgba = Frame([&](TAsphyreCanvas& canvas) { canvas.FillRect(10, 10, 20, 20, src, c.effect); });
        ExpectNear(Pixel(rgba, 15, 15), c.expect, 2, "effect " + std::to_string(c.effect));
        ExpectNear(Pixel(rgba, 5, 5), MakeColor(100, 100, 100), 0, "outside");
    }
}

// Turned pictures keep what a translucent picture or a translucent tint shows, whichever path
// the renderer takes for them.
TEST_F(Headless, TurnedPicturesKeepTheirTransparencyAndTint)
{
    TAsphyreImages images;
    // Left half clear, right half red; and one wholly opaque blue picture.
    TAsphyreImage* halves = images.Add(MakeImage("halves", 400, 400, 1, 400, 400,
        [](int x, int) { return x < 200 ? MakeColor(0, 0, 0, 0) : MakeColor(255, 0, 0); }));
    TAsphyreImage* blue = images.Add(MakeImage("blue", 400, 400, 1, 400, 400, [](int, int) { return MakeColor(0, 0, 255); }));
    const float quarter = 3.14159265f / 2;
    auto rgba = Frame([&](TAsphyreCanvas& canvas) {
        // Turned a quarter: the clear half lies above the centre, the red half below.
        canvas.DrawRotated(halves, 300, 300, quarter, 1.0f, ColorWhite, 0, EffectBlend);
        canvas.DrawRotated(blue, 600, 300, 0.3f, 0.5f, MakeColor(255, 255, 255, 128), 0, EffectBlend);
    });
    ExpectNear(Pixel(rgba, 300, 200), MakeColor(100, 100, 100), 2, "the clear half shows what lies beneath");
    ExpectNear(Pixel(rgba, 300, 400), MakeColor(255, 0, 0), 2, "the red half");
    ExpectNear(Pixel(rgba, 600, 300), MakeColor(50, 50, 178), 3, "a translucent tint still blends an opaque picture");
}

// The software renderer's own paths (row fills for downward gradients, the canvas's turned copy
// of large pictures) against SDL's geometry for the same calls. SDL's triangles sample turned
// pictures up to half a pixel away from the pixel centres, so there single pixels at the cells'
// edges differ and only the mean is held close.
TEST_F(Headless, OwnSoftwarePathsMatchTheGeometryPath)
{
    TAsphyreImages images;
    TAsphyreImage* big = images.Add(MakeImage("big", 300, 260, 1, 300, 260, [](int x, int y) {
        return MakeColor(uint8_t(x * 3 / 4), uint8_t(y), uint8_t((x / 20 + y / 20) % 2 * 200), 255);
    }));
    const TColor4 down { { MakeColor(250, 10, 40), MakeColor(250, 10, 40), MakeColor(0, 200, 90), MakeColor(0, 200, 90) } };
    const TColor4 fading { { MakeColor(20, 60, 240, 230), MakeColor(20, 60, 240, 230), MakeColor(240, 200, 0, 40),
        MakeColor(240, 200, 0, 40) } };
    const struct {
        const char* what;
        std::function<void(TAsphyreCanvas&)> draw;
        int tolerance; // per channel, at every pixel
        double mean;   // per channel over the frame
    } cases[] = {
        { "opaque gradient", [&](TAsphyreCanvas& c) { c.FillQuad(PointRect(40, 30, 300, 322), down, EffectOpaque); }, 2, 0.5 },
        { "translucent gradient under a clip", [&](TAsphyreCanvas& c) {
              c.SetClipRect(TRect { 60, 50, 250, 200 });
              c.FillQuad(PointRect(40, 30, 300, 322), fading, EffectBlend);
              c.SetClipRect(TRect { 0, 0, 800, 600 });
          }, 2, 0.5 },
        { "large turned picture, nearest", [&](TAsphyreCanvas& c) {
              c.SetAntialias(false);
              c.DrawRotated(big, 400, 300, 0.4f, 1.3f, ColorWhite, 0, EffectBlend);
          }, 255, 1.0 },
        { "large turned picture, linear, tinted and half off the frame", [&](TAsphyreCanvas& c) {
              c.SetAntialias(true);
              c.DrawRotated(big, 760, 40, 2.2f, 1.0f, MakeColor(255, 200, 255, 160), 0, EffectBlend);
          }, 255, 1.0 },
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> pictures[2];
        for (bool own : { true, false }) {
            device.Canvas().SetDirectCopies(own);
            pictures[own] = Frame(c.draw);
        }
        device.Canvas().SetDirectCopies(true);
        int worst = 0;
        double sum = 0;
        for (size_t i = 0; i < pictures[0].size(); i += 4)
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(int(pictures[0][i + k]) - int(pictures[1][i + k]));
                worst = std::max(worst, d);
                sum += d;
            }
        const double mean = sum / double(pictures[0].size() / 4 * 3);
        EXPECT_LE(worst, c.tolerance) << c.what;
        EXPECT_LE(mean, c.mean) << c.what << ", worst difference " << worst;
    }
    device.Canvas().SetAntialias(false);
}

// Over a large turned background that covers the frame, the pictures drawn next are laid on in
// memory; they must look as SDL's copies of them do.
TEST_F(Headless, PicturesLaidOverATurnedBackgroundLookAsCopied)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    TAsphyreImage* glass = images.Add(MakeImage("glass", 120, 90, 1, 120, 90, [](int x, int y) {
        return MakeColor(uint8_t(x * 2), 250, uint8_t(y * 2), uint8_t(x < 10 ? 0 : x < 60 ? 130 : 255));
    }));
    std::vector<uint8_t> pictures[2];
    for (bool laidOn : { true, false }) {
        pictures[laidOn] = Frame([&](TAsphyreCanvas& c) {
            c.SetAntialias(true);
            c.DrawRotated(sky, 400, 300, 0.02f, 1.0f, ColorWhite, 0, EffectBlend);
            c.SetComposeInMemory(laidOn); // otherwise SDL copies the rest
            c.Draw(glass, 30.6f, 40.2f, 0, EffectBlend);
            c.Draw(glass, 700, 500, 0, EffectBlend); // partly off the frame
            c.DrawScaled(glass, 300, 200, 1.7f, 0.6f, 0, ColorWhite, EffectBlend);
            c.DrawScaled(glass, 500, 100, -1.0f, 1.0f, 0, ColorWhite, EffectOpaque);
            c.Draw(glass, 100, 400, 0, EffectOpaque);
            c.SetComposeInMemory(true);
        });
    }
    const int worst = WorstDifference(pictures[0], pictures[1]);
    // Blending rounds a little differently; a picture a pixel off would differ by far more.
    EXPECT_LE(worst, 8);
    device.Canvas().SetAntialias(false);
}

// What is presented is what the window shows: copied as it is in a window, scaled with its
// aspect kept in full screen, with black bars beside it.
TEST_F(Headless, ThePresentedFrameReachesTheWindow)
{
    auto windowPixel = [&](int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(device.Window());
        uint8_t r = 0, g = 0, b = 0;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
        return MakeColor(r, g, b);
    };
    for (bool windowed : { true, false, true }) {
        device.SetWindowed(windowed);
        ASSERT_EQ(device.Windowed(), windowed) << device.LastError();
        Frame([](TAsphyreCanvas& c) { c.FillRect(0, 0, 400, 600, MakeColor(250, 20, 20), EffectOpaque); }, MakeColor(20, 20, 250));
        SDL_Surface* surface = SDL_GetWindowSurface(device.Window());
        ASSERT_NE(surface, nullptr);
        const int w = surface->w, h = surface->h;
        // Where the picture lies: the whole window when its shape allows, else centred.
        const int shownW = std::min(w, h * 4 / 3), shownH = shownW * 3 / 4;
        const int left = (w - shownW) / 2, top = (h - shownH) / 2;
        const std::string where = windowed ? "in a window" : "in full screen";
        EXPECT_EQ(windowPixel(left + shownW / 4, top + shownH / 2), MakeColor(250, 20, 20)) << where;
        EXPECT_EQ(windowPixel(left + shownW * 3 / 4, top + shownH / 2), MakeColor(20, 20, 250)) << where;
        EXPECT_EQ(windowPixel(left, top), MakeColor(250, 20, 20)) << where;
        EXPECT_EQ(windowPixel(left + shownW - 1, top + shownH - 1), MakeColor(20, 20, 250)) << where;
        if (left > 0) {
            EXPECT_EQ(windowPixel(left / 2, h / 2), MakeColor(0, 0, 0)) << where << ": a bar";
        }
        if (top > 0) {
            EXPECT_EQ(windowPixel(w / 2, top / 2), MakeColor(0, 0, 0)) << where << ": a bar";
        }
        if (windowed) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(800, 600));
        }
    }
}

// The frame's clear waits for the first draw and is skipped only when an opaque picture covers
// the whole frame: whatever is drawn first, the frame must be the one SDL draws.
TEST_F(Headless, TheClearShowsWhereverTheFirstDrawLeavesTheFrame)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    TAsphyreImage* tile = images.Add(MakeImage("tile", 40, 30, 1, 40, 30,
        [](int x, int y) { return MakeColor(uint8_t(x * 6), 200, uint8_t(y * 8), uint8_t(100 + x)); }));
    const struct {
        const char* what;
        std::function<void(TAsphyreCanvas&)> draw;
    } cases[] = {
        { "nothing", [](TAsphyreCanvas&) {} },
        { "a picture laid on in memory", [&](TAsphyreCanvas& c) { c.Draw(tile, 30, 40, 0, EffectBlend); } },
        { "a tinted picture SDL copies",
            [&](TAsphyreCanvas& c) { c.DrawScaled(tile, 30, 40, 1, 1, 0, MakeColor(90, 255, 90), EffectBlend); } },
        { "a turned fill SDL draws",
            [&](TAsphyreCanvas& c) { c.FillQuad(TAsphyreCanvas::RotatedQuad(200, 200, 90, 60, 0.4f, 1, 1), Color4(MakeColor(250, 250, 0)), EffectBlend); } },
        { "a clip first", [&](TAsphyreCanvas& c) { c.SetClipRect({ 10, 10, 300, 300 }); c.Draw(tile, 30, 40, 0, EffectBlend); c.SetClipRect({ 0, 0, 800, 600 }); } },
        { "a turned sky short of the corners", [&](TAsphyreCanvas& c) { c.DrawRotated(sky, 400, 300, 0.6f, 0.5f, ColorWhite, 0, EffectBlend); } },
        { "a turned sky over the whole frame, then more",
            [&](TAsphyreCanvas& c) {
                c.DrawRotated(sky, 400, 300, 0.3f, 1.2f, ColorWhite, 0, EffectBlend);
                c.Draw(tile, 30, 40, 0, EffectBlend);
            } },
    };
    device.Canvas().SetAntialias(true);
    // Blending and turning round a little differently; a missing clear differs by far more.
    for (const auto& c : cases)
        EXPECT_LE(DifferenceFromSdl(c.draw, MakeColor(200, 30, 60)), 8) << c.what;
    device.Canvas().SetAntialias(false);
}

// A clear covers everything drawn before it in the frame, clip or not, wherever it comes: also
// the sky and the copies held back over it, and geometry still queued.
TEST_F(Headless, AClearCoversWhatWasDrawnBeforeIt)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    TAsphyreImage* tile = images.Add(MakeImage("tile", 40, 30, 1, 40, 30,
        [](int x, int y) { return MakeColor(uint8_t(x * 6), 200, uint8_t(y * 8), uint8_t(100 + x)); }));
    const TColor red = MakeColor(250, 0, 0);
    auto drawSky = [&](TAsphyreCanvas& c) { c.DrawRotated(sky, 400, 300, 0.3f, 1.2f, ColorWhite, 0, EffectBlend); };
    const struct {
        const char* what;
        std::function<void(TAsphyreCanvas&)> before;
    } cases[] = {
        { "the sky and a tile, held back", [&](TAsphyreCanvas& c) {
              drawSky(c);
              c.Draw(tile, 30, 40, 0, EffectBlend);
          } },
        { "a tile laid on", [&](TAsphyreCanvas& c) { c.Draw(tile, 30, 40, 0, EffectBlend); } },
        { "geometry still queued", [&](TAsphyreCanvas& c) {
              c.FillQuad(TAsphyreCanvas::RotatedQuad(200, 200, 90, 60, 0.4f, 1, 1), Color4(MakeColor(250, 250, 0)), EffectBlend);
          } },
        { "the sky under a clip", [&](TAsphyreCanvas& c) {
              c.SetClipRect({ 100, 100, 300, 300 });
              drawSky(c);
          } },
    };
    for (const auto& c : cases) {
        auto draw = [&](TAsphyreCanvas& canvas) {
            c.before(canvas);
            canvas.Clear(red);
            canvas.SetClipRect({ 0, 0, 800, 600 });
            canvas.Draw(tile, 300, 200, 0, EffectBlend);
        };
        EXPECT_EQ(DifferenceFromSdl(draw), 0) << c.what;
        const auto rgba = Frame(draw);
        for (const auto& [x, y] : { std::pair { 5, 5 }, std::pair { 40, 50 }, std::pair { 200, 200 }, std::pair { 799, 599 } })
            ExpectNear(Pixel(rgba, x, y), red, 0, std::string(c.what) + ": the clear at " + std::to_string(x) + "," + std::to_string(y));
    }
}

// A rectangle of texels reaching past its texture draws, on every path, what the part of it
// inside the texture draws over the same quad, as SDL's copies cut their source; one wholly
// outside draws nothing. No path reads outside the picture (the sanitizer build would tell).
TEST_F(Headless, ARegionPastItsTextureIsCutToIt)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    TAsphyreImage* small = images.Add(MakeImage("small", 64, 64, 1, 64, 64,
        [](int x, int y) { return MakeColor(uint8_t(x * 4), uint8_t(y * 4), 90, uint8_t(x < 8 ? 120 : 255)); }));
    TAsphyreImage* large = images.Add(MakeImage("large", 512, 512, 1, 512, 512,
        [](int x, int y) { return MakeColor(uint8_t(x / 2), uint8_t(y / 2), uint8_t((x + y) / 4)); }));
    const TColor4 shade { { ColorWhite, ColorWhite, MakeColor(255, 90, 0), MakeColor(255, 90, 0) } };
    struct TRegion {
        float u0, v0, u1, v1;
    };
    const struct {
        const char* what;
        TAsphyreImage* image;
        TPoint4 quad;
        TColor4 colours;
        int effect;
        TRegion past, inside; // the rectangle asked for, and its part inside the texture
    } cases[] = {
        { "upright at its size", small, PointRect(100, 100, 64, 64), Color4(ColorWhite), EffectBlend, { 0, 32, 64, 96 },
            { 0, 32, 64, 64 } },
        { "upright, tinted", small, PointRect(100, 100, 64, 64), Color4(MakeColor(90, 255, 90)), EffectBlend, { -16, 0, 48, 64 },
            { 0, 0, 48, 64 } },
        { "shaded downwards", small, PointRect(100, 100, 64, 64), shade, EffectBlend, { 0, 32, 64, 96 }, { 0, 32, 64, 64 } },
        { "mirrored", small, PointRect(164, 100, -64, 64), Color4(ColorWhite), EffectOpaque, { 32, 0, 96, 64 }, { 32, 0, 64, 64 } },
        { "turned and added", small, TAsphyreCanvas::RotatedQuad(300, 300, 64, 64, 0.5f, 1.3f, 1.3f), Color4(ColorWhite),
            EffectAdd, { 0, 32, 64, 96 }, { 0, 32, 64, 64 } },
        { "large and turned", large, TAsphyreCanvas::RotatedQuad(400, 300, 512, 512, 0.3f, 1, 1), Color4(ColorWhite),
            EffectBlend, { 0, 256, 512, 768 }, { 0, 256, 512, 512 } },
        { "large, turned and tinted", large, TAsphyreCanvas::RotatedQuad(400, 300, 512, 512, 0.3f, 1, 1),
            Color4(MakeColor(255, 255, 255, 160)), EffectBlend, { 0, 256, 512, 768 }, { 0, 256, 512, 512 } },
    };
    for (const auto& c : cases)
        for (const bool overSky : { false, true }) {
            auto draw = [&](const TRegion& r) {
                return [&, r](TAsphyreCanvas& canvas) {
                    if (overSky)
                        canvas.DrawRotated(sky, 400, 300, 0.3f, 1.2f, ColorWhite, 0, EffectBlend);
                    canvas.TexMapRegion(c.image, c.quad, c.colours, r.u0, r.v0, r.u1, r.v1, c.effect);
                };
            };
            const std::string what = std::string(c.what) + (overSky ? ", over the sky" : "");
            EXPECT_EQ(WorstDifference(Frame(draw(c.past)), Frame(draw(c.inside))), 0) << what;
        }
    // Wholly outside, either way round.
    const auto nothing = Frame([](TAsphyreCanvas&) {});
    for (const TRegion r : { TRegion { 64, 0, 128, 64 }, TRegion { 0, -64, 64, 0 }, TRegion { 200, 0, 100, 64 } })
        EXPECT_EQ(WorstDifference(Frame([&](TAsphyreCanvas& canvas) {
            canvas.TexMapRegion(small, PointRect(100, 100, 64, 64), Color4(ColorWhite), r.u0, r.v0, r.u1, r.v1, EffectBlend);
        }), nothing), 0) << r.u0 << "," << r.v0 << " to " << r.u1 << "," << r.v1;
}

// Behind a level, the turning sky and the panels over it are held back until the opaque board
// and panels drawn after them are known, and leave alone what those cover. Whatever the order
// and however the pictures overlap, the frame must be the one SDL draws.
TEST_F(Headless, CopiesHeldBackUnderOpaquePicturesGiveSdlsFrame)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    TAsphyreImage* glass = images.Add(MakeImage("glass", 800, 200, 1, 800, 200,
        [](int x, int y) { return MakeColor(30, uint8_t(x / 4), uint8_t(y), uint8_t(200 + (x + y) % 55)); }));
    // Opaque but for its rounded corners, as the board is.
    TAsphyreImage* board = images.Add(MakeImage("board", 300, 260, 1, 300, 260, [](int x, int y) {
        const int dx = std::max({ 0, 20 - x, x - 279 }), dy = std::max({ 0, 20 - y, y - 239 });
        return MakeColor(uint8_t(x), 60, uint8_t(y), dx * dx + dy * dy > 400 ? 0 : 255);
    }));
    TAsphyreImage* strip = images.Add(MakeImage("strip", 700, 90, 1, 700, 90,
        [](int x, int y) { return MakeColor(200, uint8_t(x / 3), uint8_t(y * 2)); }));
    TAsphyreImage* halves = images.Add(MakeImage("halves", 80, 40, 1, 80, 40,
        [](int x, int y) { return x < 40 ? MakeColor(250, 250, uint8_t(y * 6), 255) : MakeColor(10, uint8_t(y * 6), 250, 160); }));
    TAsphyreImage* eye = images.Add(MakeImage("eye", 20, 20, 1, 20, 20, [](int x, int y) { return MakeColor(255, 255, 255, uint8_t(x * 12 + y)); }));
    auto drawSky = [&](TAsphyreCanvas& c) { c.DrawRotated(sky, 400, 300, 0.3f, 1.2f, ColorWhite, 0, EffectBlend); };
    auto region = [&](TAsphyreCanvas& c, TAsphyreImage* image, float x, float y, int u, int w) {
        c.TexMapRegion(image, PointRect(x, y, float(w), 40), Color4(ColorWhite), float(u), 0, float(u + w), 40, EffectBlend);
    };
    const struct {
        const char* what;
        std::function<void(TAsphyreCanvas&)> draw;
    } cases[] = {
        { "a level: sky, glass, board, a strip over the glass, then what SDL draws",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                c.Draw(glass, 0, 330, 0, EffectBlend);
                c.Draw(glass, 0, 10, 0, EffectBlend);
                c.Draw(board, 250, 120, 0, EffectBlend);
                c.Draw(strip, 50, 480, 0, EffectBlend);
                c.DrawRotated(eye, 270, 140, 0.5f, 1.0f, ColorWhite, 0, EffectBlend);
                c.Draw(glass, 0, 100, 0, EffectBlend);
            } },
        { "glass over the board drawn before it",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                c.Draw(board, 250, 120, 0, EffectBlend);
                c.Draw(glass, 0, 200, 0, EffectBlend);
            } },
        { "a translucent picture copied opaque hides what is under it",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                c.Draw(glass, 0, 100, 0, EffectBlend);
                c.Draw(glass, 100, 150, 0, EffectOpaque);
            } },
        { "two rectangles of one picture",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                region(c, halves, 100, 100, 0, 40);
                region(c, halves, 100, 100, 40, 40);
                region(c, halves, 300, 120, 0, 40);
            } },
        { "more copies than are held",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                for (int i = 0; i < 30; ++i)
                    region(c, halves, 20.0f + i * 25, 50.0f + i * 15, i % 2 ? 40 : 0, 40);
                c.Draw(board, 250, 120, 0, EffectBlend);
            } },
        { "geometry queued after the sky, in two batches",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                c.FillQuad(TAsphyreCanvas::RotatedQuad(300, 300, 200, 120, 0.4f, 1, 1), Color4(MakeColor(250, 250, 0, 200)), EffectBlend);
                c.FillQuad(TAsphyreCanvas::RotatedQuad(500, 300, 200, 120, 0.7f, 1, 1), Color4(MakeColor(0, 90, 250, 200)), EffectAdd);
                c.Draw(board, 250, 120, 0, EffectBlend);
            } },
        { "under a clip",
            [&](TAsphyreCanvas& c) {
                drawSky(c);
                c.SetClipRect({ 200, 150, 600, 450 });
                c.Draw(board, 250, 120, 0, EffectBlend);
                c.SetClipRect({ 0, 0, 800, 600 });
                c.Draw(glass, 0, 200, 0, EffectBlend);
            } },
    };
    device.Canvas().SetAntialias(true);
    // Blending and turning round a little differently; a hole left open differs by far more.
    for (const auto& c : cases)
        EXPECT_LE(DifferenceFromSdl(c.draw), 8) << c.what;
    device.Canvas().SetAntialias(false);
}

// Fills over a turned background, under a clip set after it (as the GUI draws its forms): laid on
// in memory they look as SDL's fills do, keep to the clip, and the background is not cut by it.
TEST_F(Headless, FillsLaidOverATurnedBackgroundKeepToTheClip)
{
    TAsphyreImages images;
    TAsphyreImage* sky = images.Add(MakeSky());
    const TColor4 fading { { MakeColor(20, 40, 90, 220), MakeColor(20, 40, 90, 220), MakeColor(60, 90, 160, 120),
        MakeColor(60, 90, 160, 120) } };
    std::vector<uint8_t> pictures[2];
    for (bool laidOn : { true, false }) {
        pictures[laidOn] = Frame([&](TAsphyreCanvas& c) {
            c.DrawRotated(sky, 400, 300, 0.02f, 1.0f, ColorWhite, 0, EffectBlend);
            c.SetComposeInMemory(laidOn);
            c.SetClipRect({ 100, 80, 500, 400 });
            c.FillQuad(PointRect(120, 90, 300, 200), fading, EffectBlend); // inside the clip
            c.FillQuad(PointRect(50, 300, 200, 150), fading, EffectBlend); // across its corner
            c.FillRect(130, 100, 1, 1, MakeColor(255, 255, 255, 90), EffectBlend);
            c.FillRect(200, 320, 57, 3, MakeColor(250, 10, 10), EffectBlend);
            c.FillRect(300, 330, 9, 9, MakeColor(10, 250, 10, 40), EffectOpaque);
            c.SetClipRect({ 0, 0, 800, 600 });
            c.SetComposeInMemory(true);
        });
    }
    const int worst = WorstDifference(pictures[0], pictures[1]);
    // Blending rounds a little differently; a fill outside the clip or a missing sky is far more.
    EXPECT_LE(worst, 3);
    const std::vector<uint8_t> skyOnly = Frame([&](TAsphyreCanvas& c) { c.DrawRotated(sky, 400, 300, 0.02f, 1.0f, ColorWhite, 0, EffectBlend); });
    for (const auto& [x, y] : { std::pair { 60, 310 }, std::pair { 99, 79 }, std::pair { 700, 500 } })
        ExpectNear(Pixel(pictures[1], x, y), Pixel(skyOnly, x, y), 0, "the sky outside the clip");
}

// Stretched pictures are laid on from copies kept between frames, made by SDL's own stretch:
// they give SDL's pixels (exactly when filtered), and a copy is never taken for another picture,
// size or filtering.
TEST_F(Headless, StretchedPicturesLaidOnLookAsSdlStretchesThem)
{
    auto makeImage = [](const char* name, int shift) {
        return MakeImage(name, 150, 142, 1, 150, 142, [shift](int x, int y) {
            return MakeColor(uint8_t(x * 5 + shift), uint8_t(y * 9), uint8_t(x + y), uint8_t((x * 7 + y * 3) % 256));
        });
    };
    const struct {
        const char* what;
        bool antialias;
        float x, y, w, h;
        int tolerance;
    } cases[] = {
        { "shrunk, filtered", true, 20.7f, 30.2f, 105.6f, 99.3f, 0 },
        { "shrunk, nearest", false, 20.7f, 30.2f, 105.6f, 99.3f, 2 },
        { "enlarged, filtered, partly off the frame", true, 700.5f, -40.0f, 210.0f, 190.0f, 0 },
        { "another size, filtered", true, 300.0f, 200.0f, 60.0f, 80.0f, 0 },
    };
    for (int round = 0; round < 2; ++round) {
        // The second round draws a new picture, likely at the first one's address.
        TAsphyreImages images;
        TAsphyreImage* picture = images.Add(makeImage("stretched", round * 100));
        for (const auto& c : cases) {
            std::vector<uint8_t> pictures[2];
            for (bool laidOn : { true, false }) {
                device.Canvas().SetComposeInMemory(laidOn);
                device.Canvas().SetAntialias(c.antialias);
                pictures[laidOn] = Frame([&](TAsphyreCanvas& canvas) {
                    canvas.TexMap(picture, PointRect(c.x, c.y, c.w, c.h), Color4(ColorWhite), 0, EffectBlend);
                });
            }
            const int worst = WorstDifference(pictures[0], pictures[1]);
            EXPECT_LE(worst, c.tolerance) << c.what << ", round " << round;
        }
    }
    device.Canvas().SetComposeInMemory(true);
    device.Canvas().SetAntialias(false);
}

// The characters are drawn at one reduced size frame after frame, each frame presented: from the
// second frame on their stretched copy is kept and laid on, and SDL stretches nothing.
TEST_F(Headless, APictureStretchedAlikeEveryFrameIsStretchedOnlyOnce)
{
    TAsphyreImages images;
    TAsphyreImage* head = images.Add(MakeImage("head", 150, 142, 1, 150, 142,
        [](int x, int y) { return MakeColor(uint8_t(x), uint8_t(y), 90, uint8_t(x + y)); }));
    device.Canvas().SetAntialias(true);
    std::vector<int> sdlDraws;
    for (int frame = 0; frame < 4; ++frame) {
        device.Canvas().ResetStats();
        Frame([&](TAsphyreCanvas& c) { c.TexMap(head, PointRect(20.5f, 30, 105, 99), Color4(ColorWhite), 0, EffectBlend); });
        sdlDraws.push_back(device.Canvas().BatchCount());
    }
    device.Canvas().SetAntialias(false);
    EXPECT_EQ(sdlDraws, (std::vector<int> { 1, 0, 0, 0 }));
}

// Small pictures added turned and tinted (a burst's particles) are turned and added in memory;
// they must land where SDL's rotated copies put them and add as much light.
TEST_F(Headless, TurnedGlowsAddAsSdlAddsThem)
{
    TAsphyreImages images;
    TAsphyreImage* spark = images.Add(MakeImage("spark", 24, 24, 1, 24, 24, [](int x, int y) {
        const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
        return MakeColor(255, uint8_t(180 + x * 3), 90, uint8_t(std::max(0, 255 - d * 2)));
    }));
    std::vector<uint8_t> pictures[2];
    for (bool laidOn : { true, false }) {
        device.Canvas().SetComposeInMemory(laidOn);
        device.Canvas().SetAntialias(true);
        pictures[laidOn] = Frame([&](TAsphyreCanvas& c) {
            for (int i = 0; i < 40; ++i)
                c.DrawRotated(spark, 60.0f + i * 17.3f, 100.0f + (i % 7) * 50.0f, 0.37f * i, 0.6f + 0.05f * i,
                    MakeColor(255, uint8_t(255 - i * 3), 200, uint8_t(120 + i * 3)), 0, EffectAdd);
        });
    }
    device.Canvas().SetComposeInMemory(true);
    device.Canvas().SetAntialias(false);
    double light[2] = { 0, 0 }, apart = 0;
    for (size_t i = 0; i < pictures[0].size(); i += 4)
        for (int k = 0; k < 3; ++k) {
            light[0] += pictures[0][i + k];
            light[1] += pictures[1][i + k];
            apart += std::abs(int(pictures[0][i + k]) - int(pictures[1][i + k]));
        }
    const double grey = 100.0 * 3 * 800 * 600; // the frame's own light
    // SDL's turned copy spreads each glow's soft edge a little wider (about 4 % more light).
    EXPECT_NEAR((light[1] - grey) / (light[0] - grey), 1.0, 0.06) << "the light the glows add";
    // A glow a pixel off or missing would differ by far more.
    EXPECT_LT(apart / (light[0] - grey), 0.12) << "where the light lands";
}

// SDL queues its own draws; what the canvas lays on in memory must land after everything drawn
// before it and under everything drawn after it, whichever of the two draws each.
TEST_F(Headless, DrawsKeepTheirOrderBetweenSdlAndMemory)
{
    TAsphyreImages images;
    TAsphyreImage* card = images.Add(MakeImage("card", 60, 40, 1, 60, 40,
        [](int x, int y) { return MakeColor(uint8_t(x * 4), uint8_t(y * 6), 200, uint8_t(x < 30 ? 255 : 160)); }));
    TAsphyreImage* sky = images.Add(MakeImage("sky", 1000, 1000, 1, 1000, 1000, [](int, int) { return MakeColor(0, 0, 90); }));
    const TColor4 shade { { MakeColor(250, 250, 0, 200), MakeColor(250, 250, 0, 200), MakeColor(0, 250, 250, 90),
        MakeColor(0, 250, 250, 90) } };
    auto scene = [&](TAsphyreCanvas& c) {
        c.DrawRotated(sky, 400, 300, 0.01f, 1.0f, ColorWhite, 0, EffectBlend);  // in memory
        c.DrawRotated(card, 200, 150, 0.5f, 2.0f, ColorWhite, 0, EffectBlend);   // SDL
        c.FillRect(170, 130, 40, 30, MakeColor(255, 0, 0), EffectBlend);          // in memory, over it
        c.FillRect(190, 140, 40, 30, MakeColor(0, 120, 0), EffectAdd);            // SDL, over that
        c.Draw(card, 200, 150, 0, EffectBlend);                                   // in memory, over that
        c.DrawScaled(card, 220, 160, 1.5f, 1.5f, 0, ColorWhite, EffectBlend);     // SDL, over that
        c.FillQuad(PointRect(240.5f, 150.5f, 30, 30), shade, EffectAdd);          // SDL's geometry, over that
        c.FillQuad(PointRect(230, 170, 50, 40), shade, EffectBlend);              // in memory, over that
        c.DrawRotated(card, 260, 200, -0.3f, 1.0f, MakeColor(255, 255, 255, 128), 0, EffectBlend); // SDL
    };
    std::vector<uint8_t> pictures[2];
    for (bool laidOn : { true, false }) {
        device.Canvas().SetComposeInMemory(laidOn);
        pictures[laidOn] = Frame(scene);
    }
    device.Canvas().SetComposeInMemory(true);
    const int worst = WorstDifference(pictures[0], pictures[1]);
    // Blending rounds a little differently; one draw out of its place differs by far more.
    EXPECT_LE(worst, 3);
}

// A picture turned and mirrored at once (as the characters' eyes are drawn, upside down and
// aimed at the pointer) lands the same whichever path draws it; its marked corner is where the
// quad puts the pattern's top-left.
TEST_F(Headless, MirroredTurnedPicturesKeepTheirCorners)
{
    TAsphyreImages images;
    // Grey, with a red block at the pattern's top-left corner.
    TAsphyreImage* marked = images.Add(MakeImage("marked", 40, 20, 1, 40, 20,
        [](int x, int y) { return x < 10 && y < 8 ? MakeColor(255, 0, 0) : MakeColor(200, 200, 200); }));
    // Over a large turned background the canvas lays pictures on itself; without one SDL copies them.
    TAsphyreImage* sky = images.Add(MakeImage("sky", 1000, 1000, 1, 1000, 1000, [](int, int) { return MakeColor(0, 0, 90); }));
    const struct {
        float angle, scaleX, scaleY;
    } cases[] = { { 0.6f, 1.5f, -1.5f }, { 2.0f, -1.5f, 1.5f }, { -1.1f, 1.5f, -1.5f }, { 0.6f, 1.5f, 1.5f }, { 0.58f, 0.75f, -0.75f } };
    for (const auto& c : cases)
        for (int path = 0; path < 3; ++path) {
            device.Canvas().SetDirectCopies(path < 2);
            auto rgba = Frame([&](TAsphyreCanvas& canvas) {
                if (path == 1)
                    canvas.DrawRotated(sky, 400, 300, 0.01f, 1.0f, ColorWhite, 0, EffectBlend);
                canvas.DrawRotated(marked, 200, 150, c.angle, c.scaleX, c.scaleY, ColorWhite, 0, EffectBlend);
            });
            // The centre of the red block, through the quad's own corners.
            const TPoint4 q = TAsphyreCanvas::RotatedQuad(200, 150, 40, 20, c.angle, c.scaleX, c.scaleY);
            const float s = 5.0f / 40, t = 4.0f / 20;
            const float x = q.P[0].X + (q.P[1].X - q.P[0].X) * s + (q.P[3].X - q.P[0].X) * t;
            const float y = q.P[0].Y + (q.P[1].Y - q.P[0].Y) * s + (q.P[3].Y - q.P[0].Y) * t;
            ExpectNear(Pixel(rgba, int(x), int(y)), MakeColor(255, 0, 0), 30,
                "angle " + std::to_string(c.angle) + ", path " + std::to_string(path));
        }
    device.Canvas().SetDirectCopies(true);
}

TEST_F(Headless, ClipRectAndFilteringApplyAtOnce)
{
    auto rgba = Frame([](TAsphyreCanvas& canvas) {
        canvas.SetClipRect(TRect { 100, 100, 200, 150 });
        canvas.FillRect(0, 0, 800, 600, MakeColor(255, 0, 0), EffectOpaque);
        canvas.SetClipRect(TRect { 0, 0, 800, 600 });
        canvas.FillRect(300, 300, 10, 10, MakeColor(0, 255, 0), EffectOpaque);
    });
    ExpectNear(Pixel(rgba, 150, 120), MakeColor(255, 0, 0), 0, "inside the clip");
    ExpectNear(Pixel(rgba, 99, 120), MakeColor(100, 100, 100), 0, "left of the clip");
    ExpectNear(Pixel(rgba, 150, 150), MakeColor(100, 100, 100), 0, "bottom edge is exclusive");
    ExpectNear(Pixel(rgba, 305, 305), MakeColor(0, 255, 0), 0, "clip restored");

    // A stretched picture under a clip stays anchored where it was put: the software
    // renderer's copies and the geometry path must agree.
    TAsphyreImages stripes;
    TAsphyreImage* stripe = stripes.Add(MakeImage("stripes", 16, 16, 1, 16, 16, [](int x, int y) {
        return MakeColor(uint8_t((x * 5 + y * 3) % 4 * 80), uint8_t((x + y * 7) % 3 * 120), 90);
    }));
    std::vector<uint8_t> pictures[2];
    for (bool direct : { true, false }) {
        device.Canvas().SetDirectCopies(direct);
        pictures[direct] = Frame([&](TAsphyreCanvas& canvas) {
            canvas.SetClipRect(TRect { 37, 41, 150, 130 });
            canvas.DrawScaled(stripe, 20, 30, 7.3f, 5.1f, 0, ColorWhite, EffectOpaque);
            canvas.SetClipRect(TRect { 0, 0, 800, 600 });
        });
    }
    device.Canvas().SetDirectCopies(true);
    int apart = 0;
    for (size_t i = 0; i < pictures[0].size(); i += 4)
        apart += std::abs(int(pictures[0][i]) - int(pictures[1][i])) > 40 || std::abs(int(pictures[0][i + 1]) - int(pictures[1][i + 1])) > 40;
    EXPECT_LT(apart, 100) << "a clipped stretch shifted by " << apart << " pixels";

    // A 2 x 2 checker blown up 8 times: nearest keeps hard cells, linear mixes them.
    TAsphyreImages images;
    TAsphyreImage* checker = images.Add(MakeImage("checker", 2, 2, 1, 2, 2, [](int x, int y) {
        return (x + y) % 2 ? MakeColor(0, 0, 0) : MakeColor(255, 255, 255);
    }));
    for (bool linear : { false, true }) {
        rgba = Frame([&](TAsphyreCanvas& canvas) {
            canvas.SetAntialias(linear);
            canvas.DrawScaled(checker, 0, 0, 8, 8, 0, ColorWhite, EffectOpaque);
        });
        const int mid = ColorR(Pixel(rgba, 7, 3));
        if (linear)
            EXPECT_TRUE(mid > 20 && mid < 235) << "linear filtering blends neighbours: " << mid;
        else
            EXPECT_EQ(mid, 255) << "nearest filtering keeps the cell";
    }
}

TEST_F(Headless, DrawsBatchSameTextureAndEffect)
{
    TAsphyreImages images;
    TAsphyreImage* a = images.Add(MakeImage("a", 8, 8, 4, 16, 16, [](int, int) { return ColorWhite; }));
    TAsphyreImage* b = images.Add(MakeImage("b", 8, 8, 1, 8, 8, [](int, int) { return ColorWhite; }));
    const struct {
        const char* what;
        std::function<void(TAsphyreCanvas&)> draw;
        int batches;
    } cases[] = {
        { "one texture, one effect", [&](TAsphyreCanvas& c) {
              for (int i = 0; i < 300; ++i)
                  c.DrawRotated(a, float(i), 10, 0.1f * i, 1.0f, ColorWhite, i, EffectBlend);
          }, 1 },
        { "blend and unknown codes share a batch", [&](TAsphyreCanvas& c) {
              c.Draw(a, 0, 0, 0, EffectBlend);
              c.Draw(a, 9, 0, 1, 4242);
          }, 1 },
        { "effect changes split", [&](TAsphyreCanvas& c) {
              c.Draw(a, 0, 0, 0, EffectBlend);
              c.Draw(a, 0, 0, 0, EffectAdd);
              c.Draw(a, 0, 0, 0, EffectBlend);
          }, 3 },
        { "texture changes split", [&](TAsphyreCanvas& c) {
              c.Draw(a, 0, 0, 0, EffectBlend);
              c.Draw(b, 0, 0, 0, EffectBlend);
          }, 2 },
        { "untextured quads batch", [&](TAsphyreCanvas& c) {
              for (int i = 0; i < 50; ++i)
                  c.FillRect(i, i, 5, 5, MakeColor(1, 2, 3, 100), EffectBlend);
              c.FrameQuad(PointRect(0, 0, 30, 30), Color4(ColorWhite), EffectBlend);
          }, 1 },
    };
    // The software renderer draws plain rectangles with copies; batching is what is tested here.
    device.Canvas().SetDirectCopies(false);
    for (const auto& c : cases) {
        device.Canvas().ResetStats();
        Frame(c.draw);
        EXPECT_EQ(device.Canvas().BatchCount(), c.batches) << c.what;
    }
}

TEST_F(Headless, FrameQuadDrawsTheBorderInsideTheRectangle)
{
    auto rgba = Frame([](TAsphyreCanvas& canvas) {
        canvas.FrameQuad(PointRect(10, 10, 20, 10), Color4(MakeColor(0, 0, 0, 128)), EffectBlend);
    });
    ExpectNear(Pixel(rgba, 10, 10), MakeColor(50, 50, 50), 1, "corner blended once");
    ExpectNear(Pixel(rgba, 29, 19), MakeColor(50, 50, 50), 1, "far corner inside");
    ExpectNear(Pixel(rgba, 30, 19), MakeColor(100, 100, 100), 0, "right of the rectangle");
    ExpectNear(Pixel(rgba, 15, 15), MakeColor(100, 100, 100), 0, "hollow");
    ExpectNear(Pixel(rgba, 10, 15), MakeColor(50, 50, 50), 1, "left side");
}

// The whole path: sprites in depth order and draw modes, text with a gradient, particles added
// on top, compared with a committed picture. Set VOSK_UPDATE_REFERENCE=1 to write a new one.
TEST_F(Headless, SceneMatchesTheReferencePicture)
{
    TAsphyreImages images;
    images.Add(MakeImage("back", 800, 600, 1, 800, 600, [](int x, int y) {
        return MakeColor(uint8_t(x * 255 / 799), uint8_t(y * 255 / 599), 96);
    }));
    images.Add(MakeImage("piece", 44, 44, 2, 88, 44, [](int x, int y) {
        const int cx = x % 44 - 22, cy = y - 22;
        const bool second = x >= 44;
        const int d2 = cx * cx + cy * cy;
        if (d2 > 20 * 20)
            return MakeColor(0, 0, 0, 0);
        return second ? MakeColor(40, 220, 80, uint8_t(255 - d2 / 3)) : MakeColor(230, 60, 200, 255);
    }));
    images.Add(MakeImage("arrow", 40, 20, 1, 40, 20, [](int x, int y) {
        if (y < 6 && x < 12) // a flag on one side only, so a flip shows
            return MakeColor(0, 230, 255);
        return (y >= 8 && y < 12) || x >= 30 - std::abs(y - 10) * 1 ? MakeColor(255, 240, 0) : MakeColor(0, 0, 0, 0);
    }));
    images.Add(MakeImage("spark", 16, 16, 1, 16, 16, [](int x, int y) {
        const int d2 = (x - 8) * (x - 8) + (y - 8) * (y - 8);
        return MakeColor(255, 120, 40, uint8_t(std::max(0, 255 - d2 * 4)));
    }));
    auto font = MakeFont();

    TSpriteEngine engine;
    engine.Images = &images;
    engine.Canvas = &device.Canvas();
    TSprite& back = engine.Spawn<TSprite>();
    back.SetImageName("back");
    back.DrawFx = EffectOpaque;
    back.SetZ(-55);
    for (int i = 0; i < 5; ++i) {
        TAnimatedSprite& p = engine.Spawn<TAnimatedSprite>();
        p.SetImageName("piece");
        p.X = 222.0f + i * 30;
        p.Y = 138;
        p.SetZ(10);
        p.SetPatternIndex(i % 2);
        p.ScaleX = p.ScaleY = 1.0f - i * 0.15f;
    }
    TSprite& arrow = engine.Spawn<TSprite>();
    arrow.SetImageName("arrow");
    arrow.DrawMode = 1;
    arrow.X = 400;
    arrow.Y = 300;
    arrow.Angle = 0.6f;
    arrow.ScaleX = 2;
    arrow.ScaleY = -1.5f;
    arrow.SetZ(20);
    TSprite& ghost = engine.Spawn<TSprite>();
    ghost.SetImageName("piece");
    ghost.X = 500;
    ghost.Y = 400;
    ghost.SetAlpha(100);

    auto scene = [&](TAsphyreCanvas& canvas) {
        engine.Draw();
        for (int i = 0; i < 12; ++i)
            canvas.DrawRotated(images.Image("spark"), 600.0f + i * 8, 150.0f + (i % 3) * 6, 0.3f * i, 1.5f,
                MakeColor(255, 255, 255, 200), 0, EffectAdd);
        canvas.TexMap(images.Image("piece"), TPoint4 { { { 100, 450 }, { 260, 470 }, { 240, 560 }, { 90, 540 } } },
            TColor4 { { ColorWhite, MakeColor(255, 0, 0), MakeColor(0, 255, 0), MakeColor(0, 0, 255, 128) } }, 0, EffectBlend);
        font->TextOut(canvas, "VOSK ADRIFT", 300, 40, MakeColor(255, 255, 255), MakeColor(255, 0, 0));
        font->Scale = 2;
        font->TextOut(canvas, "PAUSE", 350, 500, 0xFF1721FC, 0xFF1721FC);
        font->Scale = 1;
    };
    auto rgba = Frame(scene);
    // The software renderer's shortcut copies must put every picture where the geometry does.
    device.Canvas().SetDirectCopies(false);
    auto geometry = Frame(scene);
    device.Canvas().SetDirectCopies(true);
    int apart = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(rgba[i + k]) - int(geometry[i + k])) > 60) {
                ++apart;
                break;
            }
    EXPECT_LT(apart, 550) << "copies and geometry disagree on " << apart << " pixels";

    const std::string reference = std::string(VOSK_SOURCE_DIR) + "/tests/unit/platform/device_scene.png";
    const char* update = std::getenv("VOSK_UPDATE_REFERENCE");
    if (update && *update == '1') {
        std::string error;
        ASSERT_TRUE(WritePngFile(reference, 800, 600, rgba.data(), error)) << error;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> want;
    std::string error;
    ASSERT_TRUE(LoadPictureFile(reference, w, h, want, error)) << error;
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    int off = 0, worst = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(rgba[i + k]) - int(want[i + k])));
        worst = std::max(worst, d);
        off += d > 3 ? 1 : 0;
    }
    if (off > 200) {
        std::string got = std::string(VOSK_TEST_TMP) + "/device_scene.actual.png";
        WritePngFile(got, 800, 600, rgba.data(), error);
        ADD_FAILURE() << off << " pixels differ by more than 3 (worst " << worst << "); picture written to " << got;
    }
    EXPECT_TRUE(device.SaveScreenshot(std::string(VOSK_TEST_TMP) + "/screenshot.png"));
}

namespace {
struct RecordingForm : TFormEvents {
    std::vector<std::string> log;
    bool grant = false;
    void FormKeyDown(uint16_t key, uint8_t shift) override { log.push_back("down " + std::to_string(key) + "/" + std::to_string(shift)); }
    void FormKeyUp(uint16_t key, uint8_t) override { log.push_back("up " + std::to_string(key)); }
    void FormKeyPress(char ch) override { log.push_back("press " + std::to_string(uint8_t(ch))); }
    void FormMouseDown(TMouseButton b, uint8_t, int x, int y) override
    {
        log.push_back("mdown " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void FormMouseMove(uint8_t, int x, int y) override { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    bool FormCloseQuery() override
    {
        log.push_back("query");
        return grant;
    }
    void FormClose() override { log.push_back("close"); }
    void FormQuit() override { log.push_back("quit"); }
    void FormMinimize() override { log.push_back("minimize"); }
};

void PushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}
} // namespace

TEST_F(Headless, MessageLoopRoutesEventsToTheForm)
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    RecordingForm form;
    TApplication app;
    app.SetForm(&form, &device);

    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_F13); // no code: dropped
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC"); // a, e acute, euro sign (not 8-bit)
    SDL_PushEvent(&text);
    SDL_Event button {};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 300;
    button.button.y = 200;
    SDL_PushEvent(&button);
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 12;
    motion.motion.y = 34;
    SDL_PushEvent(&motion);
    app.PumpEvents();
    EXPECT_EQ(form.log, (std::vector<std::string> { "down 27/0", "press 27", "up 27", "press 97", "press 233",
                            "mdown 1 300,200", "move 12,34" }));
    EXPECT_EQ(TMouse::X(), 12);
    EXPECT_EQ(TMouse::Y(), 34);

    form.log.clear();
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(device.Window());
    SDL_PushEvent(&close);
    app.PumpEvents();
    EXPECT_EQ(form.log, (std::vector<std::string> { "query" }));
    EXPECT_FALSE(app.Terminated()) << "a refused close keeps the loop running";

    form.grant = true;
    app.RequestClose();
    EXPECT_EQ(form.log, (std::vector<std::string> { "query", "query", "close" }));
    EXPECT_TRUE(app.Terminated());
    app.RequestClose();
    EXPECT_EQ(form.log.size(), 3u) << "a closed form is neither asked nor closed again";

    // A quit from outside (a signal, a logout) is not the form's to refuse, and it is not a
    // close either: the form is told to quit, never asked or closed.
    TApplication other;
    other.SetForm(&form, &device);
    form.grant = false;
    form.log.clear();
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    other.PumpEvents();
    EXPECT_EQ(form.log, (std::vector<std::string> { "quit" }));
    EXPECT_TRUE(other.Terminated());
}

TEST_F(Headless, RunDrivesTheFrameTimerUntilTerminated)
{
    Clock::UseVirtual();
    RecordingForm form;
    TApplication app;
    app.SetForm(&form, &device);
    TAsphyreTimer timer;
    timer.Enabled = true;
    int frames = 0;
    timer.OnTimer = [&] {
        Clock::Advance(10000);
        if (++frames == 5)
            app.Terminate();
    };
    app.SetFrameTimer(&timer);
    app.Run();
    EXPECT_EQ(frames, 5);
}

TEST_F(Headless, WindowPixelsMapBackToThePictureThroughTheLetterbox)
{
    const struct {
        int windowW, windowH, wx, wy, cx, cy;
    } cases[] = {
        { 800, 600, 123, 456, 123, 456 },   // windowed: one to one
        { 1600, 900, 200, 0, 0, 0 },        // bars left and right: picture 1200 x 900 from x 200
        { 1600, 900, 1400, 900, 800, 600 },
        { 1600, 900, 800, 450, 400, 300 },
        { 1600, 900, 100, 450, -66, 300 },  // on the bar: outside the picture
        { 1024, 1024, 512, 128, 400, 0 },   // bars above and below: 1024 x 768 from y 128
    };
    for (const auto& c : cases) {
        SDL_SetWindowSize(device.Window(), c.windowW, c.windowH);
        int cx = -1, cy = -1;
        device.WindowToClient(c.wx, c.wy, cx, cy);
        EXPECT_EQ(cx, c.cx) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(cy, c.cy) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
    }
}
