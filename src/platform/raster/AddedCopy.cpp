#include "platform/raster/AddedCopy.h"

#include <cmath>

#include "platform/raster/BorderedPicture.h"
#include "platform/raster/InsideRun.h"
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
    constexpr double one = double(1 << FixShift);
    const TPictureView view = picture.View();
    // 64-bit fixed point: rows far outside the picture cannot overflow.
    const int64_t du = std::llround(map.DuDx * one), dv = std::llround(map.DvDx * one);
    const TInsideRun run(int64_t(picture.Width) << FixShift, int64_t(picture.Height) << FixShift, du, dv);
    // The rows go to the vector loops a batch at a time, which sets up once what they share.
    constexpr int Batch = 64;
    TAddRun runs[Batch];
    int queued = 0;
    auto addQueued = [&] {
        if (loops)
            loops->Add(view, runs, queued, bilinear, tint);
        else
            for (int i = 0; i < queued; ++i)
                AddOneByOne(view, runs[i].F, 0, runs[i].Count, runs[i].Out, bilinear, t);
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
    return Add(picture, map, bilinear, tint, target, pitch, w, h, FastestRasterLoops());
}

bool AddTurnedOn(TRasterPath path, const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint,
    uint32_t* target, int pitch, int w, int h)
{
    return Add(picture, map, bilinear, tint, target, pitch, w, h, RasterLoopsOf(path));
}

} // namespace vosk
