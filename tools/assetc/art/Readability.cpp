/*
 * Measures how well board pieces can be told apart and how clearly they stand out from the floor.
 * Render draws into an off-screen cairo surface and hands back linear colour and alpha;
 * ComposeCell uses it for a whole cell, Seen turns that cell into Lab values for one kind of
 * vision, and MeanDifference compares two such results. OutlineContrast works on its own renders
 * of tile and piece. CheckLevel runs both measurements over a level's five kinds and keeps the
 * worst of each. Pixel arrays run row by row, index y * size + x.
 */
#include "assetc/art/Readability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assetc/art/Art.h"

namespace vosk::assets::art {

namespace {

constexpr int kN = kCellCanvas;

struct Raster {
    std::vector<Linear> colour; // straight colour, linear light
    std::vector<double> alpha;
};

double ByteToLinear(int v)
{
    // Filled once, on the first call; later calls only look up, which matters as Render asks three
    // times per visible pixel.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i)
            t[i] = SrgbToLinear(i / 255.0);
        return t;
    }();
    return table[std::clamp(v, 0, 255)];
}

Raster Render(int size, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Raster r;
    r.colour.resize(size * size);
    r.alpha.resize(size * size);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // ARGB32 pixels are native-endian words with alpha in the top byte; rows are stride
            // bytes apart, which may be more than 4 * size.
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            int a8 = int(p >> 24);
            double a = a8 / 255.0;
            auto ch = [&](int shift) {
                // cairo keeps premultiplied bytes
                return a8 ? ByteToLinear(int((((p >> shift) & 0xFF) * 255 + a8 / 2) / a8)) : 0.0;
            };
            // Undoing the premultiplication rounds to nearest: byte 64 at alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. Fully transparent pixels become black, which also avoids a
            // division by zero.
            r.colour[y * size + x] = Linear{ch(16), ch(8), ch(0)};
            r.alpha[y * size + x] = a;
        }
    cairo_surface_destroy(s);
    return r;
}

void DrawBonusOnCell(cairo_t* cr, int code)
{
    // the game: X = piece X + 20 - width / 2, 2 px more for dinamit, 1 px for money and clock
    double x = 20 - kBonusSize / 2 + (code == 3 ? 2 : (code == 1 || code == 2) ? 1 : 0);
    double y = 21 - kBonusSize / 2;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawBonus(cr, code, 0);
    cairo_restore(cr);
}

// Separable blur of linear colours.
std::vector<Linear> Blur(const std::vector<Linear>& in)
{
    // The five weights come to about 0.022, 0.228, 0.499, 0.228 and 0.022. They are divided by
    // their sum, so an evenly coloured area keeps its colour.
    const double sigma = 0.8;
    double k[5];
    double sum = 0;
    for (int i = -2; i <= 2; ++i)
        sum += k[i + 2] = std::exp(-i * i / (2 * sigma * sigma));
    for (double& v : k)
        v /= sum;
    std::vector<Linear> tmp(in.size()), out(in.size());
    // Past the canvas edge the outermost pixel is repeated, so the border does not darken.
    auto at = [](int v) { return std::clamp(v, 0, kN - 1); };
    // Pass 0 blurs along rows from in to tmp, pass 1 down columns from tmp to out; the input must
    // hold kN * kN colours.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<Linear>& src = pass == 0 ? in : tmp;
        std::vector<Linear>& dst = pass == 0 ? tmp : out;
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                Linear acc;
                for (int i = -2; i <= 2; ++i) {
                    const Linear& c = pass == 0 ? src[y * kN + at(x + i)] : src[at(y + i) * kN + x];
                    acc.r += k[i + 2] * c.r;
                    acc.g += k[i + 2] * c.g;
                    acc.b += k[i + 2] * c.b;
                }
                dst[y * kN + x] = acc;
            }
    }
    return out;
}

std::vector<Lab> Seen(const CellImage& c, Vision v)
{
    std::vector<Linear> blurred = Blur(c.colour);
    std::vector<Lab> out(blurred.size());
    // The blur has already mixed the light linearly; simulating and converting to Lab first would
    // average perceptual values instead.
    for (size_t i = 0; i < blurred.size(); ++i)
        out[i] = ToLab(Simulate(blurred[i], v));
    return out;
}

// Averages over pixels that either cell covers at least half, so a part of one silhouette missing
// from the other counts too. Without any such pixel the result is 0.
double MeanDifference(const std::vector<Lab>& a, const std::vector<Lab>& b, const CellImage& ca,
                      const CellImage& cb)
{
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::max(ca.cover[i], cb.cover[i]) >= 0.5) {
            sum += DeltaE2000(a[i], b[i]);
            ++n;
        }
    return n ? sum / n : 0;
}

// Takes a copy because nth_element reorders it. An even count yields the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace

// Draws over twice, once in the scene and once alone on a transparent canvas whose alpha becomes
// the cover, so over must paint the same thing on both calls.
CellImage ComposeCell(const DrawFn& under, const DrawFn& over)
{
    Raster scene = Render(kN, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0x14 / 255.0, 0x21 / 255.0, 0x3D / 255.0);
        cairo_paint(cr);
        cairo_translate(cr, kCellOrigin, kCellOrigin);
        under(cr);
        over(cr);
    });
    Raster top = Render(kN, [&](cairo_t* cr) {
        cairo_translate(cr, kCellOrigin, kCellOrigin);
        over(cr);
    });
    return CellImage{std::move(scene.colour), std::move(top.alpha)};
}

CellImage ComposeCell(int stage, int kind, int bonus)
{
    return ComposeCell([stage](cairo_t* cr) { DrawFloorTile(cr, stage); },
                       [kind, bonus](cairo_t* cr) {
                           DrawPiece(cr, kind, 0);
                           if (bonus)
                               DrawBonusOnCell(cr, bonus);
                       });
}

double CellDifference(const CellImage& a, const CellImage& b, Vision v)
{
    return MeanDifference(Seen(a, v), Seen(b, v), a, b);
}

double OutlineContrast(const DrawFn& tile, const DrawFn& piece)
{
    const int n = kPieceSize;
    Raster t = Render(n, tile);
    Raster p = Render(n, piece);
    Raster both = Render(n, [&](cairo_t* cr) {
        tile(cr);
        piece(cr);
    });
    // Pixels off the canvas count as outside, so a piece touching the border still gets an outline
    // there.
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && p.alpha[y * n + x] >= 0.5;
    };
    std::vector<bool> ring(n * n, false);
    std::vector<double> outline, floor;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (p.alpha[y * n + x] >= 0.9 &&
                (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))) {
                // An outline pixel is nearly opaque with at least one of its four direct
                // neighbours outside. Its colour is read from the composed picture.
                ring[y * n + x] = true;
                outline.push_back(RelativeLuminance(both.colour[y * n + x]));
            }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixels with piece alpha from 0.1 up to 0.9, such as soft edges and denser shadow,
            // belong to neither side.
            if (p.alpha[y * n + x] >= 0.1 || t.alpha[y * n + x] < 0.9)
                continue;
            bool near = false;
            for (int dy = -3; dy <= 3 && !near; ++dy)
                for (int dx = -3; dx <= 3 && !near; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    near = xx >= 0 && yy >= 0 && xx < n && yy < n && ring[yy * n + xx];
                }
            if (near)
                floor.push_back(RelativeLuminance(t.colour[y * n + x]));
        }
    // A ratio of 1 means no contrast at all, so a drawing with no outline or no floor around it
    // falls below the 3:1 minimum.
    if (outline.empty() || floor.empty())
        return 1.0;
    return ContrastRatio(Median(outline), Median(floor));
}

LevelReadability CheckLevel(int level)
{
    // Four levels share a stage: levels 1 to 4 give 0, levels 13 to 16 give 3. The kinds are five
    // consecutive ones and wrap round: with 16 kinds, level 14 has 13, 14, 15, 0 and 1.
    const int stage = (level - 1) / 4;
    int kinds[5];
    for (int i = 0; i < 5; ++i)
        kinds[i] = (level - 1 + i) % kPieceKinds;
    LevelReadability r;
    r.level = level;
    r.minDifference = 1e9;
    r.minContrast = 1e9;
    std::vector<CellImage> cells; // [kind index][bonus 0..9]
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b <= kBonusKinds; ++b)
            cells.push_back(ComposeCell(stage, kinds[i], b));
    // Each cell is converted once per vision and reused for all its pairs; going through
    // CellDifference would blur it again for every pair.
    for (Vision v : kVisions) {
        std::vector<std::vector<Lab>> seen;
        for (const CellImage& c : cells)
            seen.push_back(Seen(c, v));
        for (int b = 0; b <= kBonusKinds; ++b)
            for (int i = 0; i < 5; ++i)
                for (int j = i + 1; j < 5; ++j) {
                    // Matches the order in which cells was filled: with nine bonuses, kind index 2
                    // carrying bonus 3 sits at 2 * 10 + 3 = 23.
                    int ia = i * (kBonusKinds + 1) + b, ib = j * (kBonusKinds + 1) + b;
                    double d = MeanDifference(seen[ia], seen[ib], cells[ia], cells[ib]);
                    if (d < r.minDifference) {
                        r.minDifference = d;
                        r.vision = v;
                        r.kindA = kinds[i];
                        r.kindB = kinds[j];
                        r.bonus = b;
                    }
                }
    }
    for (int k : kinds) {
        double c = OutlineContrast([stage](cairo_t* cr) { DrawFloorTile(cr, stage); },
                                   [k](cairo_t* cr) { DrawPiece(cr, k, 0); });
        if (c < r.minContrast) {
            r.minContrast = c;
            r.contrastKind = k;
        }
    }
    return r;
}

} // namespace vosk::assets::art
