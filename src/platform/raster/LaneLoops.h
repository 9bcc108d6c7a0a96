#pragma once

// The loops of a vector path over its lane set L (see LaneFormulas.h, whose rules for inclusion
// this follows), and the path's table of them: upright rows blended and filled, runs of turned
// samples written, and small turned pictures added.

#include <cstdint>

#include "platform/raster/LaneSamplers.h"

namespace vosk {
namespace {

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
    BlendOneByOne(target, source, i, count, opaque);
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
    FillOneByOne(target, color, i, count, opaque);
}

// A run of samples all inside the picture: Sampler S gives the next LanePixels of them on each
// Next(), and each options' way of writing has its own loop, so none is chosen per step.
template <class L, class S>
void InsideLanes(const TPictureView& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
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

// Lane k of a load from AddTailMask + 8 - N + Rest is all ones when k >= N - Rest: the lanes of
// a step laid back over a run's last N pixels that the steps before did not reach.
constexpr uint32_t AddTailMask[16] = { 0, 0, 0, 0, 0, 0, 0, 0, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u };

// Runs of samples all inside the picture, the rows of one particle, added to the frame as
// AddLight adds one. The tint's weights and the lanes' ramp are made once for all of them: a
// particle's rows are short, and made for each row they cost as much as its samples. Short
// rows are the rule, so a ragged end is taken by one more step laid back over the run's last
// LanePixels, keeping what the steps before added there, and a run shorter than a step by one
// step whose spare lanes repeat its last sample and are thrown away.
template <class L, class S>
void AddLanes(const TPictureView& pic, const TAddRun* runs, int runCount, uint32_t tint)
{
    using V = typename L::V;
    constexpr int n = LanePixels<L>;
    static_assert(n <= 8);
    if (runCount <= 0)
        return;
    const TAddTint t(tint);
    const V weights = L::WidenLow(L::Splat32((t.A << 24) | (t.R << 16) | (t.G << 8) | t.B));
    const V colours = L::Splat32(0x00FFFFFFu);
    const V alpha = L::Splat32(0xFF000000u);
    auto add = [&](V s, V d) {
        const V light = L::Narrow(LightWide<L>(L::WidenLow(s), weights), LightWide<L>(L::WidenHigh(s), weights));
        return L::AddSat8(d, L::And(light, colours));
    };
    const TLaneRamp<L> ramp(runs[0].F);
    for (int r = 0; r < runCount; ++r) {
        const TFix f = runs[r].F;
        const int count = runs[r].Count;
        uint32_t* out = runs[r].Out;
        if (count < n) {
            // Through a copy of the few pixels: the row may end at the end of the frame's memory.
            uint32_t pixels[n] = {};
            for (int k = 0; k < count; ++k)
                pixels[k] = out[k];
            S few(pic, f, count);
            L::Store(pixels, add(few.Next(), L::Load(pixels)));
            for (int k = 0; k < count; ++k)
                out[k] = pixels[k];
            continue;
        }
        S sampler(pic, f, ramp);
        int i = 0;
        for (; i + n <= count; i += n) {
            const V s = sampler.Next();
            if (L::AllEqual(L::And(s, alpha), L::Zero()))
                continue; // a glow's empty corners
            L::Store(out + i, add(s, L::Load(out + i)));
        }
        if (i == count)
            continue;
        const int back = count - n;
        S last(pic, TFix { f.U + back * f.Du, f.V + back * f.Dv, f.Du, f.Dv }, ramp);
        const V d = L::Load(out + back);
        const V fresh = L::Load(AddTailMask + 8 - n + (count - i));
        L::Store(out + back, L::Or(L::And(fresh, add(last.Next(), d)), L::AndNot(fresh, d)));
    }
}

// A vector path's table, from its lane set. Each entry ends with L::Leave, which leaves the lane
// set's registers as the plain code it returns to expects: left dirty, wide registers made
// every SSE instruction after the return slower (a turned copy took 8 to 24 % longer), and the
// compiler does not clear them when a loop ends by jumping into a helper of its own file.
template <class L>
constexpr TVectorLoops LoopsFor()
{
    return TVectorLoops {
        [](const TPictureView& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt) {
            if (opt.Bilinear)
                InsideLanes<L, TBilinearSampler<L>>(pic, f, count, out, opt);
            else
                InsideLanes<L, TNearestSampler<L>>(pic, f, count, out, opt);
            L::Leave();
        },
        [](uint32_t* target, const uint32_t* source, int count, bool opaque) {
            BlendLanes<L>(target, source, count, opaque);
            L::Leave();
        },
        [](uint32_t* target, uint32_t color, int count, bool opaque) {
            FillLanes<L>(target, color, count, opaque);
            L::Leave();
        },
        [](const TPictureView& pic, const TAddRun* runs, int count, bool bilinear, uint32_t tint) {
            if (bilinear)
                AddLanes<L, TBilinearSampler<L>>(pic, runs, count, tint);
            else
                AddLanes<L, TNearestSampler<L>>(pic, runs, count, tint);
            L::Leave();
        },
    };
}

} // namespace
} // namespace vosk
