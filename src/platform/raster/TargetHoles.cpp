/*
 * Cuts one row's range into the pieces no hole covers, by clipping and sorting the holes that
 * touch the row and then walking the gaps between them.
 */
#include "platform/raster/TargetHoles.h"

#include <algorithm>

namespace vosk {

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
        // Insertion sort by start; the walk below relies on this order.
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
        // The max handles overlapping and nested holes: [2, 8) and [3, 5) in [0, 10) leave [0, 2)
        // and [8, 10), as the second must not pull the position back to 5.
        at = std::max(at, cut[i][1]);
    }
    if (at < last) {
        segments[count][0] = at;
        segments[count][1] = last;
        ++count;
    }
    return count;
}

} // namespace vosk
