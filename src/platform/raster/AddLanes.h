#pragma once

// AddTurned's loop over a lane set L and a sampler S of TurnedCopy (TurnedLanes.h and
// TurnedSamplers.h, whose rules for inclusion this follows, and which includes this after its
// samplers): the samples come LanePixels at a time exactly as TurnedCopy takes them, and are
// tinted and added as AddLight adds one.

#include <algorithm>
#include <cstdint>

#include "platform/raster/AddSpan.h"
#include "platform/raster/LaneFormulas.h"

namespace vosk {
namespace {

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

// Lane k of a load from AddTailMask + 8 - N + Rest is all ones when k >= N - Rest: the lanes of
// a step laid back over a run's last N pixels that the steps before did not reach.
constexpr uint32_t AddTailMask[16] = { 0, 0, 0, 0, 0, 0, 0, 0, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u };

// Runs of samples all inside the picture, the rows of one particle, added to the frame. The
// tint's weights and the lanes' ramp are made once for all of them: a particle's rows are short,
// and made for each row they cost as much as its samples. Short rows are the rule, so a ragged
// end is taken by one more step laid back over the run's last LanePixels, keeping what the
// steps before added there, and a run shorter than a step by one step whose spare lanes repeat
// its last sample and are thrown away.
template <class L, class S>
void AddLanes(const TBorderedPicture& pic, const TAddRun* runs, int runCount, uint32_t tint)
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
            std::copy(out, out + count, pixels);
            S few(pic, f, count);
            L::Store(pixels, add(few.Next(), L::Load(pixels)));
            std::copy(pixels, pixels + count, out);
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

} // namespace
} // namespace vosk
