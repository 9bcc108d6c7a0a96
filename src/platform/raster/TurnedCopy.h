#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/LargePageAllocator.h"

namespace vosk {

// A rectangle of a picture's pixels.
struct TSolidRect {
    int X = 0, Y = 0, W = 0, H = 0;
};

// A picture prepared for TurnedCopy: its pixels (32-bit, in the target's format) inside a
// one-pixel border that repeats its edge pixels, so a bilinear sample taken anywhere inside the
// picture reads only memory of the copy.
struct TBorderedPicture {
    int Width = 0;  // the picture, without its border
    int Height = 0;
    bool Opaque = false; // every alpha is 255
    std::vector<uint32_t, TLargePageAllocator<uint32_t>> Pixels; // (Width + 2) x (Height + 2)

    int Stride() const { return Width + 2; }
    // Copies a W x H picture of R, G, B, A bytes whose rows lie Stride pixels apart, as
    // 0xAARRGGBB words (the frame's ARGB8888).
    void Build(const uint8_t* rgba, int stride, int w, int h);
    // The largest rectangle of the picture whose every pixel is opaque (none: W 0): what a copy
    // of it hides of whatever lies under it. Found on first use, which most pictures never see.
    const TSolidRect& Solid() const;

private:
    mutable TSolidRect m_solid;
    mutable bool m_solidFound = false;
};

// Where the target's pixels read: the centre of target pixel (x, y), counted from the top-left
// of the rectangle filled, lies at picture coordinate (U0 + x DuDx + y DuDy, V0 + x DvDx + y DvDy),
// in picture pixels (0 at the picture's left edge, Width at its right edge).
struct TInverseMap {
    double U0 = 0, V0 = 0;
    double DuDx = 1, DvDx = 0;
    double DuDy = 0, DvDy = 1;
};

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

// The rectangle written: Width x Height pixels, rows Pitch pixels apart, but for Holes.
struct TTurnedTarget {
    uint32_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0;
    int Height = 0;
    const TTargetHoles* Holes = nullptr;
};

struct TTurnedOptions {
    bool Bilinear = false;    // otherwise the nearest pixel
    bool ForceOpaque = false; // samples inside the picture get alpha 255
    // Samples are alpha-blended onto what the target holds (its alpha kept) and pixels outside
    // the picture are left alone, instead of being written.
    bool Blend = false;
};

// Fills every pixel of the target: a pixel whose centre maps inside the picture gets its sample,
// every other pixel 0 (transparent black); with Blend, see above. The samples that fall inside
// the picture are found before any is read, so no map, however large or degenerate, reads
// outside the bordered copy. Maps that would step
// more than 1024 picture pixels per target pixel, and pictures above 16384 pixels a side, are
// refused (false, target untouched): at such steps the fixed-point stepping could overflow.
// Returns the number of pixels that got a sample through Inside when given.
bool TurnedCopy(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);

// Whether TurnedCopy takes this picture and map (it refuses, as said above, only by them).
bool TurnedCopyAccepts(const TBorderedPicture& picture, const TInverseMap& map);

// The same in plain C++, every sample tested on its own: TurnedCopy takes the fastest vector
// path the CPU runs (AVX2, SSE2; TurnedPath.h), pixel for pixel equal to this one, and only
// CPUs with neither take this; tests compare them.
bool TurnedCopyPlain(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);

// One row of an unturned, unscaled copy: Count source pixels laid over the target's with their
// alpha (the target's alpha kept), or copied with alpha 255 when Opaque. The colours come out
// exactly as SDL's software renderer blends the same copy.
void BlendRow(uint32_t* target, const uint32_t* source, int count, bool opaque);
void BlendRowPlain(uint32_t* target, const uint32_t* source, int count, bool opaque);
// The same with one Color (0xAARRGGBB) for every pixel, exactly as SDL's software renderer
// blends a fill of that colour.
void FillRow(uint32_t* target, uint32_t color, int count, bool opaque);
void FillRowPlain(uint32_t* target, uint32_t color, int count, bool opaque);

} // namespace vosk
