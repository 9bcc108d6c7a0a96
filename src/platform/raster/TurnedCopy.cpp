#include "platform/raster/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/RasterPath.h"
#include "platform/raster/PixelFormulas.h"

namespace vosk {

void TBorderedPicture::Build(const uint8_t* rgba, int stride, int w, int h)
{
    Width = std::max(0, w);
    Height = std::max(0, h);
    m_solidFound = false;
    const int bw = Width + 2;
    Pixels.assign(size_t(bw) * size_t(Height + 2), 0);
    Opaque = true;
    if (Width == 0 || Height == 0)
        return;
    for (int y = -1; y <= Height; ++y) {
        const uint8_t* row = rgba + size_t(std::clamp(y, 0, Height - 1)) * size_t(stride) * 4;
        uint32_t* out = &Pixels[size_t(y + 1) * size_t(bw)];
        for (int x = -1; x <= Width; ++x) {
            const uint8_t* q = row + size_t(std::clamp(x, 0, Width - 1)) * 4;
            const uint32_t p = (uint32_t(q[3]) << 24) | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
            if (q[3] != 0xFFu)
                Opaque = false;
            out[x + 1] = p;
        }
    }
}

// The largest all-opaque rectangle, row by row: each column's run of opaque pixels ending on
// the row is a bar, and the largest rectangle under the bars is found with a stack of them.
const TSolidRect& TBorderedPicture::Solid() const
{
    if (m_solidFound)
        return m_solid;
    m_solidFound = true;
    m_solid = TSolidRect {};
    if (Opaque || Width == 0 || Height == 0 || Pixels.size() < size_t(Stride()) * size_t(Height + 2)) {
        if (Opaque)
            m_solid = TSolidRect { 0, 0, Width, Height };
        return m_solid;
    }
    std::vector<int> bars(size_t(Width) + 1, 0), stack;
    stack.reserve(size_t(Width) + 1);
    int64_t best = 0;
    for (int y = 0; y < Height; ++y) {
        const uint32_t* row = &Pixels[size_t(y + 1) * size_t(Stride()) + 1];
        for (int x = 0; x < Width; ++x)
            bars[size_t(x)] = (row[x] >> 24) == 0xFFu ? bars[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= Width; ++x) { // bars[Width] stays 0 and empties the stack
            while (!stack.empty() && bars[size_t(stack.back())] >= bars[size_t(x)]) {
                const int height = bars[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (int64_t(height) * (x - left) > best) {
                    best = int64_t(height) * (x - left);
                    m_solid = TSolidRect { left, y - height + 1, x - left, height };
                }
            }
            stack.push_back(x);
        }
    }
    return m_solid;
}

int VisibleSegments(const TTargetHoles& holes, int y, int first, int last, int segments[][2])
{
    // The holes' parts on this row, sorted by their start.
    int cut[TTargetHoles::Capacity][2];
    int cuts = 0;
    for (int i = 0; i < holes.Count && i < TTargetHoles::Capacity; ++i) {
        const TTargetHoles::TRect& r = holes.Rects[i];
        if (y < r.Y || y >= r.Y + r.H || r.W <= 0)
            continue;
        const int a = std::max(first, r.X), b = std::min(last, r.X + r.W);
        if (a >= b)
            continue;
        int k = cuts++;
        for (; k > 0 && cut[k - 1][0] > a; --k) {
            cut[k][0] = cut[k - 1][0];
            cut[k][1] = cut[k - 1][1];
        }
        cut[k][0] = a;
        cut[k][1] = b;
    }
    int count = 0, at = first;
    for (int i = 0; i < cuts; ++i) {
        if (cut[i][0] > at) {
            segments[count][0] = at;
            segments[count][1] = cut[i][0];
            ++count;
        }
        at = std::max(at, cut[i][1]);
    }
    if (at < last) {
        segments[count][0] = at;
        segments[count][1] = last;
        ++count;
    }
    return count;
}

namespace {

constexpr double FixOne = 65536.0;
constexpr double MaxStep = 1024.0;
constexpr int MaxSide = 16384;

// The x range of one row worth visiting: where u stays in [0, W) and v in [0, H), widened by a
// pixel on each side for rounding; every sample in it is still tested.
void RowSpan(double u, double du, double w, double v, double dv, double h, int width, int& first, int& last)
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

// Floor of N / D for any signs.
int64_t FloorDiv(int64_t n, int64_t d)
{
    const int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// Narrows [Lo, Hi) to the i with 0 <= A + i D < Limit.
void KeepInside(int64_t a, int64_t d, int64_t limit, int64_t& lo, int64_t& hi)
{
    if (d == 0) {
        if (a < 0 || a >= limit)
            hi = lo;
    } else if (d > 0) {
        lo = std::max(lo, -FloorDiv(a, d));
        hi = std::min(hi, FloorDiv(limit - 1 - a, d) + 1);
    } else {
        lo = std::max(lo, FloorDiv(a - limit, -d) + 1);
        hi = std::min(hi, FloorDiv(a, -d) + 1);
    }
}

// The samples of a row that fall inside the picture. The coordinates step linearly, so they form
// one run, found here exactly in the fixed-point values the samples use: the vector loops then
// need no test per sample, and none of them reads outside the picture.
void InsideRun(TFix f, int count, int32_t wFix, int32_t hFix, int& first, int& last)
{
    int64_t lo = 0, hi = count;
    KeepInside(f.U, f.Du, wFix, lo, hi);
    KeepInside(f.V, f.Dv, hFix, lo, hi);
    if (hi <= lo)
        lo = hi = 0; // none inside
    first = int(lo);
    last = int(hi);
}

// Every sample tested on its own: the reference the vector paths must match.
int64_t PlainSpan(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt)
{
    const int32_t wFix = pic.Width << TurnedFixShift, hFix = pic.Height << TurnedFixShift;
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

int64_t VectorSpan(const TBorderedPicture& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt,
    decltype(TVectorLoops::Inside) loop)
{
    int first = 0, last = 0;
    InsideRun(f, count, pic.Width << TurnedFixShift, pic.Height << TurnedFixShift, first, last);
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
    const double w = pic.Width, h = pic.Height;
    int64_t inside = 0;
    for (int y = 0; y < target.Height; ++y) {
        uint32_t* row = target.Pixels + size_t(y) * size_t(target.Pitch);
        const double u = m.U0 + y * m.DuDy, v = m.V0 + y * m.DvDy;
        int first = 0, last = 0;
        if (pic.Width > 0 && pic.Height > 0)
            RowSpan(u, m.DuDx, w, v, m.DvDx, h, target.Width, first, last);
        if (!opt.Blend) {
            auto clear = [&](int from, int to) { std::fill(row + from, row + to, 0u); };
            ForEachVisible(target.Holes, y, 0, first, clear);
            ForEachVisible(target.Holes, y, last, target.Width, clear);
        }
        if (last <= first)
            continue;
        // Inside the span the coordinates stay within a pixel step of the picture, far from
        // the limits of 32 bits at these sizes and steps.
        TFix f { int32_t(std::lround((u + first * m.DuDx) * FixOne)), int32_t(std::lround((v + first * m.DvDx) * FixOne)),
            int32_t(std::lround(m.DuDx * FixOne)), int32_t(std::lround(m.DvDx * FixOne)) };
        ForEachVisible(target.Holes, y, first, last, [&](int from, int to) {
            // Stepped on from the row's start in whole steps: the same samples as one run.
            const TFix at { f.U + (from - first) * f.Du, f.V + (from - first) * f.Dv, f.Du, f.Dv };
            inside += loops ? VectorSpan(pic, at, to - from, row + from, opt, loops->Inside)
                            : PlainSpan(pic, at, to - from, row + from, opt);
        });
    }
    if (insideOut)
        *insideOut = inside;
    return true;
}

void BlendRowWith(const TVectorLoops* loops, uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    if (loops)
        loops->Blend(target, source, count, opaque);
    else
        BlendRowPlain(target, source, count, opaque);
}

void FillRowWith(const TVectorLoops* loops, uint32_t* target, uint32_t color, int count, bool opaque)
{
    const uint32_t a = color >> 24;
    if (opaque || a == 0xFFu) {
        // Solid: the colour, with the target's alpha kept unless opaque.
        for (int i = 0; i < count; ++i)
            target[i] = opaque ? color | 0xFF000000u : (color & 0xFFFFFFu) | (target[i] & 0xFF000000u);
        return;
    }
    if (a == 0)
        return;
    if (loops)
        loops->Fill(target, color, count, opaque);
    else
        FillRowPlain(target, color, count, opaque);
}

} // namespace

bool TurnedCopyAccepts(const TBorderedPicture& pic, const TInverseMap& m)
{
    if (pic.Width > MaxSide || pic.Height > MaxSide || pic.Pixels.size() < size_t(pic.Stride()) * size_t(pic.Height + 2))
        return false;
    const double steps[4] = { m.DuDx, m.DvDx, m.DuDy, m.DvDy };
    for (double s : steps)
        if (!(std::fabs(s) <= MaxStep))
            return false; // also refuses NaN
    return std::isfinite(m.U0) && std::isfinite(m.V0);
}

const TVectorLoops* TurnedLoopsOf(TTurnedPath path)
{
    switch (path) {
    case TTurnedPath::Sse2:
        return Sse2Loops();
    case TTurnedPath::Avx2:
        return Avx2Loops();
    case TTurnedPath::Plain:
        break;
    }
    return nullptr;
}

// The fastest path, found once.
const TVectorLoops* FastestTurnedLoops()
{
    static const TVectorLoops* const loops = TurnedLoopsOf(FastestTurnedPath());
    return loops;
}

bool TurnedPathRuns(TTurnedPath path)
{
    return path == TTurnedPath::Plain || TurnedLoopsOf(path) != nullptr;
}

TTurnedPath FastestTurnedPath()
{
    for (TTurnedPath path : { TTurnedPath::Avx2, TTurnedPath::Sse2 })
        if (TurnedPathRuns(path))
            return path;
    return TTurnedPath::Plain;
}

bool TurnedCopyOn(TTurnedPath path, const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, TurnedLoopsOf(path));
}

void BlendRowOn(TTurnedPath path, uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    BlendRowWith(TurnedLoopsOf(path), target, source, count, opaque);
}

void FillRowOn(TTurnedPath path, uint32_t* target, uint32_t color, int count, bool opaque)
{
    FillRowWith(TurnedLoopsOf(path), target, color, count, opaque);
}

bool TurnedCopyPlain(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, nullptr);
}

bool TurnedCopy(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside)
{
    return Copy(picture, map, target, options, inside, FastestTurnedLoops());
}

void BlendRowPlain(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    for (int i = 0; i < count; ++i)
        target[i] = opaque ? source[i] | 0xFF000000u : CopyOver(source[i], target[i]);
}

void BlendRow(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    BlendRowWith(FastestTurnedLoops(), target, source, count, opaque);
}

void FillRowPlain(uint32_t* target, uint32_t color, int count, bool opaque)
{
    for (int i = 0; i < count; ++i)
        target[i] = opaque ? color | 0xFF000000u : FillOver(color, target[i]);
}

void FillRow(uint32_t* target, uint32_t color, int count, bool opaque)
{
    FillRowWith(FastestTurnedLoops(), target, color, count, opaque);
}

} // namespace vosk
