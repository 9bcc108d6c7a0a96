#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Color.h"
#include "platform/raster/AddedCopy.h"
#include "platform/raster/BorderedPicture.h"
#include "platform/raster/RasterPath.h"
#include "platform/raster/TargetHoles.h"
#include "platform/raster/TurnedCopy.h"
#include "platform/raster/UprightRows.h"

using namespace vosk;

namespace {

// R, G, B, A bytes that vary from pixel to pixel in every channel, alpha included.
std::vector<uint8_t> Picture(int w, int h)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 7 + y * 3);
            p[1] = uint8_t(x * 13 ^ y * 5);
            p[2] = uint8_t(255 - x * 2 - y);
            p[3] = uint8_t(40 + (x * 11 + y * 17) % 216);
        }
    return rgba;
}

// The turn of a picture about its centre, placed with that centre at (cx, cy) of the target:
// the inverse map a caller builds from its quad.
TInverseMap Turn(int w, int h, double angle, double scale, double cx, double cy)
{
    const double c = std::cos(angle), s = std::sin(angle);
    TInverseMap m;
    m.DuDx = c / scale;
    m.DvDx = -s / scale;
    m.DuDy = s / scale;
    m.DvDy = c / scale;
    const double dx = 0.5 - cx, dy = 0.5 - cy;
    m.U0 = w / 2.0 + (c * dx + s * dy) / scale;
    m.V0 = h / 2.0 + (-s * dx + c * dy) / scale;
    return m;
}

// Every vector path this CPU runs, each held against the plain one.
std::vector<TRasterPath> VectorPaths()
{
    std::vector<TRasterPath> paths;
    for (TRasterPath path : { TRasterPath::Sse2, TRasterPath::Avx2 })
        if (RasterPathRuns(path))
            paths.push_back(path);
    return paths;
}

const char* NameOf(TRasterPath path)
{
    return path == TRasterPath::Avx2 ? "AVX2" : path == TRasterPath::Sse2 ? "SSE2" : "plain";
}

uint8_t Channel(uint32_t p, int k) { return uint8_t(p >> (8 * k)); }

// The straightforward version: coordinates in doubles, the picture's edge repeated by clamping.
uint32_t Reference(const std::vector<uint8_t>& rgba, int w, int h, double u, double v, bool bilinear)
{
    auto at = [&](int x, int y) {
        const uint8_t* q = &rgba[(size_t(std::clamp(y, 0, h - 1)) * w + size_t(std::clamp(x, 0, w - 1))) * 4];
        return (uint32_t(q[3]) << 24) | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
    };
    if (!bilinear)
        return at(int(std::floor(u)), int(std::floor(v)));
    const double s = u - 0.5, t = v - 0.5;
    const int x0 = int(std::floor(s)), y0 = int(std::floor(t));
    const double fx = s - x0, fy = t - y0;
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const double top = Channel(at(x0, y0), k) * (1 - fx) + Channel(at(x0 + 1, y0), k) * fx;
        const double bottom = Channel(at(x0, y0 + 1), k) * (1 - fx) + Channel(at(x0 + 1, y0 + 1), k) * fx;
        out |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << (8 * k);
    }
    return out;
}

struct Case {
    std::string name;
    int w, h;             // picture
    double angle, scale;  // turn and size on the target
    double cx, cy;        // where the picture's centre lands on the 160 x 120 target
    bool bilinear;
};

// This close to the picture's edge, or for the nearest pixel to a boundary between pixels,
// fixed-point stepping may fairly round the other way than doubles do.
bool NearBoundary(double u, double v, int w, int h, bool bilinear)
{
    auto near = [](double a) { return std::fabs(a - std::round(a)) < 0.002; };
    return (!bilinear && (near(u) || near(v))) || std::fabs(u) < 0.002 || std::fabs(v) < 0.002 || std::fabs(w - u) < 0.002
        || std::fabs(h - v) < 0.002;
}

} // namespace

// Every pixel against the reference, on both paths, over angles (none, a quarter, odd), sizes,
// mirroring, edges and partial coverage; the two paths must agree exactly.
TEST(TurnedCopy, MatchesTheStraightforwardSampling)
{
    const double quarter = 3.14159265358979 / 2;
    const Case cases[] = {
        { "upright nearest", 64, 48, 0, 1, 80, 60, false },
        { "upright bilinear", 64, 48, 0, 1, 80, 60, true },
        { "quarter turn", 64, 48, quarter, 1, 80, 60, false },
        { "quarter turn bilinear", 64, 48, quarter, 1, 80, 60, true },
        { "odd angle", 70, 50, 0.3, 1, 80, 60, false },
        { "odd angle bilinear", 70, 50, 1.234, 1, 75.3, 58.9, true },
        { "grown and turned", 30, 20, 2.5, 3.3, 80, 60, true },
        { "shrunk and turned", 300, 250, -0.7, 0.35, 80, 60, true },
        { "covers the target", 400, 400, 0.01, 1.1, 80, 60, true },
        { "half off the left and top", 90, 90, 0.8, 1, 5, 3, true },
        { "half off the right and bottom", 90, 90, -2.0, 1, 158, 119, false },
        { "wholly outside", 40, 40, 0.5, 1, -200, 60, true },
        { "one pixel", 1, 1, 0.4, 20, 80, 60, true },
        { "a thin line", 200, 1, 0.1, 1, 80, 60, false },
        // Rows and columns whose samples fall exactly on the picture's edges.
        { "grown, edges on sample points", 64, 48, 0, 2, 80.5, 60.5, false },
        { "grown, edges on sample points, bilinear", 64, 48, 0, 2, 80.5, 60.5, true },
    };
    const int tw = 160, th = 120;
    for (const Case& c : cases) {
        const auto rgba = Picture(c.w, c.h);
        TBorderedPicture picture;
        picture.Build(rgba.data(), c.w, c.w, c.h);
        TInverseMap map = Turn(c.w, c.h, c.angle, c.scale, c.cx, c.cy);
        // Each case is drawn a second time mirrored, as a negative scale draws it.
        for (bool mirrored : { false, true }) {
            if (mirrored) {
                map.DuDx = -map.DuDx;
                map.DuDy = -map.DuDy;
                map.U0 = c.w - map.U0;
            }
            std::vector<uint32_t> vec(size_t(tw) * th, 0xDEADBEEF), plain(size_t(tw) * th, 0xDEADBEEF);
            int64_t insideVec = -1, insidePlain = -1;
            ASSERT_TRUE(TurnedCopy(picture, map, { vec.data(), tw, tw, th }, { c.bilinear, false }, &insideVec));
            ASSERT_TRUE(TurnedCopyPlain(picture, map, { plain.data(), tw, tw, th }, { c.bilinear, false }, &insidePlain));
            EXPECT_EQ(vec, plain) << c.name;
            EXPECT_EQ(insideVec, insidePlain) << c.name;
            for (TRasterPath path : VectorPaths()) {
                std::vector<uint32_t> other(size_t(tw) * th, 0xDEADBEEF);
                int64_t insideOther = -1;
                ASSERT_TRUE(TurnedCopyOn(path, picture, map, { other.data(), tw, tw, th }, { c.bilinear, false }, &insideOther));
                EXPECT_EQ(other, plain) << c.name << ", " << NameOf(path);
                EXPECT_EQ(insideOther, insidePlain) << c.name << ", " << NameOf(path);
            }
            int64_t inside = 0, mismatches = 0;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const double u = map.U0 + x * map.DuDx + y * map.DuDy, v = map.V0 + x * map.DvDx + y * map.DvDy;
                    const bool in = u >= 0 && u < c.w && v >= 0 && v < c.h;
                    const uint32_t got = vec[size_t(y) * tw + x];
                    inside += in;
                    if (NearBoundary(u, v, c.w, c.h, c.bilinear))
                        continue;
                    if (!in) {
                        mismatches += got != 0;
                        continue;
                    }
                    const uint32_t want = Reference(rgba, c.w, c.h, u, v, c.bilinear);
                    for (int k = 0; k < 4; ++k)
                        if (std::abs(int(Channel(got, k)) - int(Channel(want, k))) > (c.bilinear ? 2 : 0)) {
                            ++mismatches;
                            break;
                        }
                }
            EXPECT_EQ(mismatches, 0) << c.name << (mirrored ? ", mirrored" : "");
            EXPECT_NEAR(double(insideVec), double(inside), 0.01 * double(tw * th) + 2) << c.name;
        }
    }
}

// ForceOpaque gives inside samples alpha 255 and leaves outside pixels transparent; a target
// narrower than its pitch keeps the pixels between its rows.
TEST(TurnedCopy, WritesOnlyItsRectangleAndForcesAlpha)
{
    const auto rgba = Picture(50, 40);
    TBorderedPicture picture;
    picture.Build(rgba.data(), 50, 50, 40);
    EXPECT_FALSE(picture.Opaque);
    const int pitch = 100, w = 70, h = 60;
    std::vector<uint32_t> target(size_t(pitch) * h, 0x12345678);
    int64_t inside = 0;
    ASSERT_TRUE(TurnedCopy(picture, Turn(50, 40, 0.6, 1, 35, 30), { target.data(), pitch, w, h }, { true, true }, &inside));
    int64_t opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < pitch; ++x) {
            const uint32_t p = target[size_t(y) * pitch + x];
            if (x >= w) {
                EXPECT_EQ(p, 0x12345678u) << x << "," << y;
                continue;
            }
            EXPECT_TRUE(p >> 24 == 0xFF || p == 0) << x << "," << y;
            opaque += p >> 24 == 0xFF;
        }
    EXPECT_EQ(opaque, inside);
    EXPECT_GT(inside, 1500);
}

// Maps that step far, start far off or are not numbers never read outside the copy (run under
// the address sanitizer); steps beyond what fixed point holds are refused untouched.
TEST(TurnedCopy, NeverReadsOutsideThePicture)
{
    const auto rgba = Picture(8, 8);
    TBorderedPicture picture;
    picture.Build(rgba.data(), 8, 8, 8);
    const double nan = std::nan("");
    const struct {
        TInverseMap map;
        bool accepted;
    } cases[] = {
        { { 0, 0, 1000, 0, 0, 1000 }, true },
        { { -1e12, 4, 1, 0, 0, 1 }, true },
        { { 4, 4, 1e-300, 1e-300, 0, 1 }, true },
        { { 7.99999, 7.99999, -0.5, -0.5, 0.5, -0.5 }, true },
        { { 4, 4, 2000, 0, 0, 1 }, false },
        { { nan, 4, 1, 0, 0, 1 }, false },
        { { 4, 4, nan, 0, 0, 1 }, false },
    };
    for (const auto& c : cases)
        for (bool bilinear : { false, true }) {
            std::vector<uint32_t> target(64 * 48, 0xABCDEF01);
            EXPECT_EQ(TurnedCopy(picture, c.map, { target.data(), 64, 64, 48 }, { bilinear, false }), c.accepted);
            EXPECT_EQ(TurnedCopyPlain(picture, c.map, { target.data(), 64, 64, 48 }, { bilinear, false }), c.accepted);
            for (TRasterPath path : VectorPaths())
                EXPECT_EQ(TurnedCopyOn(path, picture, c.map, { target.data(), 64, 64, 48 }, { bilinear, false }), c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(target[0], 0xABCDEF01u);
            }
        }
}

TEST(TurnedCopy, BorderRepeatsTheEdgeAndOpacityIsFound)
{
    std::vector<uint8_t> rgba = { 10, 20, 30, 255, 40, 50, 60, 255 }; // two opaque pixels side by side
    TBorderedPicture picture;
    picture.Build(rgba.data(), 2, 2, 1);
    EXPECT_TRUE(picture.Opaque);
    ASSERT_EQ(picture.Pixels.size(), 4u * 3u);
    const uint32_t left = 0xFF0A141Eu, right = 0xFF28323Cu;
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(picture.Pixels[size_t(row) * 4 + 0], left);
        EXPECT_EQ(picture.Pixels[size_t(row) * 4 + 1], left);
        EXPECT_EQ(picture.Pixels[size_t(row) * 4 + 2], right);
        EXPECT_EQ(picture.Pixels[size_t(row) * 4 + 3], right);
    }
}

// The largest all-opaque rectangle of a picture: what a copy of it hides.
TEST(TurnedCopy, SolidIsTheLargestOpaqueRectangle)
{
    const struct {
        const char* what;
        int w, h;
        const char* alpha; // one letter a pixel, row after row: '#' opaque, '.' not
        int x, y, sw, sh;
    } cases[] = {
        { "wholly opaque", 3, 2, "######", 0, 0, 3, 2 },
        { "nothing opaque", 3, 2, "......", 0, 0, 0, 0 },
        { "rounded corners", 5, 4, ".###."
                                   "#####"
                                   "#####"
                                   ".###.", 1, 0, 3, 4 },
        { "a hole near the top", 5, 5, "#####"
                                       "##.##"
                                       "#####"
                                       "#####"
                                       "#####", 0, 2, 5, 3 },
        { "a tall block beside a wide one", 6, 4, "##...."
                                                  "##...."
                                                  "######"
                                                  "##....", 0, 0, 2, 4 },
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4, 100);
        for (int i = 0; i < c.w * c.h; ++i)
            rgba[size_t(i) * 4 + 3] = c.alpha[i] == '#' ? 255 : 254;
        TBorderedPicture picture;
        picture.Build(rgba.data(), c.w, c.w, c.h);
        const TSolidRect& solid = picture.Solid();
        EXPECT_EQ((std::vector<int> { solid.X, solid.Y, solid.W, solid.H }),
            (std::vector<int> { c.x, c.y, c.sw, c.sh }))
            << c.what;
    }
}

// Holes in the target are left as they are, and every other pixel is what a copy without holes
// writes, on every path: the runs beside a hole step on from the row's start.
TEST(TurnedCopy, HolesAreLeftAndTheRestIsUnchanged)
{
    const auto rgba = Picture(60, 50);
    TBorderedPicture picture;
    picture.Build(rgba.data(), 60, 60, 50);
    const int w = 90, h = 70;
    TTargetHoles holes;
    holes.Count = 3;
    holes.Rects[0] = { 10, 5, 30, 20 };
    holes.Rects[1] = { 30, 15, 25, 40 }; // overlaps the first
    holes.Rects[2] = { 80, 60, 40, 40 }; // runs off the target
    auto inHole = [&](int x, int y) {
        for (int i = 0; i < holes.Count; ++i) {
            const auto& r = holes.Rects[i];
            if (x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H)
                return true;
        }
        return false;
    };
    std::vector<TRasterPath> paths = VectorPaths();
    paths.push_back(TRasterPath::Plain);
    for (TRasterPath path : paths)
        for (const TTurnedOptions options : { TTurnedOptions { true, false, true }, TTurnedOptions { false, true, false } }) {
            const TInverseMap map = Turn(60, 50, 0.45, 1.3, 45, 35);
            std::vector<uint32_t> whole(size_t(w) * h, 0x80402010u), holed = whole;
            ASSERT_TRUE(TurnedCopyOn(path, picture, map, { whole.data(), w, w, h }, options));
            ASSERT_TRUE(TurnedCopyOn(path, picture, map, { holed.data(), w, w, h, &holes }, options));
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t expected = inHole(x, y) ? 0x80402010u : whole[size_t(y) * w + x];
                    differ += holed[size_t(y) * w + x] != expected;
                }
            EXPECT_EQ(differ, 0) << NameOf(path) << (options.Bilinear ? ", bilinear" : ", nearest");
        }
}

// Blending onto the target: inside samples are laid over what is there by their alpha, the
// target's alpha stays, pixels outside are untouched; both paths agree exactly.
TEST(TurnedCopy, BlendsOntoTheTarget)
{
    const struct {
        const char* name;
        double angle, scale, cx, cy;
        bool bilinear, forceOpaque;
    } cases[] = {
        { "upright copy", 0, 1, 40.5, 30.5, false, false },
        { "odd angle, bilinear", 0.7, 1.2, 45.5, 33.2, true, false },
        { "shrunk, partly off the target", 2.0, 0.6, 75, 5, true, false },
        { "opaque effect", 0.3, 1, 40, 30, false, true },
    };
    const int w = 37, h = 29, tw = 80, th = 60;
    const auto rgba = Picture(w, h);
    TBorderedPicture picture;
    picture.Build(rgba.data(), w, w, h);
    auto backdrop = [](int x, int y) { return 0x80000000u | uint32_t(x * 3) << 16 | uint32_t(y * 4) << 8 | uint32_t(x + y); };
    for (const auto& c : cases) {
        const TInverseMap map = Turn(w, h, c.angle, c.scale, c.cx, c.cy);
        const TTurnedOptions options { c.bilinear, c.forceOpaque, true };
        std::vector<uint32_t> vec(size_t(tw) * th), plain;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                vec[size_t(y) * tw + x] = backdrop(x, y);
        plain = vec;
        ASSERT_TRUE(TurnedCopy(picture, map, { vec.data(), tw, tw, th }, options));
        ASSERT_TRUE(TurnedCopyPlain(picture, map, { plain.data(), tw, tw, th }, options));
        EXPECT_EQ(vec, plain) << c.name;
        for (TRasterPath path : VectorPaths()) {
            std::vector<uint32_t> other = plain;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x)
                    other[size_t(y) * tw + x] = backdrop(x, y);
            ASSERT_TRUE(TurnedCopyOn(path, picture, map, { other.data(), tw, tw, th }, options));
            EXPECT_EQ(other, plain) << c.name << ", " << NameOf(path);
        }
        int64_t wrong = 0, blended = 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                const double u = map.U0 + x * map.DuDx + y * map.DuDy, v = map.V0 + x * map.DvDx + y * map.DvDy;
                if (NearBoundary(u, v, w, h, c.bilinear))
                    continue;
                const uint32_t d = backdrop(x, y), got = vec[size_t(y) * tw + x];
                if (!(u >= 0 && u < w && v >= 0 && v < h)) {
                    wrong += got != d;
                    continue;
                }
                ++blended;
                const uint32_t s = Reference(rgba, w, h, u, v, c.bilinear);
                const double a = c.forceOpaque ? 1.0 : Channel(s, 3) / 255.0;
                for (int k = 0; k < 3; ++k) {
                    const double want = Channel(s, k) * a + Channel(d, k) * (1 - a);
                    wrong += std::fabs(Channel(got, k) - want) > 2.5;
                }
                wrong += Channel(got, 3) != (c.forceOpaque ? 0xFF : Channel(d, 3));
            }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_GT(blended, 100) << c.name;
    }
}

// What SDL's software renderer makes of a row of Count pixels of Backdrop when Draw has drawn
// on it, as 0xAARRGGBB words.
template <typename DrawFn>
std::vector<uint32_t> SdlRow(const std::vector<uint32_t>& backdrop, DrawFn draw)
{
    const int count = int(backdrop.size());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, count, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<uint32_t> out;
    if (renderer) {
        std::copy(backdrop.begin(), backdrop.end(), static_cast<uint32_t*>(surface->pixels));
        draw(renderer);
        SDL_RenderFlush(renderer);
        const uint32_t* pixels = static_cast<const uint32_t*>(surface->pixels);
        out.assign(pixels, pixels + count);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return out;
}

// Whether two rows agree in colour, the alpha left aside: SDL sets the frame's alpha its own
// way, and nothing shown depends on it.
::testing::AssertionResult SameColours(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "rows of " << got.size() << " and " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if ((got[i] & 0xFFFFFFu) != (want[i] & 0xFFFFFFu))
            return ::testing::AssertionFailure() << "pixel " << i << ": " << std::hex << got[i] << " against " << want[i];
    return ::testing::AssertionSuccess();
}

// Rows of unturned copies: clear, solid and translucent runs, ragged lengths; every path equal,
// and equal in colour to SDL's own copy of the same pixels, every alpha from 0 to 255.
TEST(TurnedCopy, BlendRowLaysPixelsOverAsSdlDoes)
{
    const int count = 16 + 8 + 256 + 23; // whole clear and solid steps of both vector widths; ragged end
    std::vector<uint32_t> source(count), backdrop(count);
    for (int i = 0; i < count; ++i) {
        const uint32_t a = i < 16 ? 0 : i < 24 ? 255 : i < 280 ? uint32_t(i - 24) : uint32_t(i * 37 % 256);
        source[i] = a << 24 | uint32_t(i * 9 % 256) << 16 | uint32_t(200 + i * 3) % 256 << 8 | uint32_t(i * 5 % 256);
        backdrop[i] = 0xC0000000u | uint32_t(i * 4 % 256) << 16 | 0x8000u | uint32_t(255 - i % 256);
    }
    const auto sdl = SdlRow(backdrop, [&](SDL_Renderer* renderer) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, count, 1);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, source.data(), count * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
    });
    for (bool opaque : { false, true }) {
        std::vector<uint32_t> vec = backdrop, plain = backdrop;
        BlendRow(vec.data(), source.data(), count, opaque);
        BlendRowPlain(plain.data(), source.data(), count, opaque);
        EXPECT_EQ(vec, plain);
        for (TRasterPath path : VectorPaths()) {
            std::vector<uint32_t> other = backdrop;
            BlendRowOn(path, other.data(), source.data(), count, opaque);
            EXPECT_EQ(other, plain) << NameOf(path);
        }
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(Channel(vec[i], 3), opaque ? 0xFF : 0xC0) << i;
        if (opaque) {
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(vec[i], source[i] | 0xFF000000u) << i;
        } else {
            EXPECT_TRUE(SameColours(vec, sdl));
        }
    }
}

// Rows filled with one colour, clear to solid, ragged lengths: every path equal, equal in colour
// to SDL's own fill, the target's alpha kept unless opaque.
TEST(TurnedCopy, FillRowLaysOneColourOverAsSdlDoes)
{
    const int count = 256 + 23; // not a multiple of four or eight
    std::vector<uint32_t> backdrop(count);
    for (int i = 0; i < count; ++i)
        backdrop[i] = 0xC0000000u | uint32_t(i % 256) << 16 | uint32_t(i * 7 % 256) << 8 | uint32_t(255 - i % 256);
    for (uint32_t color : { 0x00FF0000u, 0x01102030u, 0x80FF8000u, 0xD814213Du, 0xFE0000FFu, 0xFF3A86FFu, 0x7FFFFFFFu }) {
        const auto sdl = SdlRow(backdrop, [&](SDL_Renderer* renderer) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), uint8_t(color >> 24));
            SDL_RenderFillRect(renderer, nullptr);
        });
        for (bool opaque : { false, true }) {
            std::vector<uint32_t> vec = backdrop, plain = backdrop;
            FillRow(vec.data(), color, count, opaque);
            FillRowPlain(plain.data(), color, count, opaque);
            EXPECT_EQ(vec, plain) << std::hex << color;
            for (TRasterPath path : VectorPaths()) {
                std::vector<uint32_t> other = backdrop;
                FillRowOn(path, other.data(), color, count, opaque);
                EXPECT_EQ(other, plain) << std::hex << color << ", " << NameOf(path);
            }
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(Channel(vec[i], 3), opaque ? 0xFF : 0xC0) << i;
            if (opaque) {
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(vec[i], color | 0xFF000000u) << i;
            } else {
                EXPECT_TRUE(SameColours(vec, sdl)) << std::hex << color;
            }
        }
    }
}

// Tinted pictures added to the frame (the particles of a burst): equal in colour to SDL's own
// additive copy with the same tint, bright parts stopping at white.
TEST(TurnedCopy, AddRowAddsAsSdlDoes)
{
    const int count = 256 + 23;
    std::vector<uint32_t> source(count), backdrop(count);
    for (int i = 0; i < count; ++i) {
        source[i] = uint32_t(i % 256) << 24 | uint32_t(i * 9 % 256) << 16 | uint32_t(200 + i * 3) % 256 << 8 | uint32_t(i * 5 % 256);
        backdrop[i] = 0xFF000000u | uint32_t(i * 4 % 256) << 16 | 0x8000u | uint32_t(255 - i % 256);
    }
    for (const TColor tint : { ColorWhite, MakeColor(255, 200, 120, 200), MakeColor(40, 255, 90, 77) }) {
        const auto sdl = SdlRow(backdrop, [&](SDL_Renderer* renderer) {
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, count, 1);
            ASSERT_NE(texture, nullptr);
            SDL_UpdateTexture(texture, nullptr, source.data(), count * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
            SDL_SetTextureColorMod(texture, ColorR(tint), ColorG(tint), ColorB(tint));
            SDL_SetTextureAlphaMod(texture, ColorA(tint));
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
        });
        std::vector<uint32_t> ours = backdrop;
        AddRow(ours.data(), source.data(), count, tint);
        EXPECT_TRUE(SameColours(ours, sdl)) << std::hex << tint;
    }
}

// A small picture added at an angle gives what its turned samples give added row by row: the
// samples of TurnedCopy at every filtering and angle, tinted and added as SDL adds.
TEST(TurnedCopy, AddTurnedAddsTheTurnedSamples)
{
    const int w = 21, h = 17, tw = 48, th = 40;
    const auto rgba = Picture(w, h);
    TBorderedPicture picture;
    picture.Build(rgba.data(), w, w, h);
    std::vector<uint32_t> backdrop(size_t(tw) * th);
    for (int i = 0; i < tw * th; ++i)
        backdrop[size_t(i)] = 0xFF000000u | uint32_t(i * 7 % 256) << 16 | uint32_t(i * 3 % 256) << 8 | uint32_t(i % 200);
    for (const bool bilinear : { false, true })
        for (const double angle : { 0.0, 0.45, 2.9 }) {
            const TInverseMap map = Turn(w, h, angle, 1.3, 24.2, 19.7);
            std::vector<uint32_t> samples(size_t(tw) * th), want = backdrop, got = backdrop;
            ASSERT_TRUE(TurnedCopyPlain(picture, map, { samples.data(), tw, tw, th }, { bilinear, false }));
            for (int y = 0; y < th; ++y)
                AddRow(&want[size_t(y) * tw], &samples[size_t(y) * tw], tw, MakeColor(250, 180, 90, 200));
            ASSERT_TRUE(AddTurned(picture, map, bilinear, MakeColor(250, 180, 90, 200), got.data(), tw, tw, th));
            // Each row steps from its own start, TurnedCopy from the first sample inside: the
            // positions can differ in their last fixed-point bit, a filtered sample by one level.
            int worst = 0;
            for (size_t i = 0; i < got.size(); ++i)
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, std::abs(int(Channel(got[i], k)) - int(Channel(want[i], k))));
            EXPECT_LE(worst, bilinear ? 1 : 0) << "angle " << angle << (bilinear ? ", bilinear" : ", nearest");
        }
}

// Every pixel AddTurned adds lies where the row's own fixed-point step puts it inside the
// picture, and every vector path adds exactly what the plain one adds: rows shorter and longer
// than a vector step and of every ragged length (particles are small), glows whose empty corners
// are passed over, pictures partly or wholly off the rectangle, mirrored, both filterings, tints
// that saturate a bright backdrop, and the backdrop's alpha kept.
TEST(TurnedCopy, AddTurnedPathsAddAsThePlainOne)
{
    struct AddCase {
        const char* name;
        int w, h;
        bool glow;            // a round glow, clear in its corners; else alpha everywhere
        double angle, scale, cx, cy;
        uint32_t tint;
    };
    const AddCase cases[] = {
        { "small glow", 32, 32, true, 0.7, 0.3, 40.2, 30.6, MakeColor(255, 120, 60, 230) },
        { "glow at its size", 32, 32, true, 2.1, 1.0, 40, 30, MakeColor(90, 255, 200, 255) },
        { "grown glow", 24, 24, true, -0.4, 2.7, 38.3, 31.1, ColorWhite },
        { "tiny glow", 32, 32, true, 1.3, 0.11, 20.5, 20.5, ColorWhite },
        { "opaque everywhere, turned", 21, 17, false, 0.45, 1.3, 40, 30, MakeColor(250, 180, 90, 200) },
        { "upright, edges on sample points", 16, 12, false, 0, 2, 40.5, 30.5, MakeColor(200, 200, 255, 128) },
        { "half off the left and top", 40, 40, true, 0.9, 1.2, 4, 3, ColorWhite },
        { "half off the right and bottom", 40, 40, false, -2.2, 1.1, 78, 138, MakeColor(10, 250, 30, 90) },
        { "dim tint", 32, 32, true, 0.2, 1.5, 40, 30, MakeColor(255, 255, 255, 3) },
        { "clear tint", 32, 32, true, 0.2, 1.5, 40, 30, MakeColor(255, 255, 255, 0) },
        // Rows along one axis of the picture step it by nothing in the other.
        { "a quarter turn", 20, 14, true, 3.14159265358979 / 2, 1.7, 40.3, 30.2, ColorWhite },
        { "wholly outside", 32, 32, false, 0.6, 1.0, -60, 30, ColorWhite },
        { "a sliver, steeply turned", 200, 2, false, 1.52, 0.9, 40, 30, ColorWhite },
        // More rows than the vector loops take in one batch.
        { "taller than a batch of rows", 10, 90, true, 0.15, 1.5, 40, 70, MakeColor(255, 200, 120, 220) },
    };
    const int tw = 80, th = 140;
    std::vector<uint32_t> backdrop(size_t(tw) * th);
    for (int i = 0; i < tw * th; ++i)
        backdrop[size_t(i)] = uint32_t(i * 37 % 256) << 24 | uint32_t(i * 7 % 256) << 16 | uint32_t(i * 3 % 256) << 8
            | uint32_t(128 + i % 128);
    for (const AddCase& c : cases) {
        std::vector<uint8_t> rgba = Picture(c.w, c.h);
        if (c.glow)
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const double dx = x + 0.5 - c.w / 2.0, dy = y + 0.5 - c.h / 2.0;
                    const double fall = 1 - (dx * dx + dy * dy) / (c.w * c.w / 4.0);
                    rgba[(size_t(y) * c.w + x) * 4 + 3] = uint8_t(std::max(0.0, fall) * 255);
                }
        TBorderedPicture picture;
        picture.Build(rgba.data(), c.w, c.w, c.h);
        TInverseMap map = Turn(c.w, c.h, c.angle, c.scale, c.cx, c.cy);
        for (const bool mirrored : { false, true }) {
            if (mirrored) {
                map.DuDx = -map.DuDx;
                map.DuDy = -map.DuDy;
                map.U0 = c.w - map.U0;
            }
            for (const bool bilinear : { false, true }) {
                std::vector<uint32_t> plain = backdrop;
                ASSERT_TRUE(AddTurnedOn(TRasterPath::Plain, picture, map, bilinear, c.tint, plain.data(), tw, tw, th));
                const std::string what = std::string(c.name) + (mirrored ? ", mirrored" : "") + (bilinear ? ", bilinear" : "");
                // Each sample as AddRow adds it, where the row's own fixed-point step puts it.
                std::vector<uint32_t> want = backdrop;
                for (int y = 0; y < th; ++y) {
                    const int64_t u0 = std::llround((map.U0 + y * map.DuDy) * 65536), v0 = std::llround((map.V0 + y * map.DvDy) * 65536);
                    const int64_t du = std::llround(map.DuDx * 65536), dv = std::llround(map.DvDx * 65536);
                    for (int x = 0; x < tw; ++x) {
                        const int64_t u = u0 + x * du, v = v0 + x * dv;
                        if (u < 0 || v < 0 || u >= int64_t(c.w) << 16 || v >= int64_t(c.h) << 16)
                            continue;
                        const uint32_t s = Reference(rgba, c.w, c.h, double(u) / 65536, double(v) / 65536, bilinear);
                        AddRow(&want[size_t(y) * tw + x], &s, 1, c.tint);
                    }
                }
                int worst = 0;
                for (size_t i = 0; i < want.size(); ++i)
                    for (int k = 0; k < 4; ++k)
                        worst = std::max(worst, std::abs(int(Channel(plain[i], k)) - int(Channel(want[i], k))));
                // The reference samples in doubles: a filtered sample may round a level apart.
                EXPECT_LE(worst, bilinear ? 2 : 0) << what;
                for (TRasterPath path : VectorPaths()) {
                    std::vector<uint32_t> got = backdrop;
                    ASSERT_TRUE(AddTurnedOn(path, picture, map, bilinear, c.tint, got.data(), tw, tw, th));
                    EXPECT_EQ(got, plain) << what << ", " << NameOf(path);
                }
            }
        }
    }
}
