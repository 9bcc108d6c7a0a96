#include "platform/AddRow.h"

#include <algorithm>
#include <cmath>

#include "platform/AddSpan.h"
#include "platform/TurnedSpan.h"

namespace vosk {

namespace {

// std::llround, inline (a particle's every row needs two): halves away from zero; exact for
// the magnitudes checked below, far under 2^52.
inline int64_t RoundFix(double x)
{
    const int64_t whole = int64_t(x); // toward zero
    const double rest = x - double(whole);
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

bool Add(const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint, uint32_t* target,
    int pitch, int w, int h, const TVectorLoops* loops)
{
    const double steps[4] = { map.DuDx, map.DvDx, map.DuDy, map.DvDy };
    for (double s : steps)
        if (!(std::fabs(s) <= 1024.0))
            return false; // also refuses NaN
    if (!std::isfinite(map.U0) || !std::isfinite(map.V0) || std::fabs(map.U0) > 1e6 || std::fabs(map.V0) > 1e6
        || picture.Width <= 0 || picture.Height <= 0 || picture.Width > 16384 || picture.Height > 16384 || w > 4096 || h > 4096)
        return false;
    if (picture.Pixels.size() < size_t(picture.Stride()) * size_t(picture.Height + 2))
        return false;
    const TAddTint t(tint);
    if (t.A == 0)
        return true; // adds nothing
    constexpr double one = double(1 << TurnedFixShift);
    // 64-bit fixed point: rows far outside the picture cannot overflow.
    const int64_t wFix = int64_t(picture.Width) << TurnedFixShift, hFix = int64_t(picture.Height) << TurnedFixShift;
    const int64_t du = std::llround(map.DuDx * one), dv = std::llround(map.DvDx * one);
    for (int y = 0; y < h; ++y) {
        // Each row steps from its own start, so that every sample lands where it always has.
        const int64_t u = RoundFix((map.U0 + y * map.DuDy) * one), v = RoundFix((map.V0 + y * map.DvDy) * one);
        int first = 0, last = 0;
        TurnedInsideRun(u, du, v, dv, w, wFix, hFix, first, last);
        if (last <= first)
            continue;
        const TFix f { int32_t(u + first * du), int32_t(v + first * dv), int32_t(du), int32_t(dv) };
        uint32_t* row = target + size_t(y) * size_t(pitch) + size_t(first);
        if (loops)
            loops->Add(picture, f, last - first, row, bilinear, tint);
        else
            AddOneByOne(picture, f, 0, last - first, row, bilinear, t);
    }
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
