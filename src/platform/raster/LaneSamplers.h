#pragma once

// The samplers of the vector paths, over a lane set L (see LaneFormulas.h, whose rules for
// inclusion this follows). Each keeps the coordinates of the next LanePixels samples in 32-bit
// lanes, with the picture's address of each found in the lanes too: the low and high 16 bits of
// a lane hold x and y, and one multiply-add by (1, stride) gives y stride + x. Both fit 16
// signed bits, since a picture is at most 16384 pixels a side.

#include "platform/raster/LaneFormulas.h"

namespace vosk {
namespace {

// Lane k of the result holds Start + k Step (wrapping, as the lanes step on); with Used lanes,
// those from Used on repeat the last of them.
template <class L>
inline typename L::V Ramp(int32_t start, int32_t step, int used = LanePixels<L>)
{
    uint32_t lanes[LanePixels<L>];
    for (int k = 0; k < LanePixels<L>; ++k)
        lanes[k] = uint32_t(start) + uint32_t(k < used ? k : used - 1) * uint32_t(step);
    return L::Load(lanes);
}

// The address offsets of lanes whose whole parts (the high 16 bits) are x in U and y in V.
template <class L>
VOSK_LANES_INLINE typename L::V Offsets(typename L::V u, typename L::V v, typename L::V strideAndOne)
{
    return L::Madd(L::Or(L::Shr32(u, 16), L::And(v, L::Splat32(0xFFFF0000u))), strideAndOne);
}

// The lane offsets of one step that many rows share (the rows of a particle): lane k holds
// k Du and k Dv, and the step a whole step's.
template <class L>
struct TLaneRamp {
    typename L::V U, V, Du, Dv;

    explicit TLaneRamp(TFix f)
        : U(Ramp<L>(0, f.Du))
        , V(Ramp<L>(0, f.Dv))
        , Du(L::Splat32(uint32_t(f.Du) * uint32_t(LanePixels<L>)))
        , Dv(L::Splat32(uint32_t(f.Dv) * uint32_t(LanePixels<L>)))
    {
    }
};

// The fixed-point coordinates of the next samples, and their step. A run shorter than a step
// uses only its first Used lanes: the others repeat the last sample, which lies inside the
// picture, so that a sampler reads no memory outside it even for the lanes thrown away.
template <class L>
struct TLaneSteps {
    typename L::V U, V, Du, Dv;

    TLaneSteps(int32_t u, int32_t v, TFix f, int used)
        : U(Ramp<L>(u, f.Du, used))
        , V(Ramp<L>(v, f.Dv, used))
        , Du(L::Splat32(uint32_t(f.Du) * uint32_t(LanePixels<L>)))
        , Dv(L::Splat32(uint32_t(f.Dv) * uint32_t(LanePixels<L>)))
    {
    }
    // Every lane used, from a ramp made once.
    TLaneSteps(int32_t u, int32_t v, const TLaneRamp<L>& ramp)
        : U(L::Add32(L::Splat32(uint32_t(u)), ramp.U))
        , V(L::Add32(L::Splat32(uint32_t(v)), ramp.V))
        , Du(ramp.Du)
        , Dv(ramp.Dv)
    {
    }
    void Step()
    {
        U = L::Add32(U, Du);
        V = L::Add32(V, Dv);
    }
};

template <class L>
inline typename L::V StrideAndOne(const TPictureView& pic)
{
    return L::Splat32((uint32_t(pic.Stride) << 16) | 1u);
}

template <class L>
class TNearestSampler {
public:
    using V = typename L::V;

    TNearestSampler(const TPictureView& pic, TFix f, int used = LanePixels<L>)
        : m_at(f.U, f.V, f, used)
        , m_base(pic.First)
        , m_strideAndOne(StrideAndOne<L>(pic))
    {
    }
    TNearestSampler(const TPictureView& pic, TFix f, const TLaneRamp<L>& ramp)
        : m_at(f.U, f.V, ramp)
        , m_base(pic.First)
        , m_strideAndOne(StrideAndOne<L>(pic))
    {
    }

    VOSK_LANES_INLINE V Next()
    {
        const V pixels = L::Gather(m_base, Offsets<L>(m_at.U, m_at.V, m_strideAndOne));
        m_at.Step();
        return pixels;
    }

private:
    TLaneSteps<L> m_at;
    const uint32_t* m_base; // the picture's first pixel inside its border
    V m_strideAndOne;
};

// Bilinear samples: the lane set fetches each sample's two neighbours across in the rows above
// and below as 16-bit channels, four registers of them, each 128 bits of a register one sample's
// left and right neighbours; it spreads the weights to match. Then down each column, across,
// and the four registers narrowed back to pixels in order.
template <class L>
class TBilinearSampler {
public:
    using V = typename L::V;

    TBilinearSampler(const TPictureView& pic, TFix f, int used = LanePixels<L>)
        : m_at(f.U - FixHalf, f.V - FixHalf, f, used)
        , m_base(pic.First)
        , m_stride(pic.Stride)
        , m_strideAndOne(StrideAndOne<L>(pic))
    {
    }
    TBilinearSampler(const TPictureView& pic, TFix f, const TLaneRamp<L>& ramp)
        : m_at(f.U - FixHalf, f.V - FixHalf, ramp)
        , m_base(pic.First)
        , m_stride(pic.Stride)
        , m_strideAndOne(StrideAndOne<L>(pic))
    {
    }

    VOSK_LANES_INLINE V Next()
    {
        typename L::TNeighbours n;
        L::Fetch(m_base, m_stride, Offsets<L>(m_at.U, m_at.V, m_strideAndOne), n);
        const V byte = L::Splat32(0xFFu);
        L::SpreadWeights(L::And(L::Shr32(m_at.U, 8), byte), L::And(L::Shr32(m_at.V, 8), byte), n);
        m_at.Step();
        const V full = L::Splat16(256);
        V down[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            down[k] = Mix<L>(n.Top[k], L::Sub16(full, n.Fy[k]), n.Bottom[k], n.Fy[k]);
        return L::Narrow(Across(down[0], n.Across[0], down[1], n.Across[1]), Across(down[2], n.Across[2], down[3], n.Across[3]));
    }

private:
    // Two registers of column results mixed across by their weights: each 128 bits of the
    // result hold the two samples' channels, A's then B's.
    static VOSK_LANES_INLINE V Across(V a, V wa, V b, V wb)
    {
        a = L::Mul16(a, wa);
        b = L::Mul16(b, wb);
        return L::Shr8(L::Add16(L::Add16(L::Lows(a, b), L::Highs(a, b)), L::Splat16(128)));
    }

    TLaneSteps<L> m_at; // less half a pixel: the whole parts are the top-left neighbour's
    const uint32_t* m_base;
    int m_stride;
    V m_strideAndOne;
};

} // namespace
} // namespace vosk
