#pragma once

// The loops every vector path of TurnedCopy shares, written once over a lane set L: a struct of
// the path's vector type V and its few operations (16-bit lane arithmetic, widening, loads).
// A path's source includes this inside the instruction set it is compiled for, after defining
// its L in an unnamed namespace, so that each instantiation is that path's own and no copy made
// for one instruction set is linked in for another.

#include <cstdint>

#include "platform/raster/PixelFormulas.h"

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

template <class L>
void BlendLanes(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    using V = typename L::V;
    constexpr int n = LanePixels<L>;
    const V alpha = L::Splat32(0xFF000000u);
    int i = 0;
    for (; i + n <= count; i += n) {
        const V s = L::Load(source + i);
        if (opaque) {
            L::Store(target + i, L::Or(s, alpha));
            continue;
        }
        // Wholly clear or wholly opaque runs are common at the edges and inside of panels.
        const V a = L::And(s, alpha);
        if (L::AllEqual(a, L::Zero()))
            continue;
        const V d = L::Load(target + i);
        L::Store(target + i, L::AllEqual(a, alpha) ? L::Or(L::AndNot(alpha, s), L::And(alpha, d)) : CopyOverPixels<L>(s, d));
    }
    BlendRowPlain(target + i, source + i, count - i, opaque);
}

// FillRow for a colour neither clear nor solid, as FillOver: the colour's own share s a / 255 is
// the same for every pixel; each pixel adds d (255 - a) / 255, the division by 255 cut down as
// (x + 1 + x / 256) / 256, exact for x up to 255 x 255.
template <class L>
void FillLanes(uint32_t* target, uint32_t color, int count, bool opaque)
{
    using V = typename L::V;
    constexpr int n = LanePixels<L>;
    const uint32_t a = color >> 24, inverse = 255 - a;
    const uint32_t own = ((((color >> 16) & 0xFFu) * a / 255) << 16) | ((((color >> 8) & 0xFFu) * a / 255) << 8)
        | ((color & 0xFFu) * a / 255);
    const V share = L::Splat32(own), alpha = L::Splat32(0xFF000000u), one = L::Splat16(1);
    // (255 - a) in the colour lanes of every pixel, 0 in the alpha lanes.
    const V weights = L::WidenLow(L::Splat32((inverse << 16) | (inverse << 8) | inverse));
    auto rest = [&](V d16) {
        const V x = L::Mul16(d16, weights);
        return L::Shr8(L::Add16(L::Add16(x, one), L::Shr8(x)));
    };
    int i = 0;
    for (; i + n <= count; i += n) {
        const V d = L::Load(target + i);
        // The shares of one pixel never pass 255 together, so adding whole words adds each byte.
        const V mixed = L::Add32(L::Narrow(rest(L::WidenLow(d)), rest(L::WidenHigh(d))), share);
        L::Store(target + i, L::Or(L::AndNot(alpha, mixed), L::And(alpha, d)));
    }
    FillRowPlain(target + i, color, count - i, opaque);
}

// A run of samples all inside the picture: Sampler S gives the next LanePixels of them on each
// Next(), and each options' way of writing has its own loop, so none is chosen per step.
template <class L, class S>
void InsideLanes(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
{
    using V = typename L::V;
    constexpr int n = LanePixels<L>;
    S sampler(pic, f);
    int i = 0;
    auto run = [&](auto put) {
        for (; i + n <= count; i += n)
            put(out + i, sampler.Next());
    };
    if (opt.ForceOpaque) {
        const V alpha = L::Splat32(0xFF000000u);
        run([&](uint32_t* at, V p) { L::Store(at, L::Or(p, alpha)); });
    } else if (opt.Blend) {
        run([&](uint32_t* at, V p) { L::Store(at, OverPixels<L>(p, L::Load(at))); });
    } else {
        run([&](uint32_t* at, V p) { L::Store(at, p); });
    }
    InsideOneByOne(pic, f, i, count, out, opt);
}

} // namespace
} // namespace vosk
