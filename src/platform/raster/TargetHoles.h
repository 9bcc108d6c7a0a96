#pragma once

namespace vosk {

// Rectangles of a target that a copy leaves as they are, in the target's own pixels: what
// opaque pictures drawn later will cover, so that nothing is sampled or blended for them.
struct TTargetHoles {
    static constexpr int Capacity = 4;
    struct TRect {
        int X = 0, Y = 0, W = 0, H = 0;
    };
    int Count = 0;
    TRect Rects[Capacity];
};

// The parts of [First, Last) on row Y outside every hole, in order, as [begin, end) pairs;
// returns how many (at most Capacity + 1).
int VisibleSegments(const TTargetHoles& holes, int y, int first, int last, int segments[][2]);

// Calls Fn(begin, end) for each part of [First, Last) on row Y outside Holes, in order: the
// whole of it (when not empty) without holes.
template <class Fn>
void ForEachVisible(const TTargetHoles* holes, int y, int first, int last, Fn&& fn)
{
    if (!holes) {
        if (first < last)
            fn(first, last);
        return;
    }
    int segments[TTargetHoles::Capacity + 1][2];
    const int count = VisibleSegments(*holes, y, first, last, segments);
    for (int i = 0; i < count; ++i)
        fn(segments[i][0], segments[i][1]);
}

} // namespace vosk
