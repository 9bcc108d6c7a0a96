#pragma once

#include <cstdint>

#include "platform/raster/RasterPath.h"

namespace vosk {

struct TBorderedPicture;
struct TTargetHoles;

// One row of an unturned, unscaled copy: Count source pixels laid over the target's with their
// alpha (the target's alpha kept), or copied with alpha 255 when Opaque. The colours come out
// exactly as SDL's software renderer blends the same copy.
void BlendRow(uint32_t* target, const uint32_t* source, int count, bool opaque);
// The same with one Color (0xAARRGGBB) for every pixel, exactly as SDL's software renderer
// blends a fill of that colour.
void FillRow(uint32_t* target, uint32_t color, int count, bool opaque);

// The W x H part of an upright picture from its pixel (Sx, Sy) laid row by row with BlendRow on
// the target from First (rows Pitch pixels apart), but for Holes (in the target's W x H pixels).
void LayUpright(const TBorderedPicture& picture, int sx, int sy, uint32_t* first, int pitch, int w, int h, bool opaque,
    const TTargetHoles* holes);

// BlendRow and FillRow through Path (the plain one where Path cannot run), and in plain C++:
// the game's calls take the fastest path this CPU runs, every path equal to the plain one.
void BlendRowOn(TRasterPath path, uint32_t* target, const uint32_t* source, int count, bool opaque);
void FillRowOn(TRasterPath path, uint32_t* target, uint32_t color, int count, bool opaque);
void BlendRowPlain(uint32_t* target, const uint32_t* source, int count, bool opaque);
void FillRowPlain(uint32_t* target, uint32_t color, int count, bool opaque);

} // namespace vosk
