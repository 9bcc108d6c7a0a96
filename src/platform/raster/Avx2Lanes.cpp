// The loops on AVX2, eight pixels a step, taken at run time where the CPU has it.
//
// This is the one file built for an instruction set that not every x86-64 CPU runs (the build
// gives it -mavx2), so everything in it may use AVX2, and none of it may run before the dispatch
// has found that the CPU runs AVX2. Hence it defines nothing of external linkage but Avx2Loops:
// an inline function of a header or a template of the standard library built here would be a
// copy the linker may keep for the whole program. The headers it includes hold only
// declarations, aggregates and code of internal linkage, and the build checks the object file
// (src/CMakeLists.txt), whatever is included and in whichever order.
#include "platform/raster/VectorLoops.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "platform/raster/LaneLoops.h"

namespace vosk {
namespace {

struct TAvx2Lanes {
    using V = __m256i;

    static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void Store(uint32_t* p, V a) { _mm256_storeu_si256(reinterpret_cast<V*>(p), a); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Splat32(uint32_t x) { return _mm256_set1_epi32(int32_t(x)); }
    static V Splat16(int16_t x) { return _mm256_set1_epi16(x); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Shr32(V a, int n) { return _mm256_srli_epi32(a, n); }
    static V AddSat8(V a, V b) { return _mm256_adds_epu8(a, b); }
    static V Madd(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Eq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Shr8(V a) { return _mm256_srli_epi16(a, 8); }
    static V Shr7(V a) { return _mm256_srli_epi16(a, 7); }
    // Widening and narrowing work within each 128 bits, so together they keep the pixels' order.
    static V WidenLow(V a) { return _mm256_unpacklo_epi8(a, Zero()); }
    static V WidenHigh(V a) { return _mm256_unpackhi_epi8(a, Zero()); }
    static V Narrow(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    static V Lows(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
    static V Highs(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
    static bool AllEqual(V a, V b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }
    // The upper halves of the wide registers cleared (vzeroupper) for the plain code returned to.
    static void Leave() { _mm256_zeroupper(); }

    static V SpreadAlpha(V a)
    {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }

    // One gather beats eight loads here; for the bilinear pairs below, 64-bit loads beat gathers.
    static VOSK_LANES_INLINE V Gather(const uint32_t* base, V offsets)
    {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), offsets, 4);
    }

    // Register k holds sample k in its low 128 bits and sample k + 4 in its high: the byte
    // shuffles that spread the weights work within each 128 bits, where samples k and k + 4
    // stand at the same place.
    struct TNeighbours {
        V Top[4], Bottom[4], Fy[4], Across[4];
    };

    static __m128i Pair(const uint32_t* p) { return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))); }

    static VOSK_LANES_INLINE void Fetch(const uint32_t* base, int stride, V offsets, TNeighbours& n)
    {
        alignas(32) int32_t at[8];
        _mm256_store_si256(reinterpret_cast<V*>(at), offsets);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const uint32_t* a = base + at[k];
            const uint32_t* b = base + at[k + 4];
            n.Top[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(Pair(a)), Pair(b), 1);
            n.Bottom[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(Pair(a + stride)), Pair(b + stride), 1);
        }
    }

    // Word j of each 128 bits from word Low (j < 4) or High (j >= 4) of its 32-bit lane K.
    static VOSK_LANES_INLINE V Spread(V words, int k, int low, int high)
    {
        auto word = [k](int w) { return int16_t(((4 * k + 2 * w + 1) << 8) | (4 * k + 2 * w)); };
        const int16_t a = word(low), b = word(high);
        return _mm256_shuffle_epi8(words, _mm256_setr_epi16(a, a, a, a, b, b, b, b, a, a, a, a, b, b, b, b));
    }

    // Fy: the sample's fy in all eight lanes; Across: (256 - fx) four times, then fx four times.
    static VOSK_LANES_INLINE void SpreadWeights(V fx, V fy, TNeighbours& n)
    {
        const V across = _mm256_or_si256(_mm256_sub_epi32(Splat32(256), fx), _mm256_slli_epi32(fx, 16));
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            n.Fy[k] = Spread(fy, k, 0, 0);
            n.Across[k] = Spread(across, k, 0, 1);
        }
    }
};

} // namespace

const TVectorLoops* Avx2Loops()
{
    static constexpr TVectorLoops loops = LoopsFor<TAvx2Lanes>();
    return &loops;
}

} // namespace vosk

#else

namespace vosk {

const TVectorLoops* Avx2Loops()
{
    return nullptr;
}

} // namespace vosk

#endif
