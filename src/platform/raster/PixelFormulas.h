#pragma once

// What the paths of TurnedCopy share: the fixed-point stepping, the per-pixel arithmetic every
// path must match exactly, and the table through which a vector path offers its loops.

#include <cstddef>
#include <cstdint>

#include "platform/raster/TurnedCopy.h"
#include "platform/raster/RasterPath.h"

// The vector paths' per-step pieces must melt into their loops: a call per step costs more than
// the step.
#define VOSK_LANES_INLINE inline __attribute__((always_inline))

namespace vosk {

constexpr int TurnedFixShift = 16;
constexpr int32_t TurnedHalf = 1 << (TurnedFixShift - 1);

// One row's start and step in picture coordinates, 16 fraction bits.
struct TFix {
    int32_t U, V, Du, Dv;
};

// Per channel, 8-bit weights summing to 256, rounded: the vector paths compute the same.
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
// weight a + a / 128 runs 0 to 256, so 0 and 255 are exact. The vector paths compute the same.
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
// looks exactly as SDL's copy of it would. The vector paths compute the same.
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
// d (255 - a) / 255, each cut down (so alpha 0 and 255 are exact). The vector paths compute the same.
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

// The sample at (U, V), which the caller knows to lie inside the picture.
inline uint32_t SampleInside(const TBorderedPicture& pic, int32_t u, int32_t v, bool bilinear)
{
    const int stride = pic.Stride();
    if (!bilinear)
        return pic.Pixels[size_t((v >> TurnedFixShift) + 1) * size_t(stride) + size_t((u >> TurnedFixShift) + 1)];
    const int32_t s = u - TurnedHalf, t = v - TurnedHalf;
    const int x0 = s >> TurnedFixShift, y0 = t >> TurnedFixShift; // -1 at the first half pixel: the border
    const uint32_t fx = uint32_t(s >> 8) & 0xFFu, fy = uint32_t(t >> 8) & 0xFFu;
    const uint32_t* row = &pic.Pixels[size_t(y0 + 1) * size_t(stride) + size_t(x0 + 1)];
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

// Pixels From to Count of a run wholly inside the picture, one by one: the vector paths' ragged ends.
inline void InsideOneByOne(const TBorderedPicture& pic, TFix f, int from, int count, uint32_t* out, TTurnedOptions opt)
{
    for (int i = from; i < count; ++i)
        PutSample(out + i, SampleInside(pic, f.U + i * f.Du, f.V + i * f.Dv, opt.Bilinear), opt);
}

// One row of a small turned picture: Count samples from F, all inside the picture, for the
// frame's pixels from Out on.
struct TAddRun {
    TFix F;
    int Count;
    uint32_t* Out;
};

// A vector path's loops. Inside gets a run of Count samples all inside the picture (the caller
// has found it); Add adds such runs tinted, the rows of one picture with one step, as AddTurned
// does (AddLanes.h); the others do what BlendRow and FillRow do.
struct TVectorLoops {
    void (*Inside)(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt);
    void (*Blend)(uint32_t* target, const uint32_t* source, int count, bool opaque);
    void (*Fill)(uint32_t* target, uint32_t color, int count, bool opaque);
    void (*Add)(const TBorderedPicture& pic, const TAddRun* runs, int count, bool bilinear, uint32_t tint);
};

// Null where this build or CPU cannot run the path.
const TVectorLoops* Sse2Loops();
const TVectorLoops* Avx2Loops();
// The loops of Path, null for the plain one or one this CPU cannot run; and of the fastest path.
const TVectorLoops* TurnedLoopsOf(TTurnedPath path);
const TVectorLoops* FastestTurnedLoops();

} // namespace vosk
