#include "platform/raster/AddedCopy.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/AddSpan.h"
#include "platform/raster/PixelFormulas.h"

namespace vosk {

namespace {

// std::llround, inline (a particle's every row needs two): halves away from zero; exact for
// the magnitudes checked below, far under 2^52.
inline int64_t RoundFix(double x)
{
    const int64_t whole = int64_t(x); // toward zero
    const double rest = x - double(whole);
    return whole + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);
}

// The samples of a row (from U, V stepping Du, Dv; 0 <= I < Count) that fall inside a picture of
// WFix x HFix, as TurnedCopy finds them but without its divisions, which cost as much as a
// particle's row: the run is guessed in doubles, two pixels wider each side than it can be, and
// its ends are then brought in to the first and last samples inside, each tested exactly. The
// samples inside are one run, so what is left is exactly that run.
class TRowRun {
public:
    TRowRun(int64_t wFix, int64_t hFix, int64_t du, int64_t dv)
        : m_wFix(wFix)
        , m_hFix(hFix)
        , m_du(du)
        , m_dv(dv)
        , m_perU(du != 0 ? 1.0 / double(du) : 0.0)
        , m_perV(dv != 0 ? 1.0 / double(dv) : 0.0)
    {
    }

    void Find(int64_t u, int64_t v, int count, int& first, int& last) const
    {
        double lo = 0, hi = count;
        Keep(u, m_du, m_perU, m_wFix, lo, hi);
        Keep(v, m_dv, m_perV, m_hFix, lo, hi);
        first = int(std::clamp(lo - 2, 0.0, double(count)));
        last = int(std::max(std::min(hi + 2, double(count)), double(first)));
        while (first < last && !Inside(u, v, first))
            ++first;
        while (last > first && !Inside(u, v, last - 1))
            --last;
    }

private:
    // Narrows [Lo, Hi) to about the x with 0 <= A + x D < Limit.
    static void Keep(int64_t a, int64_t d, double per, int64_t limit, double& lo, double& hi)
    {
        if (d == 0) {
            if (a < 0 || a >= limit)
                hi = lo;
            return;
        }
        const double x0 = -double(a) * per, x1 = double(limit - a) * per;
        lo = std::max(lo, std::min(x0, x1));
        hi = std::min(hi, std::max(x0, x1));
    }

    bool Inside(int64_t u, int64_t v, int x) const
    {
        const int64_t su = u + x * m_du, sv = v + x * m_dv;
        return su >= 0 && su < m_wFix && sv >= 0 && sv < m_hFix;
    }

    int64_t m_wFix, m_hFix, m_du, m_dv;
    double m_perU, m_perV; // 1 / Du, 1 / Dv, or 0
};

bool Add(const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint, uint32_t* target,
    int pitch, int w, int h, const TVectorLoops* loops)
{
    // TurnedCopy's limits, and a particle's own: near the frame, at most 4096 pixels a side.
    if (!TurnedCopyAccepts(picture, map) || std::fabs(map.U0) > 1e6 || std::fabs(map.V0) > 1e6 || picture.Width <= 0
        || picture.Height <= 0 || w > 4096 || h > 4096)
        return false;
    const TAddTint t(tint);
    if (t.A == 0)
        return true; // adds nothing
    constexpr double one = double(1 << TurnedFixShift);
    // 64-bit fixed point: rows far outside the picture cannot overflow.
    const int64_t wFix = int64_t(picture.Width) << TurnedFixShift, hFix = int64_t(picture.Height) << TurnedFixShift;
    const int64_t du = std::llround(map.DuDx * one), dv = std::llround(map.DvDx * one);
    const TRowRun run(wFix, hFix, du, dv);
    // The rows go to the vector loops a batch at a time, which sets up once what they share.
    constexpr int Batch = 64;
    TAddRun runs[Batch];
    int queued = 0;
    auto addQueued = [&] {
        if (loops)
            loops->Add(picture, runs, queued, bilinear, tint);
        else
            for (int i = 0; i < queued; ++i)
                AddOneByOne(picture, runs[i].F, 0, runs[i].Count, runs[i].Out, bilinear, t);
        queued = 0;
    };
    for (int y = 0; y < h; ++y) {
        // Each row steps from its own start, so that every sample lands where it always has.
        const int64_t u = RoundFix((map.U0 + y * map.DuDy) * one), v = RoundFix((map.V0 + y * map.DvDy) * one);
        int first = 0, last = 0;
        run.Find(u, v, w, first, last);
        if (last <= first)
            continue;
        runs[queued++] = TAddRun { TFix { int32_t(u + first * du), int32_t(v + first * dv), int32_t(du), int32_t(dv) },
            last - first, target + size_t(y) * size_t(pitch) + size_t(first) };
        if (queued == Batch)
            addQueued();
    }
    addQueued();
    return true;
}

} // namespace

void AddRow(uint32_t* target, const uint32_t* source, int count, uint32_t tint)
{
    const TAddTint t(tint);
    for (int i = 0; i < count; ++i)
        AddLight(target[i], source[i], t);
}

bool AddTurned(const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint, uint32_t* target,
    int pitch, int w, int h)
{
    return Add(picture, map, bilinear, tint, target, pitch, w, h, FastestTurnedLoops());
}

bool AddTurnedOn(TTurnedPath path, const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint,
    uint32_t* target, int pitch, int w, int h)
{
    return Add(picture, map, bilinear, tint, target, pitch, w, h, TurnedLoopsOf(path));
}

} // namespace vosk
