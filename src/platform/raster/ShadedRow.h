#pragma once

#include <cstdint>

namespace vosk {

// A rectangle of an RGBA picture (straight alpha, Stride pixels a row), for ShadedRow.
struct TShadedSource {
    const uint8_t* Rgba = nullptr;
    int Stride = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// One frame row of an upright picture stretched by any amount, its texels multiplied by one
// colour (the row's, for text shaded from top to bottom) and laid over the frame's 0xAARRGGBB
// pixels, the frame's alpha kept. The centre of pixel i samples the picture at (U0 + i DuDx, V),
// in picture pixels from the rectangle's top-left corner: the nearest texel, or with Bilinear
// the four around it, clamped to the rectangle so that no neighbour in an atlas bleeds in.
// Pixels whose centre falls outside the rectangle are left alone. Color is R, G, B, A bytes
// packed as the game's colours are ($AABBGGRR).
void ShadedRow(const TShadedSource& source, double u0, double duDx, double v, uint32_t color, bool bilinear,
    uint32_t* target, int count);

} // namespace vosk
