/*
 * Advances one global seed by a linear congruential step and scales it to whole or real numbers.
 */
#include "app/Random.h"

#include <SDL.h>

namespace vosk {

uint32_t RandSeed = 0;

static uint32_t NextSeed()
{
    RandSeed = RandSeed * 0x08088405u + 1u;
    return RandSeed;
}

int32_t Random(int32_t range)
{
    const uint32_t seed = NextSeed();
    // The seed has already moved on, so an empty range still uses up one step.
    if (range <= 0)
        return 0;
    // Takes the high half of the 64-bit product: seed 0x80000000 with range 8 gives 4.
    return int32_t((uint64_t(seed) * uint64_t(uint32_t(range))) >> 32);
}

double RandomReal()
{
    return double(NextSeed()) / 4294967296.0;
}

void Randomize()
{
    const uint64_t counter = SDL_GetPerformanceCounter();
    RandSeed = counter ? uint32_t(counter ^ (counter >> 32)) : SDL_GetTicks();
}

} // namespace vosk
