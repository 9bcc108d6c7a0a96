#include "platform/AddRow.h"

#include <algorithm>
#include <cmath>

#include "platform/TurnedSpan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vosk {

namespace {

struct TTint {
    uint32_t R, G, B, A;
    explicit TTint(uint32_t tint)
        : R(tint & 0xFFu)
        , G((tint >> 8) & 0xFFu)
        , B((tint >> 16) & 0xFFu)
        , A(tint >> 24)
    {
    }
};

inline void AddPixel(uint32_t& d, uint32_t s, const TTint& t)
{
    const uint32_t a = (s >> 24) * t.A / 255;
    if (a == 0)
        return; // most of a glow's square
    auto add = [a](uint32_t cs, uint32_t m, uint32_t cd) { return std::min(255u, cd + (cs * m / 255) * a / 255); };
    d = (d & 0xFF000000u) | (add((s >> 16) & 0xFFu, t.R, (d >> 16) & 0xFFu) << 16)
        | (add((s >> 8) & 0xFFu, t.G, (d >> 8) & 0xFFu) << 8) | add(s & 0xFFu, t.B, d & 0xFFu);
}

// Whether the sample at (U, V) has any alpha at all: a bilinear sample has none only when its four
// texels have none, which is cheap to see and true over much of a round glow's square.
inline bool Lit(const TBorderedPicture& pic, int32_t u, int32_t v, bool bilinear)
{
    const int stride = pic.Stride();
    if (!bilinear)
        return pic.Pixels[size_t((v >> TurnedFixShift) + 1) * size_t(stride) + size_t((u >> TurnedFixShift) + 1)] >> 24 != 0;
    const int x0 = (u - TurnedHalf) >> TurnedFixShift, y0 = (v - TurnedHalf) >> TurnedFixShift;
    const uint32_t* row = &pic.Pixels[size_t(y0 + 1) * size_t(stride) + size_t(x0 + 1)];
    return (row[0] | row[1] | row[stride] | row[stride + 1]) >> 24 != 0;
}

#if defined(__SSE2__)
// x / 255 cut down, per 16-bit lane, for x up to 255 x 255.
inline __m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// SampleInside and AddPixel for one pixel in vector lanes: the same arithmetic, so the same
// result (down the two columns, then across; every product over 255 cut down; adding stops at 255).
inline void AddSampleVector(uint32_t& d, const TBorderedPicture& pic, int32_t u, int32_t v, bool bilinear, const TTint& t)
{
    const __m128i zero = _mm_setzero_si128();
    const int stride = pic.Stride();
    __m128i s;
    if (bilinear) {
        const int32_t su = u - TurnedHalf, sv = v - TurnedHalf;
        const int x0 = su >> TurnedFixShift, y0 = sv >> TurnedFixShift;
        const int16_t fx = int16_t((su >> 8) & 0xFF), fy = int16_t((sv >> 8) & 0xFF);
        const uint32_t* row = &pic.Pixels[size_t(y0 + 1) * size_t(stride) + size_t(x0 + 1)];
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + stride)), zero);
        const __m128i round = _mm_set1_epi16(128);
        const __m128i down = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(int16_t(256 - fy))), _mm_mullo_epi16(bottom, _mm_set1_epi16(fy))),
                round),
            8);
        const int16_t gx = int16_t(256 - fx);
        const __m128i across = _mm_mullo_epi16(down, _mm_setr_epi16(gx, gx, gx, gx, fx, fx, fx, fx));
        s = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), round), 8);
    } else {
        const uint32_t p = pic.Pixels[size_t((v >> TurnedFixShift) + 1) * size_t(stride) + size_t((u >> TurnedFixShift) + 1)];
        s = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(p)), zero);
    }
    const uint32_t a = uint32_t(_mm_extract_epi16(s, 3)) * t.A / 255;
    if (a == 0)
        return;
    const __m128i tint = _mm_setr_epi16(int16_t(t.B), int16_t(t.G), int16_t(t.R), 0, 0, 0, 0, 0);
    const __m128i light = Div255(_mm_mullo_epi16(Div255(_mm_mullo_epi16(s, tint)), _mm_set1_epi16(int16_t(a))));
    d = uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int32_t(d)), _mm_packus_epi16(light, zero))));
}
#endif

} // namespace

void AddRow(uint32_t* target, const uint32_t* source, int count, uint32_t tint)
{
    const TTint t(tint);
    for (int i = 0; i < count; ++i)
        AddPixel(target[i], source[i], t);
}

bool AddTurned(const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint, uint32_t* target,
    int pitch, int w, int h)
{
    const double steps[4] = { map.DuDx, map.DvDx, map.DuDy, map.DvDy };
    for (double s : steps)
        if (!(std::fabs(s) <= 1024.0))
            return false; // also refuses NaN
    if (!std::isfinite(map.U0) || !std::isfinite(map.V0) || std::fabs(map.U0) > 1e6 || std::fabs(map.V0) > 1e6
        || picture.Width <= 0 || picture.Height <= 0 || picture.Width > 16384 || picture.Height > 16384 || w > 4096 || h > 4096)
        return false;
    if (picture.Pixels.size() < size_t(picture.Stride()) * size_t(picture.Height + 2))
        return false;
    const TTint t(tint);
    constexpr double one = double(1 << TurnedFixShift);
    // 64-bit fixed point: rows far outside the picture cannot overflow.
    const int64_t wFix = int64_t(picture.Width) << TurnedFixShift, hFix = int64_t(picture.Height) << TurnedFixShift;
    const int64_t du = std::llround(map.DuDx * one), dv = std::llround(map.DvDx * one);
    for (int y = 0; y < h; ++y) {
        int64_t u = std::llround((map.U0 + y * map.DuDy) * one), v = std::llround((map.V0 + y * map.DvDy) * one);
        uint32_t* row = target + size_t(y) * size_t(pitch);
        for (int x = 0; x < w; ++x, u += du, v += dv)
            if (u >= 0 && u < wFix && v >= 0 && v < hFix && Lit(picture, int32_t(u), int32_t(v), bilinear)) {
#if defined(__SSE2__)
                AddSampleVector(row[x], picture, int32_t(u), int32_t(v), bilinear, t);
#else
                AddPixel(row[x], SampleInside(picture, int32_t(u), int32_t(v), bilinear), t);
#endif
            }
    }
    return true;
}

} // namespace vosk
