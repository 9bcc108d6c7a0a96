#pragma once

// The loops every vector path of TurnedCopy shares, written once over a lane set L: a struct of
// the path's vector type V and its few operations (16-bit lane arithmetic, widening, loads).
// A path's source includes this inside the instruction set it is compiled for, after defining
// its L in an unnamed namespace, so that each instantiation is that path's own and no copy made
// for one instruction set is linked in for another.

#include <cstdint>

#include "platform/TurnedSpan.h"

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
        L::Store(target + i, L::AllEqual(a, alpha) ? L::Or(L::AndNot(alpha, s), L::And(alpha, d)) : OverPixels<L>(s, d));
    }
    BlendRowPlain(target + i, source + i, count - i, opaque);
}

// FillRow for a colour neither clear nor solid.
template <class L>
void FillLanes(uint32_t* target, uint32_t color, int count, bool opaque)
{
    constexpr int n = LanePixels<L>;
    const typename L::V s = L::Splat32(color);
    int i = 0;
    for (; i + n <= count; i += n)
        L::Store(target + i, OverPixels<L>(s, L::Load(target + i)));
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
