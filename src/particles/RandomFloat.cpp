#include "particles/RandomFloat.h"

namespace vosk {

uint32_t ParticleSeed = 0;

float RandomFloat(float a, float b)
{
    float lo = a, hi = b;
    if (a > b) {
        lo = b;
        hi = a;
    }
    ParticleSeed = ParticleSeed * 214013u + 2531011u;
    uint32_t k = ParticleSeed >> 16;
    // 65535, not 65536: both ends of the range can come out exactly.
    return float(double(lo) + (double(hi) - double(lo)) * double(k) / 65535.0);
}

} // namespace vosk
