/*
 * Finds which steps of a row sample inside the picture, as a range from first up to but excluding
 * last. Floating-point reciprocals give an estimate, and exact integer tests then trim its ends.
 */
#include "platform/raster/InsideRun.h"

#include <algorithm>

namespace vosk {

namespace {

// Narrows [Lo, Hi) to about the x with 0 <= A + x D < Limit.
void KeepAbout(int64_t a, int64_t d, double per, int64_t limit, double& lo, double& hi)
{
    // A coordinate that never moves is inside for every x or for none.
    if (d == 0) {
        if (a < 0 || a >= limit)
            hi = lo;
        return;
    }
    const double x0 = -double(a) * per, x1 = double(limit - a) * per;
    lo = std::max(lo, std::min(x0, x1));
    hi = std::min(hi, std::max(x0, x1));
}

} // namespace

TInsideRun::TInsideRun(int64_t wFix, int64_t hFix, int64_t du, int64_t dv)
    : m_wFix(wFix)
    , m_hFix(hFix)
    , m_du(du)
    , m_dv(dv)
    , m_perU(du != 0 ? 1.0 / double(du) : 0.0)
    , m_perV(dv != 0 ? 1.0 / double(dv) : 0.0)
{
}

void TInsideRun::Find(int64_t u, int64_t v, int count, int& first, int& last) const
{
    double lo = 0, hi = count;
    KeepAbout(u, m_du, m_perU, m_wFix, lo, hi);
    KeepAbout(v, m_dv, m_perV, m_hFix, lo, hi);
    // Two steps of slack cover rounding. For start -5, step 2 and limit 10, the estimate 2.5 to
    // 7.5 widens to 0 and 9, then trims to 3 and 8.
    first = int(std::clamp(lo - 2, 0.0, double(count)));
    last = int(std::max(std::min(hi + 2, double(count)), double(first)));
    while (first < last && !Inside(u, v, first))
        ++first;
    while (last > first && !Inside(u, v, last - 1))
        --last;
}

bool TInsideRun::Inside(int64_t u, int64_t v, int i) const
{
    const int64_t su = u + i * m_du, sv = v + i * m_dv;
    return su >= 0 && su < m_wFix && sv >= 0 && sv < m_hFix;
}

} // namespace vosk
