#include "platform/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VOSK_TURNED_SSE2 1
#endif

namespace vosk {

void TBorderedPicture::Build(const uint8_t* rgba, int stride, int w, int h)
{
    Width = std::max(0, w);
    Height = std::max(0, h);
    const int bw = Width + 2;
    Pixels.assign(size_t(bw) * size_t(Height + 2), 0);
    Opaque = true;
    if (Width == 0 || Height == 0)
        return;
    for (int y = -1; y <= Height; ++y) {
        const uint8_t* row = rgba + size_t(std::clamp(y, 0, Height - 1)) * size_t(stride) * 4;
        uint32_t* out = &Pixels[size_t(y + 1) * size_t(bw)];
        for (int x = -1; x <= Width; ++x) {
            const uint8_t* q = row + size_t(std::clamp(x, 0, Width - 1)) * 4;
            const uint32_t p = (uint32_t(q[3]) << 24) | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
            if (q[3] != 0xFFu)
                Opaque = false;
            out[x + 1] = p;
        }
    }
}

namespace {

constexpr int FixShift = 16;
constexpr double FixOne = 65536.0;
constexpr double MaxStep = 1024.0;
constexpr int MaxSide = 16384;

// The x range of one row worth visiting: where u stays in [0, W) and v in [0, H), widened by a
// pixel on each side for rounding; every sample in it is still tested.
void RowSpan(double u, double du, double w, double v, double dv, double h, int width, int& first, int& last)
{
    double lo = 0, hi = double(width);
    auto limit = [&](double a, double b, double size) {
        if (b == 0) {
            if (a < 0 || a >= size)
                hi = lo; // never inside on this row
            return;
        }
        double x0 = (0 - a) / b, x1 = (size - a) / b;
        if (x0 > x1)
            std::swap(x0, x1);
        lo = std::max(lo, std::floor(x0) - 1);
        hi = std::min(hi, std::ceil(x1) + 1);
    };
    limit(u, du, w);
    limit(v, dv, h);
    first = int(std::clamp(lo, 0.0, double(width)));
    last = int(std::clamp(hi, double(first), double(width)));
}

// Fixed-point coordinates, 16 fraction bits.
struct TFix {
    int32_t U, V, Du, Dv;
};

inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f)
{
    // Per channel, 8-bit weights summing to 256, rounded: the vector path computes the same.
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
        out |= (((ca * (256 - f) + cb * f + 128) >> 8) & 0xFFu) << shift;
    }
    return out;
}

// Source over destination with the source's straight alpha, the destination's alpha kept; the
// weight a + a / 128 runs 0 to 256, so 0 and 255 are exact. The vector path computes the same.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24, w = a + (a >> 7);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cs = (s >> shift) & 0xFFu, cd = (d >> shift) & 0xFFu;
        out |= (((cs * w + cd * (256 - w)) >> 8) & 0xFFu) << shift;
    }
    return out;
}

// The same rounded as SDL's software renderer blends an unscaled picture (s a / 256 +
// d (255 - a) / 256, each cut down; alpha 0 and 255 exact), so that a picture laid on in memory
// looks exactly as SDL's copy of it would. The vector path computes the same.
inline uint32_t CopyOver(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 0xFFu)
        return (s & 0xFFFFFFu) | (d & 0xFF000000u);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cs = (s >> shift) & 0xFFu, cd = (d >> shift) & 0xFFu;
        out |= (((cs * a) >> 8) + ((cd * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// One colour over the destination as SDL's software renderer blends a fill: s a / 255 +
// d (255 - a) / 255, each cut down.
inline uint32_t FillOver(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cs = (s >> shift) & 0xFFu, cd = (d >> shift) & 0xFFu;
        out |= (cs * a / 255 + cd * (255 - a) / 255) << shift;
    }
    return out;
}

inline uint32_t Sample(const TBorderedPicture& pic, int32_t u, int32_t v, int32_t wFix, int32_t hFix, TTurnedOptions opt,
    bool& in)
{
    in = u >= 0 && u < wFix && v >= 0 && v < hFix;
    if (!in)
        return 0;
    const int stride = pic.Stride();
    uint32_t p;
    if (opt.Bilinear) {
        const int32_t s = u - (1 << (FixShift - 1)), t = v - (1 << (FixShift - 1));
        const int x0 = s >> FixShift, y0 = t >> FixShift; // -1 at the first half pixel: the border
        const uint32_t fx = uint32_t(s >> 8) & 0xFFu, fy = uint32_t(t >> 8) & 0xFFu;
        const uint32_t* row = &pic.Pixels[size_t(y0 + 1) * size_t(stride) + size_t(x0 + 1)];
        // Down each column first, then across: the order the vector path works in.
        p = Lerp8(Lerp8(row[0], row[stride], fy), Lerp8(row[1], row[stride + 1], fy), fx);
    } else {
        p = pic.Pixels[size_t((v >> FixShift) + 1) * size_t(stride) + size_t((u >> FixShift) + 1)];
    }
    return opt.ForceOpaque ? p | 0xFF000000u : p;
}

int64_t PlainSpan(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
{
    const int32_t wFix = pic.Width << FixShift, hFix = pic.Height << FixShift;
    int64_t inside = 0;
    for (int i = 0; i < count; ++i) {
        bool in;
        const uint32_t p = Sample(pic, f.U + i * f.Du, f.V + i * f.Dv, wFix, hFix, opt, in);
        if (!opt.Blend)
            out[i] = p;
        else if (in)
            out[i] = opt.ForceOpaque ? p : Over(p, out[i]);
        inside += in;
    }
    return inside;
}

#ifdef VOSK_TURNED_SSE2
// One pixel's two neighbours across, as 16-bit channels, for the rows at Row and Row + Stride.
inline void Pairs(const uint32_t* row, int stride, __m128i& top, __m128i& bottom)
{
    const __m128i zero = _mm_setzero_si128();
    top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)), zero);
    bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + stride)), zero);
}

// Bilinear samples of two pixels: down the two columns with weight Fy (all 8 lanes one pixel's),
// then across with the weights (256 - fx) x 4, fx x 4; both pixels' results in one register.
inline __m128i TwoSamples(const uint32_t* rowA, const uint32_t* rowB, int stride, __m128i fyA, __m128i fyB, __m128i fxA,
    __m128i fxB)
{
    const __m128i round = _mm_set1_epi16(128), full = _mm_set1_epi16(256);
    __m128i topA, bottomA, topB, bottomB;
    Pairs(rowA, stride, topA, bottomA);
    Pairs(rowB, stride, topB, bottomB);
    auto down = [&](__m128i top, __m128i bottom, __m128i fy) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(full, fy)), _mm_mullo_epi16(bottom, fy));
        return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
    };
    const __m128i a = _mm_mullo_epi16(down(topA, bottomA, fyA), fxA);
    const __m128i b = _mm_mullo_epi16(down(topB, bottomB, fyB), fxB);
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
    return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
}

// Over() for four pixels.
inline __m128i Over4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i s16, __m128i d16) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(256), a)));
        return _mm_srli_epi16(sum, 8);
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
        half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    return _mm_or_si128(_mm_andnot_si128(alpha, mixed), _mm_and_si128(alpha, d));
}

// CopyOver() for four pixels.
inline __m128i CopyOver4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i full = _mm_set1_epi16(255);
        const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
            _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
        // Alpha 255 takes the source, 0 keeps the destination, exactly.
        const __m128i solid = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(solid, s16), _mm_and_si128(clear, d16)),
            _mm_andnot_si128(_mm_or_si128(solid, clear), mixed));
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
        half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    return _mm_or_si128(_mm_andnot_si128(alpha, mixed), _mm_and_si128(alpha, d));
}

int64_t VectorSpan(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
{
    const int32_t wFix = pic.Width << FixShift, hFix = pic.Height << FixShift;
    const int stride = pic.Stride();
    const uint32_t* base = pic.Pixels.data();
    auto times = [&](int32_t d) { // lane k holds k * d
        return _mm_setr_epi32(0, d, 2 * d, 3 * d);
    };
    __m128i u = _mm_add_epi32(_mm_set1_epi32(f.U), times(f.Du));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(f.V), times(f.Dv));
    const __m128i du4 = _mm_set1_epi32(4 * f.Du), dv4 = _mm_set1_epi32(4 * f.Dv);
    const __m128i minus1 = _mm_set1_epi32(-1), wLimit = _mm_set1_epi32(wFix), hLimit = _mm_set1_epi32(hFix);
    const __m128i half = _mm_set1_epi32(1 << (FixShift - 1)), fracMask = _mm_set1_epi32(0xFF);
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u)), zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    int64_t inside = 0;
    int i = 0;
    alignas(16) int32_t xs[4], ys[4];
    auto at = [&](int k) { return base + size_t(ys[k] + 1) * size_t(stride) + size_t(xs[k] + 1); };
    for (; i + 4 <= count; i += 4) {
        const __m128i in = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(u, minus1), _mm_cmplt_epi32(u, wLimit)),
            _mm_and_si128(_mm_cmpgt_epi32(v, minus1), _mm_cmplt_epi32(v, hLimit)));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(in));
        if (bits == 0) {
            if (!opt.Blend)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), zero);
        } else {
            inside += (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1) + ((bits >> 3) & 1);
            // Lanes outside read the picture's first pixel instead; their result is masked off.
            const __m128i us = _mm_and_si128(u, in), vs = _mm_and_si128(v, in);
            __m128i pixels;
            if (opt.Bilinear) {
                const __m128i s = _mm_sub_epi32(us, half), t = _mm_sub_epi32(vs, half);
                _mm_store_si128(reinterpret_cast<__m128i*>(xs), _mm_srai_epi32(s, FixShift));
                _mm_store_si128(reinterpret_cast<__m128i*>(ys), _mm_srai_epi32(t, FixShift));
                // Across: (256 - fx) for the left neighbour's four channels, fx for the right's.
                const __m128i fx = _mm_packs_epi32(_mm_and_si128(_mm_srai_epi32(s, 8), fracMask), zero);
                const __m128i across = _mm_unpacklo_epi16(_mm_sub_epi16(full, fx), fx);
                const __m128i across01 = _mm_unpacklo_epi16(across, across), across23 = _mm_unpackhi_epi16(across, across);
                // Down: one pixel's fy in all eight lanes.
                const __m128i fy = _mm_packs_epi32(_mm_and_si128(_mm_srai_epi32(t, 8), fracMask), zero);
                const __m128i fy4 = _mm_unpacklo_epi16(fy, fy);
                const __m128i fy01 = _mm_unpacklo_epi32(fy4, fy4), fy23 = _mm_unpackhi_epi32(fy4, fy4);
                const __m128i lo = TwoSamples(at(0), at(1), stride, _mm_unpacklo_epi64(fy01, fy01),
                    _mm_unpackhi_epi64(fy01, fy01), _mm_unpacklo_epi32(across01, across01),
                    _mm_unpackhi_epi32(across01, across01));
                const __m128i hi = TwoSamples(at(2), at(3), stride, _mm_unpacklo_epi64(fy23, fy23),
                    _mm_unpackhi_epi64(fy23, fy23), _mm_unpacklo_epi32(across23, across23),
                    _mm_unpackhi_epi32(across23, across23));
                pixels = _mm_packus_epi16(lo, hi);
            } else {
                _mm_store_si128(reinterpret_cast<__m128i*>(xs), _mm_srai_epi32(us, FixShift));
                _mm_store_si128(reinterpret_cast<__m128i*>(ys), _mm_srai_epi32(vs, FixShift));
                pixels = _mm_setr_epi32(int32_t(*at(0)), int32_t(*at(1)), int32_t(*at(2)), int32_t(*at(3)));
            }
            if (opt.ForceOpaque)
                pixels = _mm_or_si128(pixels, alpha);
            __m128i* at4 = reinterpret_cast<__m128i*>(out + i);
            if (opt.Blend) {
                const __m128i d = _mm_loadu_si128(at4);
                const __m128i mixed = opt.ForceOpaque ? pixels : Over4(pixels, d);
                _mm_storeu_si128(at4, _mm_or_si128(_mm_and_si128(in, mixed), _mm_andnot_si128(in, d)));
            } else {
                _mm_storeu_si128(at4, _mm_and_si128(pixels, in));
            }
        }
        u = _mm_add_epi32(u, du4);
        v = _mm_add_epi32(v, dv4);
    }
    TFix rest { f.U + i * f.Du, f.V + i * f.Dv, f.Du, f.Dv };
    return inside + PlainSpan(pic, rest, count - i, out + i, opt);
}
#endif

using SpanFn = int64_t (*)(const TBorderedPicture&, TFix, int, uint32_t*, TTurnedOptions);

bool Copy(const TBorderedPicture& pic, const TInverseMap& m, const TTurnedTarget& target, TTurnedOptions opt,
    int64_t* insideOut, SpanFn span)
{
    if (!target.Pixels || target.Width <= 0 || target.Height <= 0)
        return true;
    if (pic.Width > MaxSide || pic.Height > MaxSide || pic.Pixels.size() < size_t(pic.Stride()) * size_t(pic.Height + 2))
        return false;
    const double steps[4] = { m.DuDx, m.DvDx, m.DuDy, m.DvDy };
    for (double s : steps)
        if (!(std::fabs(s) <= MaxStep))
            return false; // also refuses NaN
    if (!std::isfinite(m.U0) || !std::isfinite(m.V0))
        return false;
    const double w = pic.Width, h = pic.Height;
    int64_t inside = 0;
    for (int y = 0; y < target.Height; ++y) {
        uint32_t* row = target.Pixels + size_t(y) * size_t(target.Pitch);
        const double u = m.U0 + y * m.DuDy, v = m.V0 + y * m.DvDy;
        int first = 0, last = 0;
        if (pic.Width > 0 && pic.Height > 0)
            RowSpan(u, m.DuDx, w, v, m.DvDx, h, target.Width, first, last);
        if (!opt.Blend) {
            std::fill(row, row + first, 0u);
            std::fill(row + last, row + target.Width, 0u);
        }
        if (last <= first)
            continue;
        // Inside the span the coordinates stay within a pixel step of the picture, far from
        // the limits of 32 bits at these sizes and steps.
        TFix f { int32_t(std::lround((u + first * m.DuDx) * FixOne)), int32_t(std::lround((v + first * m.DvDx) * FixOne)),
            int32_t(std::lround(m.DuDx * FixOne)), int32_t(std::lround(m.DvDx * FixOne)) };
        inside += span(pic, f, last - first, row + first, opt);
    }
    if (insideOut)
        *insideOut = inside;
    return true;
}

} // namespace

void BlendRowPlain(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    for (int i = 0; i < count; ++i)
        target[i] = opaque ? source[i] | 0xFF000000u : CopyOver(source[i], target[i]);
}

void BlendRow(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
#ifdef VOSK_TURNED_SSE2
    int i = 0;
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i* d = reinterpret_cast<__m128i*>(target + i);
        if (opaque) {
            _mm_storeu_si128(d, _mm_or_si128(s, alpha));
            continue;
        }
        // Wholly clear or wholly opaque runs are common at the edges and inside of panels.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), _mm_setzero_si128()));
        if (clear == 0xFFFF)
            continue;
        const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha));
        if (solid == 0xFFFF) {
            _mm_storeu_si128(d, _mm_or_si128(_mm_andnot_si128(alpha, s), _mm_and_si128(alpha, _mm_loadu_si128(d))));
            continue;
        }
        _mm_storeu_si128(d, CopyOver4(s, _mm_loadu_si128(d)));
    }
    BlendRowPlain(target + i, source + i, count - i, opaque);
#else
    BlendRowPlain(target, source, count, opaque);
#endif
}

void FillRowPlain(uint32_t* target, uint32_t color, int count, bool opaque)
{
    const uint32_t a = color >> 24;
    for (int i = 0; i < count; ++i) {
        if (opaque || a == 0xFFu)
            target[i] = opaque ? color | 0xFF000000u : (color & 0xFFFFFFu) | (target[i] & 0xFF000000u);
        else if (a != 0)
            target[i] = FillOver(color, target[i]);
    }
}

void FillRow(uint32_t* target, uint32_t color, int count, bool opaque)
{
    const uint32_t a = color >> 24;
    if (opaque || a == 0xFFu) {
        // Solid: the colour, with the target's alpha kept unless opaque.
        for (int i = 0; i < count; ++i)
            target[i] = opaque ? color | 0xFF000000u : (color & 0xFFFFFFu) | (target[i] & 0xFF000000u);
        return;
    }
    if (a == 0)
        return;
#ifdef VOSK_TURNED_SSE2
    // The colour's own share is the same for every pixel: s a / 255 per channel, alpha 0 so the
    // target's alpha is kept. Each pixel adds d (255 - a) / 255, the division by 255 cut down
    // as (x + 1 + x / 256) / 256, exact for x up to 255 * 255.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const uint32_t own = ((((color >> 16) & 0xFFu) * a / 255) << 16) | ((((color >> 8) & 0xFFu) * a / 255) << 8)
        | ((color & 0xFFu) * a / 255);
    const __m128i share = _mm_set1_epi32(int32_t(own));
    const __m128i inverse = _mm_setr_epi16(short(255 - a), short(255 - a), short(255 - a), 0, short(255 - a), short(255 - a),
        short(255 - a), 0);
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    auto rest = [&](__m128i d16) {
        const __m128i x = _mm_mullo_epi16(d16, inverse);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(target + i);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i mixed = _mm_packus_epi16(rest(_mm_unpacklo_epi8(d, zero)), rest(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(at, _mm_or_si128(_mm_add_epi8(mixed, share), _mm_and_si128(d, alpha)));
    }
    FillRowPlain(target + i, color, count - i, false);
#else
    FillRowPlain(target, color, count, false);
#endif
}

bool TurnedCopyPlain(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, PlainSpan);
}

bool TurnedCopy(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
#ifdef VOSK_TURNED_SSE2
    return Copy(picture, map, target, options, inside, VectorSpan);
#else
    return Copy(picture, map, target, options, inside, PlainSpan);
#endif
}

} // namespace vosk
