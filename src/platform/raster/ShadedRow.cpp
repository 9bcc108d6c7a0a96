#include "platform/raster/ShadedRow.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/PixelFormulas.h"

namespace vosk {

namespace {

// Positions in picture pixels, with TurnedCopy's fraction bits.
constexpr double FixOne = double(1 << FixShift);

inline const uint8_t* TexelAt(const TShadedSource& s, int x, int y)
{
    return s.Rgba + (size_t(s.Y + y) * size_t(s.Stride) + size_t(s.X + x)) * 4;
}

// a (256 - f) + b f over 256, rounded: 8-bit weights.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f + 128) >> 8; }

// x y / 255, rounded.
inline uint32_t Scale(uint32_t x, uint32_t y) { return (x * y + 127) / 255; }

} // namespace

void ShadedRow(const TShadedSource& source, double u0, double duDx, double v, uint32_t color, bool bilinear,
    uint32_t* target, int count)
{
    if (!source.Rgba || source.Width <= 0 || source.Height <= 0 || source.Width > 32767 || !(v >= 0 && v < source.Height)
        || !(std::fabs(u0) < 32767 && std::fabs(duDx) < 1024 && std::fabs(u0 + count * duDx) < 32767))
        return;
    // Text at its own size on whole pixels samples every texel at its centre, where filtering
    // gives the texel itself: read it straight.
    if (bilinear && duDx == 1.0 && u0 - std::floor(u0) == 0.5 && v - std::floor(v) == 0.5)
        bilinear = false;
    const uint32_t cr = color & 0xFFu, cg = (color >> 8) & 0xFFu, cb = (color >> 16) & 0xFFu, ca = color >> 24;
    // The rows read: the one under the centre, or the two around it, clamped to the rectangle.
    const double fv = v - 0.5, y0 = std::floor(fv);
    const int last = source.Height - 1;
    const int rowA = bilinear ? std::clamp(int(y0), 0, last) : int(v), rowB = std::clamp(int(y0) + 1, 0, last);
    const uint32_t fy = bilinear ? uint32_t(std::lround((fv - y0) * 256)) & 0x1FFu : 0;
    const int32_t limit = source.Width << FixShift, half = FixHalf;
    const int32_t step = int32_t(std::lround(duDx * FixOne));
    int32_t u = int32_t(std::lround(u0 * FixOne));
    for (int i = 0; i < count; ++i, u += step) {
        if (u < 0 || u >= limit)
            continue;
        uint32_t t[4];
        if (!bilinear) {
            const uint8_t* p = TexelAt(source, u >> FixShift, rowA);
            t[0] = p[0], t[1] = p[1], t[2] = p[2], t[3] = p[3];
        } else {
            const int32_t s = u - half;
            const int x0 = s >> FixShift; // -1 in the first half pixel: clamped below
            const uint32_t fx = uint32_t(s >> 8) & 0xFFu;
            const int xa = std::clamp(x0, 0, source.Width - 1), xb = std::clamp(x0 + 1, 0, source.Width - 1);
            const uint8_t *a = TexelAt(source, xa, rowA), *b = TexelAt(source, xb, rowA);
            const uint8_t *c = TexelAt(source, xa, rowB), *d = TexelAt(source, xb, rowB);
            for (int k = 0; k < 4; ++k)
                t[k] = std::min(255u, (Mix(a[k], b[k], fx) * (256 - fy) + Mix(c[k], d[k], fx) * fy + 128) >> 8);
        }
        const uint32_t alpha = Scale(t[3], ca);
        if (alpha == 0)
            continue; // the empty parts of a glyph's cell
        // Laid over as BlendRow lays pictures over: SDL's own rounding of a blended copy.
        const uint32_t pixel = (alpha << 24) | (Scale(t[0], cr) << 16) | (Scale(t[1], cg) << 8) | Scale(t[2], cb);
        target[i] = CopyOver(pixel, target[i]);
    }
}

} // namespace vosk
