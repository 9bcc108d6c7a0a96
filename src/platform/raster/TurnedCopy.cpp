#include "platform/raster/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/BorderedPicture.h"
#include "platform/raster/InsideRun.h"
#include "platform/raster/PixelFormulas.h"
#include "platform/raster/TargetHoles.h"

namespace vosk {

namespace {

constexpr double FixOne = double(1 << FixShift);
constexpr double MaxStep = 1024.0;
constexpr int MaxSide = 16384;

// The x range of one row worth visiting, in doubles: where u stays in [0, W) and v in [0, H),
// widened by a pixel on each side for rounding. The row's fixed-point steps start at its first
// pixel; which of its samples fall inside the picture is then found exactly (TInsideRun).
void VisitedSpan(double u, double du, double w, double v, double dv, double h, int width, int& first, int& last)
{
    double lo = 0, hi = double(width);
    auto limit = [&](double a, double b, double size) {
        if (b == 0) {
            if (a < 0 || a >= size)
                hi = lo; // never inside on this row
            return;
        }
        double x0 = (0 - a) / b, x1 = (size - a) / b;
        if (x0 > x1)
            std::swap(x0, x1);
        lo = std::max(lo, std::floor(x0) - 1);
        hi = std::min(hi, std::ceil(x1) + 1);
    };
    limit(u, du, w);
    limit(v, dv, h);
    first = int(std::clamp(lo, 0.0, double(width)));
    last = int(std::clamp(hi, double(first), double(width)));
}

// Every sample tested on its own: the reference the vector paths must match.
int64_t PlainSpan(const TPictureView& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
{
    const int32_t wFix = pic.Width << FixShift, hFix = pic.Height << FixShift;
    int64_t inside = 0;
    for (int i = 0; i < count; ++i) {
        const int32_t u = f.U + i * f.Du, v = f.V + i * f.Dv;
        const bool in = u >= 0 && u < wFix && v >= 0 && v < hFix;
        if (in)
            PutSample(out + i, SampleInside(pic, u, v, opt.Bilinear), opt);
        else if (!opt.Blend)
            out[i] = 0;
        inside += in;
    }
    return inside;
}

int64_t VectorSpan(const TPictureView& pic, const TInsideRun& run, TFix f, int count, uint32_t* out, TTurnedOptions opt,
    decltype(TVectorLoops::Inside) loop)
{
    int first = 0, last = 0;
    run.Find(f.U, f.V, count, first, last);
    if (!opt.Blend) {
        std::fill(out, out + first, 0u);
        std::fill(out + last, out + count, 0u);
    }
    if (last > first)
        loop(pic, TFix { f.U + first * f.Du, f.V + first * f.Dv, f.Du, f.Dv }, last - first, out + first, opt);
    return last - first;
}

bool Copy(const TBorderedPicture& pic, const TInverseMap& m, const TTurnedTarget& target, TTurnedOptions opt,
    int64_t* insideOut, const TVectorLoops* loops)
{
    if (!target.Pixels || target.Width <= 0 || target.Height <= 0)
        return true;
    if (!TurnedCopyAccepts(pic, m))
        return false;
    const TPictureView view = pic.View();
    const double w = pic.Width, h = pic.Height;
    const int32_t du = int32_t(std::lround(m.DuDx * FixOne)), dv = int32_t(std::lround(m.DvDx * FixOne));
    const TInsideRun run(int64_t(pic.Width) << FixShift, int64_t(pic.Height) << FixShift, du, dv);
    int64_t inside = 0;
    for (int y = 0; y < target.Height; ++y) {
        uint32_t* row = target.Pixels + size_t(y) * size_t(target.Pitch);
        const double u = m.U0 + y * m.DuDy, v = m.V0 + y * m.DvDy;
        int first = 0, last = 0;
        if (pic.Width > 0 && pic.Height > 0)
            VisitedSpan(u, m.DuDx, w, v, m.DvDx, h, target.Width, first, last);
        if (!opt.Blend) {
            auto clear = [&](int from, int to) { std::fill(row + from, row + to, 0u); };
            ForEachVisible(target.Holes, y, 0, first, clear);
            ForEachVisible(target.Holes, y, last, target.Width, clear);
        }
        if (last <= first)
            continue;
        // Inside the span the coordinates stay within a pixel step of the picture, far from
        // the limits of 32 bits at these sizes and steps.
        const TFix f { int32_t(std::lround((u + first * m.DuDx) * FixOne)), int32_t(std::lround((v + first * m.DvDx) * FixOne)),
            du, dv };
        ForEachVisible(target.Holes, y, first, last, [&](int from, int to) {
            // Stepped on from the row's start in whole steps: the same samples as one run.
            const TFix at { f.U + (from - first) * f.Du, f.V + (from - first) * f.Dv, f.Du, f.Dv };
            inside += loops ? VectorSpan(view, run, at, to - from, row + from, opt, loops->Inside)
                            : PlainSpan(view, at, to - from, row + from, opt);
        });
    }
    if (insideOut)
        *insideOut = inside;
    return true;
}

} // namespace

bool TurnedCopyAccepts(const TBorderedPicture& pic, const TInverseMap& m)
{
    if (pic.Width > MaxSide || pic.Height > MaxSide || !pic.Whole())
        return false;
    const double steps[4] = { m.DuDx, m.DvDx, m.DuDy, m.DvDy };
    for (double s : steps)
        if (!(std::fabs(s) <= MaxStep))
            return false; // also refuses NaN
    return std::isfinite(m.U0) && std::isfinite(m.V0);
}

bool TurnedCopyPlain(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, nullptr);
}

bool TurnedCopyOn(TRasterPath path, const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, RasterLoopsOf(path));
}

bool TurnedCopy(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, FastestRasterLoops());
}

} // namespace vosk
