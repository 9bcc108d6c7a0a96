#pragma once

#include <cstdint>

#include "platform/raster/RasterPath.h"
#include "platform/raster/TurnedCopy.h"

namespace vosk {

// One row of Count picture pixels (0xAARRGGBB, straight alpha) multiplied by Tint (the game's
// $AABBGGRR colour) and added to the frame's pixels, each channel stopping at 255, rounded as
// SDL's software renderer adds a tinted copy: every product divided by 255 and cut down. The
// frame's alpha is kept.
void AddRow(uint32_t* target, const uint32_t* source, int count, uint32_t tint);

// A small picture at any angle and size added the same way to a W x H rectangle of the frame
// (rows Pitch pixels apart): each pixel whose centre Map puts inside the picture takes its sample
// there (nearest, or bilinear as TurnedCopy samples), the others are left alone. Maps stepping
// more than 1024 picture pixels a frame pixel are refused (false, nothing drawn).
bool AddTurned(const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint, uint32_t* target,
    int pitch, int w, int h);
// The same through Path: AddTurned takes the fastest this CPU runs, and every path adds exactly
// what the plain one adds.
bool AddTurnedOn(TRasterPath path, const TBorderedPicture& picture, const TInverseMap& map, bool bilinear, uint32_t tint,
    uint32_t* target, int pitch, int w, int h);

} // namespace vosk
