#pragma once

// The arithmetic of single pixels that every path of this folder computes alike: the plain loops
// apply it pixel by pixel, the vector loops compute the same in lanes and take it for the ragged
// ends of their runs.
//
// All of it has internal linkage, so that every file including it keeps its own copy. The AVX2
// loops are built for an instruction set that not every CPU has; an inline function of external
// linkage built there could be the one copy the linker keeps for the whole program.

#include <cstddef>
#include <cstdint>

#include "platform/raster/VectorLoops.h"

namespace vosk {
namespace {

// Picture coordinates in fixed point: 16 fraction bits.
constexpr int FixShift = 16;
constexpr int32_t FixHalf = 1 << (FixShift - 1);

// Per channel, 8-bit weights summing to 256, rounded.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
        out |= (((ca * (256 - f) + cb * f + 128) >> 8) & 0xFFu) << shift;
    }
    return out;
}

// Source over destination with the source's straight alpha, the destination's alpha kept; the
// weight a + a / 128 runs 0 to 256, so 0 and 255 are exact.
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
// looks exactly as SDL's copy of it would.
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
// d (255 - a) / 255, each cut down (so alpha 0 and 255 are exact).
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

// Pixels From to Count of an upright row laid over the target (BlendRow), or copied with alpha
// 255 when Opaque.
inline void BlendOneByOne(uint32_t* target, const uint32_t* source, int from, int count, bool opaque)
{
    for (int i = from; i < count; ++i)
        target[i] = opaque ? source[i] | 0xFF000000u : CopyOver(source[i], target[i]);
}

// Pixels From to Count of a row filled with one colour (FillRow).
inline void FillOneByOne(uint32_t* target, uint32_t color, int from, int count, bool opaque)
{
    for (int i = from; i < count; ++i)
        target[i] = opaque ? color | 0xFF000000u : FillOver(color, target[i]);
}

// The game's $AABBGGRR tint, split.
struct TAddTint {
    uint32_t R, G, B, A;
    explicit TAddTint(uint32_t tint)
        : R(tint & 0xFFu)
        , G((tint >> 8) & 0xFFu)
        , B((tint >> 16) & 0xFFu)
        , A(tint >> 24)
    {
    }
};

// Picture pixel S (0xAARRGGBB) tinted and added to D as SDL's software renderer adds a tinted
// copy: every product divided by 255 and cut down, each channel stopping at 255, D's alpha kept.
inline void AddLight(uint32_t& d, uint32_t s, const TAddTint& t)
{
    const uint32_t a = (s >> 24) * t.A / 255;
    if (a == 0)
        return; // most of a glow's square
    auto add = [a](uint32_t cs, uint32_t m, uint32_t cd) {
        const uint32_t sum = cd + (cs * m / 255) * a / 255;
        return sum < 255u ? sum : 255u;
    };
    d = (d & 0xFF000000u) | (add((s >> 16) & 0xFFu, t.R, (d >> 16) & 0xFFu) << 16)
        | (add((s >> 8) & 0xFFu, t.G, (d >> 8) & 0xFFu) << 8) | add(s & 0xFFu, t.B, d & 0xFFu);
}

// The sample at (U, V), which the caller knows to lie inside the picture.
inline uint32_t SampleInside(const TPictureView& pic, int32_t u, int32_t v, bool bilinear)
{
    const ptrdiff_t stride = pic.Stride;
    if (!bilinear)
        return pic.First[ptrdiff_t(v >> FixShift) * stride + ptrdiff_t(u >> FixShift)];
    const int32_t s = u - FixHalf, t = v - FixHalf;
    const int x0 = s >> FixShift, y0 = t >> FixShift; // -1 at the first half pixel: the border
    const uint32_t fx = uint32_t(s >> 8) & 0xFFu, fy = uint32_t(t >> 8) & 0xFFu;
    const uint32_t* row = pic.First + ptrdiff_t(y0) * stride + x0;
    // Down each column first, then across: the order the vector paths work in.
    return Lerp8(Lerp8(row[0], row[stride], fy), Lerp8(row[1], row[stride + 1], fy), fx);
}

// A sample written to the target as the options ask.
inline void PutSample(uint32_t* at, uint32_t p, TTurnedOptions opt)
{
    if (opt.ForceOpaque)
        *at = p | 0xFF000000u;
    else
        *at = opt.Blend ? Over(p, *at) : p;
}

// Samples From to Count of a run wholly inside the picture, one by one: the plain path of a run,
// and the vector paths' ragged ends.
inline void InsideOneByOne(const TPictureView& pic, TFix f, int from, int count, uint32_t* out, TTurnedOptions opt)
{
    for (int i = from; i < count; ++i)
        PutSample(out + i, SampleInside(pic, f.U + i * f.Du, f.V + i * f.Dv, opt.Bilinear), opt);
}

// The same tinted and added (AddTurned).
inline void AddOneByOne(const TPictureView& pic, TFix f, int from, int count, uint32_t* out, bool bilinear,
    const TAddTint& t)
{
    for (int i = from; i < count; ++i)
        AddLight(out[i], SampleInside(pic, f.U + i * f.Du, f.V + i * f.Dv, bilinear), t);
}

} // namespace
} // namespace vosk
