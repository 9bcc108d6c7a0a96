#pragma once

#include <cstdint>

namespace vosk {

// One row of Count picture pixels (0xAARRGGBB, straight alpha) multiplied by Tint (the game's
// $AABBGGRR colour) and added to the frame's pixels, each channel stopping at 255, rounded as
// SDL's software renderer adds a tinted copy: every product divided by 255 and cut down. The
// frame's alpha is kept.
void AddRow(uint32_t* target, const uint32_t* source, int count, uint32_t tint);

} // namespace vosk
