/*
 * Advances a linear congruential generator whose unsigned state wraps on overflow.
 */
#include "assetc/art/Scatter.h"

namespace vosk::assets::art {

double Scatter::Next()
{
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low eight bits, the least random; the largest result is 16777215 / 16777216.
    return (state_ >> 8) / 16777216.0;
}

} // namespace vosk::assets::art
