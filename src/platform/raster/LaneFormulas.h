#pragma once

// The formulas of PixelFormulas.h on whole registers of pixels, written once over a lane set L:
// a struct of the path's vector type V and its few operations (16-bit lane arithmetic, widening,
// loads). Sse2Lanes.cpp and Avx2Lanes.cpp each define their L and include this, so that every
// instantiation has internal linkage and belongs to the one instruction set its file is built
// for; like PixelFormulas.h, this defines nothing of external linkage.

#include <cstdint>

#include "platform/raster/PixelFormulas.h"

// The vector paths' per-step pieces must melt into their loops: a call per step costs more than
// the step.
#define VOSK_LANES_INLINE inline __attribute__((always_inline))

namespace vosk {
namespace {

template <class L>
constexpr int LanePixels = int(sizeof(typename L::V) / 4);

// Per 16-bit lane, (a wa + b wb + 128) >> 8: with weights summing to 256 this is Lerp8's
// channel exactly, and the sum never passes 255 x 256 + 128, inside 16 bits.
template <class L>
VOSK_LANES_INLINE typename L::V Mix(typename L::V a, typename L::V wa, typename L::V b, typename L::V wb)
{
    return L::Shr8(L::Add16(L::Add16(L::Mul16(a, wa), L::Mul16(b, wb)), L::Splat16(128)));
}

// Over() on pixels widened to 16-bit channels; the alpha lanes come out as garbage.
template <class L>
VOSK_LANES_INLINE typename L::V OverWide(typename L::V s, typename L::V d)
{
    typename L::V a = L::SpreadAlpha(s);
    a = L::Add16(a, L::Shr7(a));
    return L::Shr8(L::Add16(L::Mul16(s, a), L::Mul16(d, L::Sub16(L::Splat16(256), a))));
}

// Over() on whole pixels, the destination's alpha kept.
template <class L>
VOSK_LANES_INLINE typename L::V OverPixels(typename L::V s, typename L::V d)
{
    const typename L::V mixed = L::Narrow(OverWide<L>(L::WidenLow(s), L::WidenLow(d)), OverWide<L>(L::WidenHigh(s), L::WidenHigh(d)));
    const typename L::V alpha = L::Splat32(0xFF000000u);
    return L::Or(L::AndNot(alpha, mixed), L::And(alpha, d));
}

// CopyOver() on pixels widened to 16-bit channels; the alpha lanes come out as garbage.
template <class L>
VOSK_LANES_INLINE typename L::V CopyOverWide(typename L::V s, typename L::V d)
{
    const typename L::V a = L::SpreadAlpha(s), full = L::Splat16(255);
    const typename L::V mixed = L::Add16(L::Shr8(L::Mul16(s, a)), L::Shr8(L::Mul16(d, L::Sub16(full, a))));
    // Alpha 255 takes the source, 0 keeps the destination, exactly.
    const typename L::V solid = L::Eq16(a, full), clear = L::Eq16(a, L::Zero());
    return L::Or(L::Or(L::And(solid, s), L::And(clear, d)), L::AndNot(L::Or(solid, clear), mixed));
}

// CopyOver() on whole pixels, the destination's alpha kept.
template <class L>
VOSK_LANES_INLINE typename L::V CopyOverPixels(typename L::V s, typename L::V d)
{
    const typename L::V mixed
        = L::Narrow(CopyOverWide<L>(L::WidenLow(s), L::WidenLow(d)), CopyOverWide<L>(L::WidenHigh(s), L::WidenHigh(d)));
    const typename L::V alpha = L::Splat32(0xFF000000u);
    return L::Or(L::AndNot(alpha, mixed), L::And(alpha, d));
}

// x / 255 cut down, per 16-bit lane, for x up to 255 x 255.
template <class L>
VOSK_LANES_INLINE typename L::V Div255(typename L::V x)
{
    return L::Shr8(L::Add16(L::Add16(x, L::Splat16(1)), L::Shr8(x)));
}

// AddLight's light on pixels widened to 16-bit channels: each colour times the tint's over 255,
// then times the sample's alpha (which the same multiply leaves tinted in the alpha lane) over
// 255. The alpha lanes come out as garbage.
template <class L>
VOSK_LANES_INLINE typename L::V LightWide(typename L::V s, typename L::V tint)
{
    const typename L::V tinted = Div255<L>(L::Mul16(s, tint));
    return Div255<L>(L::Mul16(tinted, L::SpreadAlpha(tinted)));
}

} // namespace
} // namespace vosk
