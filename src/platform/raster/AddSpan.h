#pragma once

// The per-pixel arithmetic of AddRow and AddTurned, which every vector path of AddTurned must
// match exactly. A vector path's source includes this before choosing its instruction set, so
// these inline functions stay plain x86-64 wherever the linker takes them from.

#include <algorithm>
#include <cstdint>

#include "platform/raster/PixelFormulas.h"

namespace vosk {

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
    auto add = [a](uint32_t cs, uint32_t m, uint32_t cd) { return std::min(255u, cd + (cs * m / 255) * a / 255); };
    d = (d & 0xFF000000u) | (add((s >> 16) & 0xFFu, t.R, (d >> 16) & 0xFFu) << 16)
        | (add((s >> 8) & 0xFFu, t.G, (d >> 8) & 0xFFu) << 8) | add(s & 0xFFu, t.B, d & 0xFFu);
}

// Samples From to Count of a run wholly inside the picture added one by one: the plain path, and
// the vector paths' ragged ends.
inline void AddOneByOne(const TBorderedPicture& pic, TFix f, int from, int count, uint32_t* out, bool bilinear,
    const TAddTint& t)
{
    for (int i = from; i < count; ++i)
        AddLight(out[i], SampleInside(pic, f.U + i * f.Du, f.V + i * f.Dv, bilinear), t);
}

} // namespace vosk
