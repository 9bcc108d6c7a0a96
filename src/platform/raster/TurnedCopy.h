#pragma once

#include <cstdint>

#include "platform/raster/RasterPath.h"

namespace vosk {

struct TBorderedPicture;
struct TTargetHoles;

// Where the target's pixels read: the centre of target pixel (x, y), counted from the top-left
// of the rectangle filled, lies at picture coordinate (U0 + x DuDx + y DuDy, V0 + x DvDx + y DvDy),
// in picture pixels (0 at the picture's left edge, Width at its right edge).
struct TInverseMap {
    double U0 = 0, V0 = 0;
    double DuDx = 1, DvDx = 0;
    double DuDy = 0, DvDy = 1;
};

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
// outside the bordered copy. Maps that would step more than 1024 picture pixels per target
// pixel, and pictures above 16384 pixels a side, are refused (false, target untouched): at such
// steps the fixed-point stepping could overflow. Returns the number of pixels that got a sample
// through Inside when given.
bool TurnedCopy(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);

// Whether TurnedCopy takes this picture and map (it refuses, as said above, only by them).
bool TurnedCopyAccepts(const TBorderedPicture& picture, const TInverseMap& map);

// The same in plain C++, every sample tested on its own: TurnedCopy takes the fastest vector
// path the CPU runs, pixel for pixel equal to this one, and only CPUs with neither take this;
// tests compare them. TurnedCopyOn takes Path, or the plain one where Path cannot run.
bool TurnedCopyPlain(const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);
bool TurnedCopyOn(TRasterPath path, const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);

} // namespace vosk
