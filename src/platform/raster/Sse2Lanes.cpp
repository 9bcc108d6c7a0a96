// The loops on SSE2, four pixels a step: every x86-64 CPU has it, so this file is built as the
// rest of the game is and needs no check of the CPU.
#include "platform/raster/VectorLoops.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/raster/LaneLoops.h"

namespace vosk {
namespace {

// A set of static one-step operations, handed to LoopsFor as a type, which builds the table's
// loops from it. One V is read as four 32-bit pixels, sixteen bytes or eight 16-bit channels,
// depending on the operation.
struct TSse2Lanes {
    using V = __m128i;

    // The unaligned forms of load and store, so a run may begin at any pixel of a row.
    static V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(uint32_t* p, V a) { _mm_storeu_si128(reinterpret_cast<V*>(p), a); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Splat32(uint32_t x) { return _mm_set1_epi32(int32_t(x)); }
    static V Splat16(int16_t x) { return _mm_set1_epi16(x); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    // The first operand is the inverted one: the result is ~a & b, so swapping the arguments
    // changes it.
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    // Shifts in zeros, not the sign: 0xFF000000 shifted by 24 gives 255, not -1.
    static V Shr32(V a, int n) { return _mm_srli_epi32(a, n); }
    static V AddSat8(V a, V b) { return _mm_adds_epu8(a, b); }
    static V Madd(V a, V b) { return _mm_madd_epi16(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Eq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    // Keeps the low 16 bits of each product. 255 * 255 = 65025 still fits when read as unsigned,
    // and Shr8 and Shr7 shift in zeros, so they read it that way.
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Shr8(V a) { return _mm_srli_epi16(a, 8); }
    static V Shr7(V a) { return _mm_srli_epi16(a, 7); }
    static V WidenLow(V a) { return _mm_unpacklo_epi8(a, Zero()); }
    static V WidenHigh(V a) { return _mm_unpackhi_epi8(a, Zero()); }
    // Undoes WidenLow and WidenHigh: lo fills the lower eight bytes, hi the upper. Lanes are taken
    // as signed and clamped to 0..255, so 300 becomes 255 and 0x8000 or more becomes 0.
    static V Narrow(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V Lows(V a, V b) { return _mm_unpacklo_epi64(a, b); }
    static V Highs(V a, V b) { return _mm_unpackhi_epi64(a, b); }
    // The mask has one bit per byte, so 0xFFFF means that all four pixels matched.
    static bool AllEqual(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF; }
    // The registers are the ones plain code uses: nothing to leave clear.
    static void Leave() {}

    // Each widened pixel's alpha in its four channel lanes.
    static V SpreadAlpha(V a)
    {
        // SSE2 shuffles 16-bit lanes only within one half of the register, hence two steps. Lane 3
        // of each half is the alpha, the top byte of a 0xAARRGGBB pixel in little-endian order.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }

    // SSE2 has no gather instruction, so the offsets go through the stack and four plain reads
    // follow. Offsets count pixels, not bytes, and are signed.
    static VOSK_LANES_INLINE V Gather(const uint32_t* base, V offsets)
    {
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<V*>(at), offsets);
        return _mm_setr_epi32(int32_t(base[at[0]]), int32_t(base[at[1]]), int32_t(base[at[2]]), int32_t(base[at[3]]));
    }

    // One register per sample.
    struct TNeighbours {
        // Top[k] and Bottom[k] hold sample k's left and right pixels, widened to 16 bits a
        // channel, from its own row and the one below. Fy[k] and Across[k] hold its weights in the
        // same lane order, so they multiply lane by lane.
        V Top[4], Bottom[4], Fy[4], Across[4];
    };

    // Reads exactly eight bytes, two pixels, so p[1] must be readable as well.
    static V Pair(const uint32_t* p) { return WidenLow(_mm_loadl_epi64(reinterpret_cast<const V*>(p))); }

    // For each offset the pixel to its right and both pixels one stride further on are read too,
    // so all four must lie within the bordered picture.
    static VOSK_LANES_INLINE void Fetch(const uint32_t* base, int stride, V offsets, TNeighbours& n)
    {
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<V*>(at), offsets);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            n.Top[k] = Pair(base + at[k]);
            n.Bottom[k] = Pair(base + at[k] + stride);
        }
    }

    // Fy: the sample's fy in all eight lanes; Across: (256 - fx) four times, then fx four times.
    static VOSK_LANES_INLINE void SpreadWeights(V fx, V fy, TNeighbours& n)
    {
        // The four 32-bit fractions move into the low four 16-bit lanes; the upper four become
        // zero and are not used below.
        const V fx16 = _mm_packs_epi32(fx, Zero()), fy16 = _mm_packs_epi32(fy, Zero());
        // Left and right weights side by side, sample after sample, each pair adding up to 256: fx
        // = 64 gives 192, 64.
        const V across = _mm_unpacklo_epi16(_mm_sub_epi16(Splat16(256), fx16), fx16);
        // Doubling each weight twice, first as 16-bit and then as 32-bit units, gives one copy for
        // each of a pixel's four channels: 192, 64 becomes 192 four times, then 64 four times.
        const V across01 = _mm_unpacklo_epi16(across, across), across23 = _mm_unpackhi_epi16(across, across);
        n.Across[0] = _mm_unpacklo_epi32(across01, across01);
        n.Across[1] = _mm_unpackhi_epi32(across01, across01);
        n.Across[2] = _mm_unpacklo_epi32(across23, across23);
        n.Across[3] = _mm_unpackhi_epi32(across23, across23);
        // Three doublings here, as one fy serves both pixels of a row: two copies, then four, then
        // all eight lanes.
        const V fy4 = _mm_unpacklo_epi16(fy16, fy16);
        const V fy01 = _mm_unpacklo_epi32(fy4, fy4), fy23 = _mm_unpackhi_epi32(fy4, fy4);
        n.Fy[0] = _mm_unpacklo_epi64(fy01, fy01);
        n.Fy[1] = _mm_unpackhi_epi64(fy01, fy01);
        n.Fy[2] = _mm_unpacklo_epi64(fy23, fy23);
        n.Fy[3] = _mm_unpackhi_epi64(fy23, fy23);
    }
};

} // namespace

const TVectorLoops* Sse2Loops()
{
    // Built at compile time and static, so the returned pointer stays valid for the whole run.
    static constexpr TVectorLoops loops = LoopsFor<TSse2Lanes>();
    return &loops;
}

} // namespace vosk

#else

namespace vosk {

const TVectorLoops* Sse2Loops()
{
    return nullptr;
}

} // namespace vosk

#endif
